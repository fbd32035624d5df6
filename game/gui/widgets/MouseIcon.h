#pragma once
// The game's own mouse cursor (the system's is hidden): a plate that follows the mouse and shows
// the picture of the cursor named by the latest CURSOR_SPRITE, the pictures read from
// "Data\Gui\Mouse\mouse.xml". The two rotating crosshairs (aiming, and aiming right after a shot)
// turn and pulse while they are shown. Until the first CURSOR_SPRITE it shows the default pointer,
// drawn with its top-left corner at the mouse; the named cursors are centred on it.
//
// The GuiManager owns the in-game one (created by its Init), each menu state its own; the owner
// calls Init, then Render every frame, in front of everything else. Main thread.
#include "containers/StaticArray.h"
#include "widgets/Plate.h"

#include <string>

class MouseIcon : public Plate
{
public:
    static constexpr int NR_OF_CURSORS = 16;
    static const char* const SETTINGS_PATH;
    static const char* const DEFAULT_CURSOR_PATH;
    static constexpr int CURSOR_DEPTH = -6000000;

    explicit MouseIcon(GameContext* aContext);
    ~MouseIcon() override;

    // "Position" moves the cursor; "cursor_sprite" chooses the picture.
    bool ReceiveMessage(Message aMessage) override;
    bool Render() override;
    // Reads the cursor table, subscribes to MOUSE_POSITION and CURSOR_SPRITE, takes the default
    // pointer.
    bool Init() override;
    // The fourteen cursor pictures of the file; a missing element or attribute is fatal, a picture
    // that does not load is warned of and that cursor is drawn as nothing.
    void LoadSettings(const std::string& aPath);

    float myRotation;
    float myScale;
    float myPulsePhase;
    float myRotationSpeed;
    int myCursorIndex;
    // Picture of each cursor index; the rotating crosshairs (4 and 5) use the crosshair's.
    StaticArray<std::string, NR_OF_CURSORS> myCursorPaths;
};
