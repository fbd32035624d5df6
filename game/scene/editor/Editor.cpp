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
#include "hgeFont.h"
#include "input/Keyboard.h"
#include "loading/SceneFileReaders.h"
#include "map/TileMap.h"
#include "messaging/Message.h"
#include "messaging/MessageType.h"
#include "messaging/PostMaster.h"
#include "objects/DoorObject.h"
#include "objects/Object.h"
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
#include <utility>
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
const int PALETTE_DEPTH = -900;
const int TEXT_DEPTH = -900;
// Drawn before the text, which lies on it.
const int BACKING_DEPTH = -899;
const DWORD BACKING_COLOUR = 0xC0000000;
const DWORD SELECTED_FRAME_COLOUR = 0xFFFF0000;
const float SELECTED_FRAME_WIDTH = 3.0f;
const DWORD PREVIEW_COLOUR = 0xFFFFFF00;
const float PREVIEW_WIDTH = 2.0f;
const DWORD PLAIN_COLOUR = 0xFFFFFFFF;
const int HELP_COLOUR_INDEX = 0;
const int ERROR_COLOUR_INDEX = 1;
const int SAVED_COLOUR_INDEX = 2;
const float HELP_X = 128.0f;
const float LINE_HEIGHT = 20.0f;
const float BACKING_MARGIN = 4.0f;
// A text as wide as this per character when no font is there to measure it.
const float FALLBACK_CHARACTER_WIDTH = 10.0f;

void AddLine(RenderList& aRenderList, const Vector2<float>& aFrom, const Vector2<float>& aTo, DWORD aColour,
             float aWidth, int aDepth)
{
    RenderObject line(aFrom, aTo, aColour, aWidth);
    line.myDepth = aDepth;
    aRenderList.Add(line);
}

float TextWidth(const RenderList& aRenderList, const std::string& aText)
{
    return aRenderList.myFont != nullptr ? aRenderList.myFont->GetStringWidth(aText.c_str(), false)
                                         : FALLBACK_CHARACTER_WIDTH * static_cast<float>(aText.size());
}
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

bool Editor::TileUnderMouse(int& aIndex) const
{
    return myTileMap->PositionToTileIndex(myContext->myCamera->ScreenToWorld(myMousePosition), aIndex);
}

int Editor::PaletteEntryUnderMouse() const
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
            return i;
        }
    }
    return -1;
}

bool Editor::SelectFromPalette()
{
    const int entry = PaletteEntryUnderMouse();
    if (entry < 0)
    {
        return false;
    }
    mySelectedTemplate = entry;
    return true;
}

void Editor::LeftButton()
{
    int index = 0;
    if (TileUnderMouse(index))
    {
        Place(myMode, index);
    }
}

bool Editor::IsUnderObject(int aIndex) const
{
    const GrowingArray<Object*>& objects = mySceneHandler->myStaticObjects;
    for (int i = 0; i < objects.Count(); ++i)
    {
        const GrowingArray<int>& footprint = objects[i]->myFootprint;
        for (int j = 0; j < footprint.Count(); ++j)
        {
            if (footprint[j] == aIndex)
            {
                return true;
            }
        }
    }
    const GrowingArray<DoorObject*>& doors = mySceneHandler->myDoors;
    for (int i = 0; i < doors.Count(); ++i)
    {
        if (doors[i]->myTileIndex == aIndex)
        {
            return true;
        }
    }
    return false;
}

