#pragma once
// The owner of every in-game widget. It keeps a general set of widgets, always drawn, and one set
// per player character (that character's action-point bar and ability buttons), of which only the
// active character's is drawn. Widgets come only as descriptions posted as ADD_GUI_COMPONENT or
// ADD_CHARACTER_GUI_COMPONENT: the manager builds them with its GuiBuilder, keeps them by their
// unique id, initialises them, updates and draws them every frame, and deletes them on
// DELETE_GUI_COMPONENT (a floating text asks for its own removal) or when cleared. It switches the
// per-character sets when the active character changes and tells every widget whose turn it is.
// It also owns the scene's mouse cursor and the objectives panel.
//
// One exists for the whole run: the start-up code creates it into the GameContext and deletes it
// at shutdown. Each scene calls Init when it is built (on a loading thread, while the post office
// is locked), then Update and Render every frame, and Clear when it ends. Widgets never remove
// themselves directly, so the sets never change while Update or Render walk them.
// Main thread, except Init and Clear as said.
#include "manager/GuiBuilder.h"
#include "messaging/Subscriber.h"

#include <map>
#include <string>

class GameContext;
class MouseIcon;
class ObjectiveSlider;
class Plate;
class SceneCharacterHandler;

class GuiManager : public Subscriber
{
public:
    static constexpr int NR_OF_CHARACTERS = 3;
    static constexpr int LAYER_STEP = 10000;

    explicit GuiManager(GameContext* aContext);
    ~GuiManager() override;

    // Always true: the widget messages go on to later subscribers.
    bool ReceiveMessage(Message aMessage) override;

    // Subscribes, posts the HUD's descriptions (built on the next delivery; the portraits call the
    // handler's character switch) and creates the cursor and the objectives panel.
    void Init(SceneCharacterHandler* aCharacterHandler);
    // Every widget of the general set, then of the three character sets, in id order.
    void Update(const float& aDeltaTime);
    // The general set, the active character's set, the objectives panel, then the cursor. True.
    bool Render();
    // Deletes every widget, the objectives panel and the cursor and unsubscribes (unless the post
    // office is locked).
    void Clear();

    void AddPlate(const std::string& aId, Plate* aPlate);
    void AddCharacterPlate(int aIndex, const std::string& aId, Plate* aPlate);
    void RemovePlate(const std::string& aId);
    void SetPlayersTurn(const Message& aMessage);
    void SetCharacterPlatesActive(bool aActive);

    std::map<std::string, Plate*> myPlates;
    std::map<std::string, Plate*> myCharacterPlates[NR_OF_CHARACTERS];
    int myActiveCharacter;
    MouseIcon* myMouseIcon;
    GuiBuilder myGuiBuilder;
    GameContext* myContext;
    ObjectiveSlider* myObjectiveSlider;

private:
    void Unsubscribe();
    // Deletes a widget that a repeated id pushed out, so it neither leaks nor stays subscribed.
    static void Replace(std::map<std::string, Plate*>& aSet, const std::string& aId, Plate* aPlate);
};
