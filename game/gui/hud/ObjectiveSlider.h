#pragma once
// The HUD's objectives panel: a panel at the screen's right edge that the player pulls out to the
// left to read the level's objective lines and its map picture, and that opens by itself, with
// the victory or the failure sound, when an objective is won or lost. Lines come and go by the
// objective messages of the scene's loader and events; their layout and drawing is the
// embedded helper's. Its settings (sounds, rest positions, sizes, speeds, images) come from
// "Data\Gui\Button\Slider\ObjectiveSlider.xml".
//
// The GuiManager creates one per scene GUI, initialises it at once, draws it after the other
// widgets and before the cursor, and deletes it when the GUI is cleared. Main thread.
#include "containers/GrowingArray.h"
#include "containers/StaticArray.h"
#include "hud/SliderObjectiveHelper.h"
#include "widgets/Slider.h"

#include <string>

class ObjectiveMessage;
class hgeSprite;

class ObjectiveSlider : public Slider
{
public:
    static constexpr const char* SETTINGS_PATH = "Data\\Gui\\Button\\Slider\\ObjectiveSlider.xml";
    enum Sound
    {
        VICTORY_SOUND = 0,
        FAILED_SOUND = 1,
        NR_OF_SOUNDS = 2
    };

    explicit ObjectiveSlider(GameContext* aContext);
    ~ObjectiveSlider() override;

    ObjectiveSlider(const ObjectiveSlider&) = delete;
    ObjectiveSlider& operator=(const ObjectiveSlider&) = delete;

    bool ReceiveMessage(Message aMessage) override;
    bool Render() override;
    bool Init() override;
    bool TrySnapOut() override;
    bool TrySnapIn() override;
    void StartSlideOut() override;
    void StartSlideIn() override;
    void StartAutoSlide() override;

    void LoadSettings(const std::string& aPath);
    void PlaySound(const int& aIndex);

    SliderObjectiveHelper myHelper;
    GrowingArray<ObjectiveMessage*> myObjectives;
    hgeSprite* myMapSprite;
    bool mySecondarySuccess;
    bool myPrimarySuccess;
    Vector2<float> myTextOffset;
    Vector2<float> myMapOffset;
    bool mySecondaryFailed;
    bool myPrimaryFailed;
    StaticArray<std::string, NR_OF_SOUNDS> mySounds;

private:
    // Opens the panel to show a change, plays the sound of the outcome and marks the line.
    void ApplyStatus(const std::string& aId, bool aFailed, bool aSuccess);
};
