/*
 * Turns a scene's XML file into plain records and back. Read takes the grid and tile sizes first,
 * because every tile and object position after them is checked against the grid, then the default
 * sprite, the tiles and the objects layer by layer. Write builds the same four sections from the
 * records and saves them. The two directions share no table of names, so an element or attribute
 * renamed in one must be renamed in the other. A layer has no number in the file: its place among
 * its siblings is its index.
 */
#include "map/SceneFile.h"

#include "Warning.h"
#include "XmlDocument.h"
#include "XmlOrigin.h"
#include "XmlRangeReaders.h"

#include <tinyxml.h>

#include <algorithm>
#include <limits>

namespace
{
// The largest map the game handles: every tile costs memory and a share of each path search, and
// the camera's bounds hold no wider world. A file that asks for more is refused before anything
// is allocated.
const int LARGEST_GRID_SIDE = 512;
// A tile's depth is added to its screen y and cast to an int: past this no int holds the sum.
// Offsets are only added to float positions and take any value.
const float LARGEST_Z = 1.0e9f;

// The flag changes only the order in which the two attributes are read; each value ends up in its
// own component either way. Tiles are read y first, objects x first.
Vector2<float> ReadOffsets(XmlDocument& aDocument, bool aYFirst)
{
    Vector2<float> offset;
    if (aYFirst)
    {
        offset.y = ReadAttribute<float>(aDocument, "sprite-offsets", "y");
    }
    offset.x = ReadAttribute<float>(aDocument, "sprite-offsets", "x");
    if (!aYFirst)
    {
        offset.y = ReadAttribute<float>(aDocument, "sprite-offsets", "y");
    }
    return offset;
}

// The line number for a warning's location. TinyXML counts rows from 1, so 0 can stand for having
// no current element.
int CurrentLine(XmlDocument& aDocument)
{
    return aDocument.GetCurrentElement() != nullptr ? aDocument.GetCurrentElement()->Row() : 0;
}

// LinkEndChild hands the new element to its parent, which deletes it along with itself. The
// returned pointer is for filling the element in: the caller must not delete it, nor use it after
// the parent is gone.
TiXmlElement* NewChild(TiXmlElement* aParent, const char* aName)
{
    TiXmlElement* child = new TiXmlElement(aName);
    aParent->LinkEndChild(child);
    return child;
}

// Writes the part tiles and objects have in common, under the element names Read looks up for
// both. The depth is left to the callers.
void WritePicture(TiXmlElement* aElement, int aCol, int aRow, const std::string& aSpritePath,
                  const Vector2<float>& aOffset)
{
    TiXmlElement* position = NewChild(aElement, "position");
    WriteAttribute<int>(position, "col", aCol);
    WriteAttribute<int>(position, "row", aRow);
    WriteAttribute<std::string>(NewChild(aElement, "sprite"), "filepath", aSpritePath);
    TiXmlElement* offsets = NewChild(aElement, "sprite-offsets");
    WriteAttribute<float>(offsets, "x", aOffset.x);
    WriteAttribute<float>(offsets, "y", aOffset.y);
}
} // namespace

