#include "editor/Editor.h"

#include "FatalError.h"
#include "KeyCodes.h"
#include "Warning.h"
#include "XmlDocument.h"
#include "XmlRangeReaders.h"
#include "animation/Animation.h"
#include "camera/Camera.h"
#include "core/GameContext.h"
#include "effects/AnimatedEffect.h"
#include "effects/AnimationHandler.h"
#include "input/Keyboard.h"
#include "loading/SceneFileReaders.h"
#include "map/TileMap.h"
#include "messaging/Message.h"
#include "messaging/MessageType.h"
#include "messaging/PostMaster.h"
#include "objects/VisualLayerObject.h"
#include "render/RenderList.h"
#include "render/RenderObject.h"
#include "render/SpriteManager.h"
#include "state/SceneHandler.h"

#include <tinyxml.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

namespace
{
// A painted tile's depth and an effect's are cast to int, the tile's after it is added to a screen
// y: past this no int holds them. Sizes, offsets and speeds are used as floats and take any value.
const float MOST_Z = 1.0e9f;
const int SUBSCRIBED_TYPES[] = {MOUSE_CLICK, MOUSE_POSITION, KEYBOARD_STATE, KEY_PRESSED, MOUSE_BUTTON_STATE};
const int SUBSCRIBE_PRIORITY = 5;
const float CAMERA_SPEED = 200.0f;
const int PALETTE_DEPTH = -900;
const int TEXT_DEPTH = -900;
const DWORD SELECTED_COLOUR = 0xFFFF0000;
const DWORD PLAIN_COLOUR = 0xFFFFFFFF;
const int HELP_COLOUR_INDEX = 0;
const int ERROR_COLOUR_INDEX = 1;
const float LINE_HEIGHT = 20.0f;
const char* const HELP_LINES[] = {"ESC to exit editor mode",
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
                                  "Y to reset current frame to 0 on animated tiles while in F4-mode"};
} // namespace

Editor::Editor(GameContext* aContext, TileMap& aTileMap, SceneHandler& aSceneHandler)
    : myIsRunning(true), myShowTileTypes(false), myContext(aContext), myTileMap(&aTileMap),
      mySceneHandler(&aSceneHandler), myPaletteOffset(0.0f, 0.0f), myScrollSpeed(900.0f), myMode(MODE_GROUND),
      myMousePosition(512.0f, 384.0f), mySelectedTemplate(0), myWallLayer(0), myMassCreateCols(0),
      myMassCreateRows(0)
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
    {
        std::string button;
        bool isDown = false;
        if (aMessage.TryGet("Button", button) && aMessage.TryGet("IsDown", isDown) && isDown)
        {
            if (button == "LEFT")
            {
                LeftButton();
            }
            else if (button == "RIGHT")
            {
                RightButton();
            }
        }
        return false;
    }
    case MOUSE_CLICK:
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
    default:
        return true;
    }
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
    if (keys[platform::KEY_UP] != 0)
    {
        myPaletteOffset.y += myScrollSpeed * myContext->myDeltaTime;
    }
    if (keys[platform::KEY_DOWN] != 0)
    {
        myPaletteOffset.y -= myScrollSpeed * myContext->myDeltaTime;
    }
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

bool Editor::TileUnderMouse(int& aIndex) const
{
    return myTileMap->PositionToTileIndex(myContext->myCamera->ScreenToWorld(myMousePosition), aIndex);
}

bool Editor::SelectFromPalette()
{
    const GrowingArray<EditorTemplate>& templates = myTemplates[myMode];
    for (int i = 0; i < templates.Count(); ++i)
    {
        const EditorTemplate& entry = templates[i];
        const float top = entry.myPalettePosition.y - myPaletteOffset.y;
        if (myMousePosition.x > entry.myPalettePosition.x &&
            myMousePosition.x < entry.myPalettePosition.x + entry.myWidth && myMousePosition.y > top &&
            myMousePosition.y < top + entry.myHeight)
        {
            mySelectedTemplate = i;
            return true;
        }
    }
    return false;
}

