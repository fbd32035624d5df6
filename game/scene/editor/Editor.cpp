#include "editor/Editor.h"

#include "FatalError.h"
#include "KeyCodes.h"
#include "XmlDocument.h"
#include "XmlRangeReaders.h"
#include "camera/Camera.h"
#include "core/GameContext.h"
#include "effects/AnimationHandler.h"
#include "input/Keyboard.h"
#include "loading/SceneFileReaders.h"
#include "map/TileMap.h"
#include "messaging/Message.h"
#include "messaging/MessageType.h"
#include "messaging/PostMaster.h"
#include "render/SpriteManager.h"
#include "state/SceneHandler.h"

#include <tinyxml.h>

#include <algorithm>
#include <array>
#include <vector>

namespace
{
// A painted tile's depth and an effect's are cast to int, the tile's after it is added to a screen
// y: past this no int holds them. Sizes, offsets and speeds are used as floats and take any value.
const float MOST_Z = 1.0e9f;
// NEW_TOOLTIP is held back so that the map's tooltips (enemies, objects) stay away while editing.
const int SUBSCRIBED_TYPES[] = {MOUSE_CLICK, MOUSE_POSITION,     KEYBOARD_STATE,
                                KEY_PRESSED, MOUSE_BUTTON_STATE, NEW_TOOLTIP};
const int SUBSCRIBE_PRIORITY = 5;
const float CAMERA_SPEED = 200.0f;
} // namespace

const std::vector<std::string>& Editor::GetHelpLines()
{
    static const std::vector<std::string> lines = {
        "ESC to exit editor mode",
        "LMB to place tiles",
        "RMB to delete tiles(while in F4 removes animated tiles only)",
        "Arrowkeys UP and DOWN to scroll tiles",
        "F7 to save(if in F4 only saves animated tiles)",
        "F1 for ground tiles",
        "F2 for wall tiles",
        "F3 for visual tiles",
        "F4 for animated tiles",
        "F8 for tile types",
        "I to toggle Window",
        "Y to reset current frame to 0 on animated tiles while in F4-mode",
        // The keys the lines above leave out, and what a painted window wall needs.
        "Space to paint the marked block of tiles(F1 and F3)",
        "W A S D to move the camera",
        "U to make a tile not walkable",
        "R to close a tile to tentacles",
        "A painted window wall is a window only once I marks it",
    };
    return lines;
}

Editor::Editor(GameContext* aContext, TileMap& aTileMap, SceneHandler& aSceneHandler)
    : myIsRunning(true), myShowTileTypes(false), myContext(aContext), myTileMap(&aTileMap),
      mySceneHandler(&aSceneHandler), myPaletteOffset(0.0f, 0.0f), myScrollSpeed(900.0f), myMode(MODE_GROUND),
      myMousePosition(512.0f, 384.0f), mySelectedTemplate(0), myWallLayer(0), myMassCreateCols(0),
      myMassCreateRows(0), myIsPressHeld{false, false}, myIsPressOnPalette{false, false}
{
    for (int mode = 0; mode < NR_OF_MODES; ++mode)
    {
        myTemplates[mode].Init(5, 1);
    }
    for (int type : SUBSCRIBED_TYPES)
    {
        myContext->myPostMaster->myPostLists[type].Subscribe(this, SUBSCRIBE_PRIORITY);
    }
    LoadSettings();
}

Editor::~Editor()
{
    if (!myContext->myPostMaster->myIsLocked)
    {
        for (int type : SUBSCRIBED_TYPES)
        {
            myContext->myPostMaster->myPostLists[type].Unsubscribe(this);
        }
    }
}

bool Editor::Update(const float&)
{
    // The scene stands still beneath the editor, so what its update would do for the view on
    // screen is done here: the fog cleared on entry lights the objects too (they keep the tint of
    // the fog they stood in otherwise), and the view stays over the map while it is scrolled.
    mySceneHandler->UpdateObjectTints();
    myContext->myCamera->KeepInBounds();
    return myIsRunning;
}

bool Editor::ReceiveMessage(Message aMessage)
{
    switch (aMessage.myType)
    {
    case MOUSE_POSITION:
    {
        Vector2<float> position;
        if (aMessage.TryGet("Position", position))
        {
            myMousePosition = position;
        }
        return true;
    }
    case MOUSE_BUTTON_STATE:
        HandleButtonState(aMessage);
        return false;
    case MOUSE_CLICK:
        HandlePress(aMessage);
        return false;
    case KEYBOARD_STATE:
        HandleKeyStates(aMessage);
        return true;
    case KEY_PRESSED:
    {
        int key = 0;
        if (aMessage.TryGet("Key", key))
        {
            HandleKey(key);
        }
        return false;
    }
    case NEW_TOOLTIP:
        return false;
    default:
        return true;
    }
}

