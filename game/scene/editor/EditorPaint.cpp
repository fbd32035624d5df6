#include "editor/Editor.h"

#include "Warning.h"
#include "animation/Animation.h"
#include "camera/Camera.h"
#include "core/GameContext.h"
#include "effects/AnimatedEffect.h"
#include "effects/AnimationHandler.h"
#include "loading/SceneFileReaders.h"
#include "map/TileMap.h"
#include "messaging/MessageType.h"
#include "objects/DoorObject.h"
#include "objects/Object.h"
#include "objects/VisualLayerObject.h"
#include "state/SceneHandler.h"

#include <algorithm>
#include <cctype>
#include <cmath>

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

void Editor::ForEachBlockTile(int aStart, const std::function<void(int)>& aVisit) const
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