void Editor::LeftButton()
{
    if (SelectFromPalette())
    {
        return;
    }
    int index = 0;
    if (TileUnderMouse(index))
    {
        Place(myMode, index);
    }
}

void Editor::Place(int aMode, int aIndex)
{
    const GrowingArray<EditorTemplate>& templates = myTemplates[aMode];
    // An empty palette (the effects' may be) has nothing to place.
    if (mySelectedTemplate < 0 || mySelectedTemplate >= templates.Count())
    {
        return;
    }
    const EditorTemplate& entry = templates[mySelectedTemplate];
    Tile* tile = myTileMap->GetTile(aIndex);
    switch (aMode)
    {
    case MODE_GROUND:
        tile->mySprite = entry.mySprite;
        tile->mySpriteOffset = entry.mySpriteOffset;
        tile->myZ = entry.myZ;
        if (tile->myType >= TILE_WALKABLE)
        {
            myTileMap->SetTileTypes(aIndex, entry.myTileType, entry.myTileType);
        }
        break;
    case MODE_WALLS:
    case MODE_VISUALS:
    {
        VisualLayerObject* object = new VisualLayerObject(myContext);
        object->mySprite = entry.mySprite;
        object->mySpriteOffset = entry.mySpriteOffset;
        const Vector2<float> position = tile->GetPosition();
        object->SetPosition(std::ceil(position.x), std::ceil(position.y), std::ceil(entry.myZ));
        object->myTileIndex = aIndex;
        myTileMap->SetLayerObject(aMode == MODE_WALLS ? myWallLayer : 1, object);
        if (aMode == MODE_WALLS)
        {
            myTileMap->SetTileTypes(aIndex, entry.myTileType, entry.myTileType);
        }
        break;
    }
    case MODE_EFFECTS:
    {
        AnimationHandler& handler = mySceneHandler->myAnimationHandler;
        if (!handler.IsTileFree(aIndex))
        {
            return;
        }
        Animation* animation = LoadAnimation(entry.myAnimationPath, AnimationHandler::DEFAULT_FPS, myContext);
        animation->myFPS = entry.myAnimationSpeed;
        animation->myReplay = entry.myReplay;
        handler.myEffects.Add(new AnimatedEffect(myContext, animation, myTileMap->GetTilePosition(aIndex),
                                                 entry.mySpriteOffset, static_cast<int>(entry.myZ), aIndex));
        break;
    }
    default:
        break;
    }
}

void Editor::RightButton()
{
    int index = 0;
    if (!TileUnderMouse(index))
    {
        return;
    }
    Tile* tile = myTileMap->GetTile(index);
    switch (myMode)
    {
    case MODE_GROUND:
        myTileMap->SetTileTypes(index, TILE_NOT_WALKABLE, TILE_NOT_WALKABLE);
        tile->mySprite = nullptr;
        myTileMap->RemoveLayerObjectsAt(index);
        break;
    case MODE_WALLS:
        myTileMap->SetTileTypes(index, TILE_WALKABLE, TILE_WALKABLE);
        myTileMap->RemoveLayerObjectsAt(index);
        break;
    case MODE_VISUALS:
        // Decorations live in the second layer; the map removes a tile's objects of both layers.
        myTileMap->RemoveLayerObjectsAt(index);
        break;
    case MODE_EFFECTS:
        mySceneHandler->myAnimationHandler.RemoveEffectAt(index);
        break;
    default:
        break;
    }
}