namespace
{
int ButtonIndex(const Message& aMessage)
{
    std::string button;
    aMessage.TryGet("Button", button);
    return button == "LEFT" ? 0 : button == "RIGHT" ? 1 : -1;
}
} // namespace

void Editor::HandleButtonState(const Message& aMessage)
{
    // The state is sampled once a frame, so a press and release between two frames never shows in
    // it: the press itself (HandlePress) does the first action, and the state only carries a held
    // button on, one action a frame.
    const int button = ButtonIndex(aMessage);
    if (button < 0)
    {
        return;
    }
    bool isDown = false;
    aMessage.TryGet("IsDown", isDown);
    if (!isDown)
    {
        myIsPressHeld[button] = false;
    }
    else if (myIsPressHeld[button])
    {
        ButtonAction(button);
    }
}

void Editor::HandlePress(const Message& aMessage)
{
    const int button = ButtonIndex(aMessage);
    if (button < 0)
    {
        return;
    }
    // Where the press was made, which a quick one may have left before the frame.
    aMessage.TryGet("Position", myMousePosition);
    myIsPressHeld[button] = true;
    myIsPressOnPalette[button] = PaletteEntryUnderMouse() >= 0;
    ButtonAction(button);
}

void Editor::ButtonAction(int aButton)
{
    if (aButton == RIGHT)
    {
        RightButton();
        return;
    }
    // A press that picked a palette entry paints nothing on its way onto the map.
    if (SelectFromPalette() || myIsPressOnPalette[LEFT])
    {
        return;
    }
    LeftButton();
}

void Editor::HandleKeyStates(const Message& aMessage)
{
    std::array<unsigned char, Keyboard::NR_OF_KEYS> keys;
    if (!aMessage.TryGet("Keys", keys))
    {
        return;
    }
    const float step = CAMERA_SPEED * myContext->myDeltaTime;
    Camera& camera = *myContext->myCamera;
    if (keys[platform::KEY_W] != 0)
    {
        camera.Move(Vector2<float>(0.0f, -step));
    }
    if (keys[platform::KEY_S] != 0)
    {
        camera.Move(Vector2<float>(0.0f, step));
    }
    if (keys[platform::KEY_A] != 0)
    {
        camera.Move(Vector2<float>(-step, 0.0f));
    }
    if (keys[platform::KEY_D] != 0)
    {
        camera.Move(Vector2<float>(step, 0.0f));
    }
    if (keys[platform::KEY_SPACE] != 0)
    {
        MassPlace();
    }
    // Down brings the later entries up into view, as a list scrolls.
    if (keys[platform::KEY_UP] != 0)
    {
        ScrollPalette(-myScrollSpeed * myContext->myDeltaTime);
    }
    if (keys[platform::KEY_DOWN] != 0)
    {
        ScrollPalette(myScrollSpeed * myContext->myDeltaTime);
    }
}

void Editor::ScrollPalette(float aStep)
{
    // Held at the first entry on top and at the last entry at the bottom of the screen, so the
    // column never scrolls away; a column that fits the screen does not scroll.
    const GrowingArray<EditorTemplate>& templates = myTemplates[myMode];
    float bottom = 0.0f;
    for (int i = 0; i < templates.Count(); ++i)
    {
        bottom = std::max(bottom, templates[i].myPalettePosition.y + templates[i].myHeight);
    }
    const float most = std::max(0.0f, bottom - myContext->myCamera->GetScreenSize().y);
    myPaletteOffset.y = std::clamp(myPaletteOffset.y + aStep, 0.0f, most);
}

void Editor::HandleKey(int aKey)
{
    int index = 0;
    switch (aKey)
    {
    case platform::KEY_F1:
    case platform::KEY_F2:
    case platform::KEY_F3:
    case platform::KEY_F4:
        myMode = aKey - platform::KEY_F1;
        myPaletteOffset.y = 0.0f;
        mySelectedTemplate = 0;
        break;
    case platform::KEY_F7:
        Save();
        break;
    case platform::KEY_F8:
        myShowTileTypes = !myShowTileTypes;
        break;
    case platform::KEY_ESCAPE:
        myIsRunning = false;
        // The fog cleared for editing comes back as the squad sees the map, edits included.
        myContext->myPostMaster->Post(Message(UPDATE_FOG_OF_WAR));
        break;
    case platform::KEY_I:
        if (TileUnderMouse(index))
        {
            Tile* tile = myTileMap->GetTile(index);
            tile->myIsWindow = !tile->myIsWindow;
        }
        break;
    case platform::KEY_U:
    case platform::KEY_R:
        if (TileUnderMouse(index))
        {
            const int type = aKey == platform::KEY_U ? TILE_NOT_WALKABLE : TILE_TENTACLE_BLOCKED;
            myTileMap->SetTileTypes(index, type, type);
        }
        break;
    case platform::KEY_Y:
        if (TileUnderMouse(index))
        {
            mySceneHandler->myAnimationHandler.ResetEffectAt(index);
        }
        break;
    default:
        break;
    }
}