void SceneFile::Read(const std::string& aFilePath, int aLayerCount)
{
    XmlDocument document(aFilePath);

    document.GoToElement("size");
    myWidth = ReadAttribute<int>(document, "grid-width", "cols");
    myHeight = ReadAttribute<int>(document, "grid-height", "rows");
    myTileWidth = ReadAttribute<int>(document, "tile-width", "pixels");
    myTileHeight = ReadAttribute<int>(document, "tile-height", "pixels");
    // Put together before the checks because all three refusals below quote it.
    const std::string sizes = std::to_string(myWidth) + " x " + std::to_string(myHeight) + " tiles of " +
                              std::to_string(myTileWidth) + " x " + std::to_string(myTileHeight) +
                              " pixels in [" + aFilePath + "]";
    // This comes first: with every size at least 1, the extents worked out below cannot be
    // negative.
    if (myWidth < 1 || myHeight < 1 || myTileWidth < 1 || myTileHeight < 1)
    {
        FatalError("The grid and tile sizes in [size] must be at least 1, got " + sizes);
    }
    if (myWidth > LARGEST_GRID_SIDE || myHeight > LARGEST_GRID_SIDE)
    {
        FatalError("The grid in [size] must be at most " + std::to_string(LARGEST_GRID_SIDE) + " x " +
                   std::to_string(LARGEST_GRID_SIDE) + " tiles, got " + sizes);
    }
    // The tile size allocates nothing: it is bounded because a tile's position is worked out in
    // ints, half a tile's width times (col - row) and half its height times (col + row), and past
    // these no int holds the farthest tile's.
    const long long mostColMinusRow = std::max(myWidth, myHeight) - 1;
    // Over the grid, col - row runs from -(rows - 1) to cols - 1, hence the larger side less one
    // above, while col + row peaks at the last tile. A 512 x 512 grid gives 511 and 1022.
    const long long mostColPlusRow = myWidth - 1 + myHeight - 1;
    const long long mostInt = std::numeric_limits<int>::max();
    // The long long factors make the products 64 bits wide, so the test itself cannot overflow.
    // The halves are whole-number divisions. On a 512 x 512 grid half a tile's height may be up to
    // 2101256, as 1022 times that is 2147483632, just under the largest int; one more would pass
    // it.
    if (myTileWidth / 2 * mostColMinusRow > mostInt || myTileHeight / 2 * mostColPlusRow > mostInt)
    {
        FatalError("The tile size in [size] is too large for the grid: the positions of " + sizes +
                   " lie past what an int holds (half a tile's width times " +
                   std::to_string(mostColMinusRow) + " and half its height times " +
                   std::to_string(mostColPlusRow) + " must be at most " + std::to_string(mostInt) + ")");
    }

    document.GoToElement("defaults");
    myDefaultSpritePath = ReadAttribute<std::string>(document, "default-sprite", "filepath");
    myDefaultSpriteOrigin = XmlOrigin(document, "default-sprite", "filepath");

    // Records from an earlier Read are dropped, so one object can read several files in turn.
    myTiles.clear();
    document.GoToElement("tiles", "tile");
    // Counts the tile elements from 1 for the messages. It also advances for a tile that is passed
    // over, so the number matches the element's place in the file. The body runs before a sibling
    // is looked for, so the section is read as holding at least one tile.
    int ordinal = 1;
    do
    {
        TileRecord tile;
        tile.myCol = ReadAttribute<int>(document, "position", "col");
        tile.myRow = ReadAttribute<int>(document, "position", "row");
        tile.mySpriteOffset = ReadOffsets(document, true);
        tile.myZ = ReadFloatInRange(document, "z-value", "z", -LARGEST_Z, LARGEST_Z);
        tile.myType = ReadAttribute<std::string>(document, "tile-type", "type");
        // Only the exact text "true" makes a window; any other value reads as false.
        tile.myIsWindow = ReadAttribute<std::string>(document, "is-window", "flag") == "true";
        tile.mySpritePath = ReadAttribute<std::string>(document, "sprite", "filepath");
        tile.mySpriteOrigin = XmlOrigin(document, "sprite", "filepath");
        // A position outside the grid would otherwise land on another tile of the row below.
        if (tile.myCol < 0 || tile.myCol >= myWidth || tile.myRow < 0)
        {
            // Nothing after this call skips the record, so the loop relies on FatalError not
            // returning.
            FatalError("Tile position (col " + std::to_string(tile.myCol) + ", row " +
                       std::to_string(tile.myRow) + ") lies outside the " + std::to_string(myWidth) + " x " +
                       std::to_string(myHeight) + " grid in [tiles] / [tile] number " +
                       std::to_string(ordinal) + " in [" + aFilePath + "]");
        }
        // Only a row that is too large gets here, the column being already known to fit. In a grid
        // of 20 rows, row 19 is kept and row 20 is not. The tile never enters the list, so a later
        // Write leaves it out of the file.
        if (tile.myRow >= myHeight)
        {
            // Its index lies past the last tile, where it can land on no other: passed over, as
            // the file format has always done, but said.
            platform::Warning("scene", "Tile position (col " + std::to_string(tile.myCol) + ", row " +
                                           std::to_string(tile.myRow) + ") lies past the last row of the " +
                                           std::to_string(myWidth) + " x " + std::to_string(myHeight) +
                                           " grid and is passed over: [tiles] / [tile] number " +
                                           std::to_string(ordinal) + " in [" + aFilePath + "]\n" +
                                           DataLocation(aFilePath, CurrentLine(document)));
        }
        else
        {
            myTiles.push_back(tile);
        }
        ++ordinal;
    } while (document.NextSiblingElement("tile"));

    myObjects.clear();
    document.GoToElement("layers", "layer");
    // Goes up for empty layers too, so objects keep the index of their layer element: with objects
    // only in the third element, they all get layer 2.
    int layer = 0;
    do
    {
        if (document.TryChildElement("object"))
        {
            // Tested only for a layer that holds objects. With a count of 3, an empty fourth layer
            // element is accepted, and one with an object in it is refused.
            if (layer >= aLayerCount)
            {
                FatalError("Layer number " + std::to_string(layer + 1) +
                           " holds objects, but a map has only " + std::to_string(aLayerCount) +
                           " layers: [layers] / [layer] in [" + aFilePath + "]");
            }
            // Starts again in each layer, because the message below numbers an object within its
            // layer.
            ordinal = 1;
            do
            {
                ObjectRecord object;
                object.myLayer = layer;
                object.myCol = ReadAttribute<int>(document, "position", "col");
                object.myRow = ReadAttribute<int>(document, "position", "row");
                object.mySpriteOffset = ReadOffsets(document, false);
                object.myZ = ReadFloatInRange(document, "z-value", "z", -LARGEST_Z, LARGEST_Z);
                object.mySpritePath = ReadAttribute<std::string>(document, "sprite", "filepath");
                object.mySpriteOrigin = XmlOrigin(document, "sprite", "filepath");
                // Unlike a tile, an object past the last row is refused as well, not passed over.
                if (object.myCol < 0 || object.myCol >= myWidth || object.myRow < 0 ||
                    object.myRow >= myHeight)
                {
                    FatalError("Object position (col " + std::to_string(object.myCol) + ", row " +
                               std::to_string(object.myRow) + ") lies outside the " +
                               std::to_string(myWidth) + " x " + std::to_string(myHeight) +
                               " grid in [layer] number " + std::to_string(layer + 1) +
                               " / [object] number " + std::to_string(ordinal) + " in [" + aFilePath + "]");
                }
                myObjects.push_back(object);
                ++ordinal;
            } while (document.NextSiblingElement("object"));
            // Undoes the step down to the objects, so that the search for the next layer runs
            // among the layers. An empty layer took no step down and needs none back.
            document.GoToParentElement();
        }
        ++layer;
    } while (document.NextSiblingElement("layer"));
}