void Editor::MassPlace()
{
    if (myMode != MODE_GROUND && myMode != MODE_VISUALS)
    {
        return;
    }
    int start = 0;
    if (!TileUnderMouse(start))
    {
        return;
    }
    const int width = myTileMap->GetWidth();
    const int count = width * myTileMap->GetHeight();
    if (myMassCreateCols <= 0 || myMassCreateRows <= 0)
    {
        return;
    }
    // The block is the offsets c + r x width (c below the columns, r below the rows, c free to run
    // past the row's end). Walked over the map's tiles from the start instead of over the block,
    // so that a block of any size costs at most one pass and no offset can wrap: a tile d past the
    // start is in the block when some row r has r x width <= d < r x width + columns.
    const long long cols = myMassCreateCols;
    for (int index = start; index < count; ++index)
    {
        const long long offset = index - start;
        const long long lastRow = std::min<long long>(myMassCreateRows - 1, offset / width);
        const long long firstRow = offset < cols ? 0 : (offset - cols + width) / width;
        if (firstRow <= lastRow)
        {
            Place(myMode, index);
        }
    }
}

bool Editor::IsSceneFolderPath(const std::string& aPath)
{
    std::string path = aPath;
    std::replace(path.begin(), path.end(), '/', '\\');
    std::transform(path.begin(), path.end(), path.begin(),
                   [](unsigned char aChar) { return static_cast<char>(std::tolower(aChar)); });
    const std::string root = "data\\scenes\\";
    if (path.compare(0, root.size(), root) != 0 || path.find("..") != std::string::npos ||
        path.find(':') != std::string::npos)
    {
        return false;
    }
    // The file itself must sit in a scene folder, at whatever depth below the scenes folder: a scene
    // in a nested folder loads and plays like any other. The writer refuses a path out of the game
    // folder itself.
    return std::count(path.begin() + static_cast<long>(root.size()), path.end(), '\\') >= 1;
}

void Editor::Save()
{
    // A save that fails must not cost the edits: the editor stays open with the map as it is, the
    // old file stays whole, and the user sees why, so that the folder can be mended and F7 pressed
    // again.
    AnimationHandler& handler = mySceneHandler->myAnimationHandler;
    const std::string& path = myMode == MODE_EFFECTS ? handler.myFilePath : myTileMap->GetFilePath();
    std::string error;
    if (!IsSceneFolderPath(path))
    {
        error = "Not saved: [" + path + "] is not a file in a scene folder under Data\\scenes";
    }
    else if (myMode == MODE_EFFECTS ? handler.SaveAnimatedEffects(error) : myTileMap->Save(error))
    {
        mySaveError.clear();
        return;
    }
    mySaveError = error;
    platform::Warning("editor", error);
}

bool Editor::Render()
{
    RenderList& renderList = *myContext->myRenderList;
    const GrowingArray<EditorTemplate>& templates = myTemplates[myMode];
    for (int i = 0; i < templates.Count(); ++i)
    {
        const EditorTemplate& entry = templates[i];
        renderList.Add(RenderObject(
            Vector2<float>(entry.myPalettePosition.x, entry.myPalettePosition.y - myPaletteOffset.y),
            entry.mySprite, PALETTE_DEPTH, 0.0f, i == mySelectedTemplate ? SELECTED_COLOUR : PLAIN_COLOUR,
            1.0f));
    }
    if (myShowTileTypes)
    {
        myTileMap->RenderDebugGrid();
    }
    float y = 0.0f;
    for (const char* line : HELP_LINES)
    {
        renderList.AddText(0, RenderObject(Vector2<float>(128.0f, y), TEXT_DEPTH, "%s", line),
                           HELP_COLOUR_INDEX);
        y += LINE_HEIGHT;
    }
    size_t start = 0;
    while (start < mySaveError.size())
    {
        const size_t end = std::min(mySaveError.find('\n', start), mySaveError.size());
        const std::string line = mySaveError.substr(start, end - start);
        renderList.AddText(0, RenderObject(Vector2<float>(128.0f, y), TEXT_DEPTH, "%s", line.c_str()),
                           ERROR_COLOUR_INDEX);
        y += LINE_HEIGHT;
        start = end + 1;
    }
    return true;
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