void Editor::LoadSettings()
{
    XmlDocument document(SETTINGS_PATH);
    document.GoToElement("editor-values");
    myMassCreateCols = ReadAttribute<int>(document, "mass-create", "cols");
    myMassCreateRows = ReadAttribute<int>(document, "mass-create", "rows");
    ReadTemplates(document, MODE_GROUND, "tiles", "tile", true);
    ReadTemplates(document, MODE_WALLS, "walls", "wall", true);
    ReadTemplates(document, MODE_VISUALS, "visuals-layer-one", "visual", true);
    ReadTemplates(document, MODE_EFFECTS, "animated-effects", "animated-effect", false);
}

void Editor::ReadTemplates(XmlDocument& aDocument, int aMode, const std::string& aSection,
                           const std::string& aEntry, bool aAtLeastOne)
{
    aDocument.GoToElement(aSection);
    if (!aDocument.TryChildElement(aEntry))
    {
        if (aAtLeastOne)
        {
            FatalError("The section \"" + aSection + "\" of [" + aDocument.GetFileName() +
                       "] needs at least one \"" + aEntry + "\"");
        }
        return;
    }
    float y = 0.0f;
    do
    {
        EditorTemplate entry;
        ReadTemplate(aDocument, aMode, entry);
        entry.myPalettePosition = Vector2<float>(0.0f, y);
        y += entry.myHeight;
        myTemplates[aMode].Add(entry);
    } while (aDocument.NextSiblingElement(aEntry));
}

void Editor::ReadTemplate(XmlDocument& aDocument, int aMode, EditorTemplate& aTemplate)
{
    aTemplate.myWidth = ReadAttribute<float>(aDocument, "dimensions", "x");
    aTemplate.myHeight = ReadAttribute<float>(aDocument, "dimensions", "y");
    aTemplate.mySprite = myContext->mySpriteManager->GetSprite(
        ReadAttribute<std::string>(aDocument, "sprite", "filepath"), false);
    aTemplate.mySpriteOffset.x = ReadAttribute<float>(aDocument, "sprite-offsets", "x");
    aTemplate.mySpriteOffset.y = ReadAttribute<float>(aDocument, "sprite-offsets", "y");
    aTemplate.myZ = ReadFloatInRange(aDocument, "z-value", "z", -MOST_Z, MOST_Z);
    if (aMode == MODE_GROUND)
    {
        aTemplate.myTileType =
            TileMap::StringToTileType(ReadAttribute<std::string>(aDocument, "tile-type", "type"));
    }
    else if (aMode == MODE_WALLS)
    {
        std::string type;
        aTemplate.myTileType = TryReadAttribute<std::string>(aDocument, "tile-type", type)
                                   ? TileMap::StringToTileType(type)
                                   : static_cast<int>(TILE_WALKABLE);
    }
    else if (aMode == MODE_EFFECTS)
    {
        // Any speed: it only scales the frame timer (0 or less holds the first frame).
        aTemplate.myAnimationSpeed = ReadAttribute<int>(aDocument, "animation-speed");
        aTemplate.myAnimationPath = ReadAttribute<std::string>(aDocument, "animation");
        // Refused here, as the effects file refuses it: an effect without frames has nothing to
        // draw, and the palette would place one at the first click.
        const std::string firstFrame = aTemplate.myAnimationPath + "01.dds";
        if (!DataFileExists(firstFrame))
        {
            const TiXmlElement* animation = aDocument.GetCurrentElement()->FirstChildElement("animation");
            const TiXmlAttribute* attribute = animation->FirstAttribute();
            FatalErrorAt("The animation [" + aTemplate.myAnimationPath + "] of attribute [" +
                             (attribute != nullptr ? attribute->Name() : "") +
                             "] of [animation] in [animated-effect] in [" + aDocument.GetFileName() +
                             "] has no frames: there is no [" + firstFrame + "]",
                         aDocument.GetFileName(), animation);
        }
        std::string replay;
        aTemplate.myReplay = !TryReadAttribute<std::string>(aDocument, "replay", replay) || replay != "false";
    }
}