void Editor::PaintGroundType(int aIndex, int aType)
{
    const Tile& tile = *myTileMap->GetTile(aIndex);
    if (tile.myType < TILE_WALKABLE)
    {
        return;
    }
    // Ground painted under what stands on the map must not open the tile while it still stands
    // there: an object or a door keeps the type it gives its tile, as the save writes it; under a
    // barrel or a character only the ground it leaves behind changes.
    const int current = tile.myType;
    if (current == TILE_DESTROYABLE_OBJECT || current == TILE_CHARACTER || current == TILE_PLAYER_CHARACTER)
    {
        myTileMap->SetTileTypes(aIndex, current, aType);
    }
    else if (!IsUnderObject(aIndex))
    {
        myTileMap->SetTileTypes(aIndex, aType, aType);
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
        PaintGroundType(aIndex, entry.myTileType);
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

template <typename Visit> void Editor::ForEachBlockTile(int aStart, Visit aVisit) const
{
    if (myMassCreateCols <= 0 || myMassCreateRows <= 0)
    {
        return;
    }
    const int width = myTileMap->GetWidth();
    const int count = width * myTileMap->GetHeight();
    // The block is the offsets c + r x width (c below the columns, r below the rows, c free to run
    // past the row's end). Walked over the map's tiles from the start instead of over the block,
    // so that a block of any size costs at most one pass and no offset can wrap: a tile d past the
    // start is in the block when some row r has r x width <= d < r x width + columns.
    const long long cols = myMassCreateCols;
    for (int index = aStart; index < count; ++index)
    {
        const long long offset = index - aStart;
        const long long lastRow = std::min<long long>(myMassCreateRows - 1, offset / width);
        const long long firstRow = offset < cols ? 0 : (offset - cols + width) / width;
        if (firstRow <= lastRow)
        {
            aVisit(index);
        }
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
    ForEachBlockTile(start, [this](int aIndex) { Place(myMode, aIndex); });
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
    // again. One that succeeds says so where the failure would show, or F7 would seem to do
    // nothing.
    AnimationHandler& handler = mySceneHandler->myAnimationHandler;
    const std::string& path = myMode == MODE_EFFECTS ? handler.myFilePath : myTileMap->GetFilePath();
    std::string error;
    mySaveNote.clear();
    if (!IsSceneFolderPath(path))
    {
        error = "Not saved: [" + path + "] is not a file in a scene folder under Data\\scenes";
    }
    else if (myMode == MODE_EFFECTS ? handler.SaveAnimatedEffects(error) : myTileMap->Save(error))
    {
        mySaveError.clear();
        mySaveNote = "Saved " + path;
        return;
    }
    mySaveError = error;
    platform::Warning("editor", error);
}

void Editor::OutlineTile(int aIndex, DWORD aColour)
{
    RenderList& renderList = *myContext->myRenderList;
    const Camera& camera = *myContext->myCamera;
    const Vector2<float> corner = myTileMap->GetTilePosition(aIndex);
    const float width = static_cast<float>(myTileMap->GetTileWidth());
    const float height = static_cast<float>(myTileMap->GetTileHeight());
    const Vector2<float> points[4] = {
        camera.WorldToScreen(corner + Vector2<float>(width * 0.5f, 0.0f)),
        camera.WorldToScreen(corner + Vector2<float>(width, height * 0.5f)),
        camera.WorldToScreen(corner + Vector2<float>(width * 0.5f, height)),
        camera.WorldToScreen(corner + Vector2<float>(0.0f, height * 0.5f)),
    };
    for (int i = 0; i < 4; ++i)
    {
        AddLine(renderList, points[i], points[(i + 1) % 4], aColour, PREVIEW_WIDTH, RenderObject::LINE_DEPTH);
    }
}

void Editor::RenderPalette()
{
    RenderList& renderList = *myContext->myRenderList;
    const GrowingArray<EditorTemplate>& templates = myTemplates[myMode];
    for (int i = 0; i < templates.Count(); ++i)
    {
        const EditorTemplate& entry = templates[i];
        const Vector2<float> topLeft(entry.myPalettePosition.x,
                                     entry.myPalettePosition.y - myPaletteOffset.y);
        renderList.Add(RenderObject(topLeft, entry.mySprite, PALETTE_DEPTH, 0.0f, PLAIN_COLOUR, 1.0f));
        if (i != mySelectedTemplate)
        {
            continue;
        }
        // A frame round the picked entry leaves its picture to be seen, where a tint hid it.
        const float inset = SELECTED_FRAME_WIDTH * 0.5f;
        const Vector2<float> corners[4] = {
            topLeft + Vector2<float>(inset, inset),
            topLeft + Vector2<float>(entry.myWidth - inset, inset),
            topLeft + Vector2<float>(entry.myWidth - inset, entry.myHeight - inset),
            topLeft + Vector2<float>(inset, entry.myHeight - inset),
        };
        for (int side = 0; side < 4; ++side)
        {
            AddLine(renderList, corners[side], corners[(side + 1) % 4], SELECTED_FRAME_COLOUR,
                    SELECTED_FRAME_WIDTH, PALETTE_DEPTH - 1);
        }
    }
}

void Editor::RenderPreview()
{
    // Marks the tile a click paints or, in the modes Space paints a block in, the whole block, so
    // that a block running past the right edge into the next rows is seen before it is painted.
    int start = 0;
    if (PaletteEntryUnderMouse() >= 0 || !TileUnderMouse(start))
    {
        return;
    }
    if (myMode != MODE_GROUND && myMode != MODE_VISUALS)
    {
        OutlineTile(start, PREVIEW_COLOUR);
        return;
    }
    ForEachBlockTile(start, [this](int aIndex) { OutlineTile(aIndex, PREVIEW_COLOUR); });
}

void Editor::RenderHelp()
{
    RenderList& renderList = *myContext->myRenderList;
    std::vector<std::pair<std::string, int>> lines;
    for (const std::string& line : GetHelpLines())
    {
        lines.emplace_back(line, HELP_COLOUR_INDEX);
    }
    size_t start = 0;
    while (start < mySaveError.size())
    {
        const size_t end = std::min(mySaveError.find('\n', start), mySaveError.size());
        lines.emplace_back(mySaveError.substr(start, end - start), ERROR_COLOUR_INDEX);
        start = end + 1;
    }
    if (!mySaveNote.empty())
    {
        lines.emplace_back(mySaveNote, SAVED_COLOUR_INDEX);
    }
    // The backing keeps the text readable on any ground and inside the window: it is as wide as
    // the widest line, up to the window's right edge.
    float widest = 0.0f;
    for (const auto& line : lines)
    {
        widest = std::max(widest, TextWidth(renderList, line.first));
    }
    const float right = std::min(HELP_X + widest + BACKING_MARGIN, myContext->myCamera->GetScreenSize().x);
    const float height = LINE_HEIGHT * static_cast<float>(lines.size()) + BACKING_MARGIN;
    AddLine(renderList, Vector2<float>(HELP_X - BACKING_MARGIN, height * 0.5f),
            Vector2<float>(right, height * 0.5f), BACKING_COLOUR, height, BACKING_DEPTH);
    float y = 0.0f;
    for (const auto& line : lines)
    {
        renderList.AddText(0, RenderObject(Vector2<float>(HELP_X, y), TEXT_DEPTH, "%s", line.first.c_str()),
                           line.second);
        y += LINE_HEIGHT;
    }
}

bool Editor::Render()
{
    RenderPalette();
    if (myShowTileTypes)
    {
        myTileMap->RenderDebugGrid();
    }
    RenderPreview();
    RenderHelp();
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