// Sizes, positions and depths are written as they are held, so they must already keep to the
// limits Read enforces if the file is to load again. A failed save is reported through the return
// value and aError.
bool SceneFile::Write(const std::string& aFilePath, int aLayerCount, std::string& aError) const
{
    XmlDocument document(aFilePath, XmlDocument::Fresh());

    TiXmlElement* size = document.NewElement("size");
    WriteAttribute<int>(NewChild(size, "grid-width"), "cols", myWidth);
    WriteAttribute<int>(NewChild(size, "grid-height"), "rows", myHeight);
    WriteAttribute<int>(NewChild(size, "tile-width"), "pixels", myTileWidth);
    WriteAttribute<int>(NewChild(size, "tile-height"), "pixels", myTileHeight);

    TiXmlElement* defaults = document.NewElement("defaults");
    WriteAttribute<std::string>(NewChild(defaults, "default-sprite"), "filepath", myDefaultSpritePath);

    TiXmlElement* tiles = document.NewElement("tiles");
    for (const TileRecord& tile : myTiles)
    {
        TiXmlElement* element = NewChild(tiles, "tile");
        WritePicture(element, tile.myCol, tile.myRow, tile.mySpritePath, tile.mySpriteOffset);
        WriteAttribute<float>(NewChild(element, "z-value"), "z", tile.myZ);
        WriteAttribute<std::string>(NewChild(element, "tile-type"), "type", tile.myType);
        WriteAttribute<std::string>(NewChild(element, "is-window"), "flag",
                                    tile.myIsWindow ? "true" : "false");
    }

    TiXmlElement* layers = document.NewElement("layers");
    std::vector<TiXmlElement*> layerElements;
    // Every layer gets its element, even with no objects, since leaving out an empty one would
    // move the objects of later layers down an index when the file is read.
    for (int layer = 0; layer < aLayerCount; ++layer)
    {
        layerElements.push_back(NewChild(layers, "layer"));
    }
    for (const ObjectRecord& object : myObjects)
    {
        // The layer must be from 0 to aLayerCount - 1, which Read ensures when given the same
        // count. Objects need not be grouped by layer in the list; within a layer they keep their
        // list order.
        TiXmlElement* element = NewChild(layerElements[size_t(object.myLayer)], "object");
        WritePicture(element, object.myCol, object.myRow, object.mySpritePath, object.mySpriteOffset);
        WriteAttribute<float>(NewChild(element, "z-value"), "z", object.myZ);
    }

    // The order here is the order in which the sections are put into the document.
    TiXmlElement* parts[] = {size, defaults, tiles, layers};
    for (TiXmlElement*& part : parts)
    {
        document.InsertElement(part, false);
        // Deleting a section frees the children linked under it, so the pointers in layerElements
        // must not be used after this loop.
        delete part;
    }
    return document.TrySave(aError);
}
