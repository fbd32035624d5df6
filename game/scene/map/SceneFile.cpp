/*
 * Moves a scene between an XML file and plain records: grid and tile sizes, the default picture,
 * one record per tile and one per layer object. Read walks the document with a cursor, checks
 * positions against the grid and fills the records; Write builds the same elements as trees and
 * puts them into a new file. The element and attribute names are the contract between the two, so
 * a name changed in one must change in the other.
 */
#include "scene/map/SceneFile.h"

#include "XmlDocument.h"

#include <tinyxml.h>

namespace
{
// LinkEndChild hands the child to the parent, which deletes it along with itself, so the returned
// pointer is for filling in and must not be deleted by the caller.
TiXmlElement* NewChild(TiXmlElement* aParent, const char* aName)
{
    TiXmlElement* child = new TiXmlElement(aName);
    aParent->LinkEndChild(child);
    return child;
}

// Tiles and objects share these elements, and Read looks for the same names in both, so a change
// here affects both kinds of record.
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
    // Zero would become a divisor later: the map turns an index into a column and row with the
    // grid width, and a picked point into a cell with the tile size.
    if (myWidth < 1 || myHeight < 1 || myTileWidth < 1 || myTileHeight < 1)
    {
        FatalError("The grid and tile sizes in [size] must be at least 1, got " + std::to_string(myWidth) +
                   " x " + std::to_string(myHeight) + " tiles of " + std::to_string(myTileWidth) + " x " +
                   std::to_string(myTileHeight) + " pixels in [" + aFilePath + "]");
    }

    document.GoToElement("defaults");
    myDefaultSpritePath = ReadAttribute<std::string>(document, "default-sprite", "filepath");

    // Records of an earlier Read go first, otherwise the new ones would be appended to them.
    myTiles.clear();
    document.GoToElement("tiles", "tile");
    int ordinal = 1;
    do
    {
        TileRecord tile;
        tile.myCol = ReadAttribute<int>(document, "position", "col");
        tile.myRow = ReadAttribute<int>(document, "position", "row");
        tile.mySpriteOffset.y = ReadAttribute<float>(document, "sprite-offsets", "y");
        tile.mySpriteOffset.x = ReadAttribute<float>(document, "sprite-offsets", "x");
        tile.myZ = ReadAttribute<float>(document, "z-value", "z");
        tile.myType = ReadAttribute<std::string>(document, "tile-type", "type");
        // The comparison is exact, so "True" or "1" counts as no window.
        tile.myIsWindow = ReadAttribute<std::string>(document, "is-window", "flag") == "true";
        tile.mySpritePath = ReadAttribute<std::string>(document, "sprite", "filepath");
        // A position outside the grid would otherwise land on another tile of the row below.
        if (tile.myCol < 0 || tile.myCol >= myWidth || tile.myRow < 0 || tile.myRow >= myHeight)
        {
            FatalError("Tile position (col " + std::to_string(tile.myCol) + ", row " +
                       std::to_string(tile.myRow) + ") lies outside the " + std::to_string(myWidth) + " x " +
                       std::to_string(myHeight) + " grid in [tiles] / [tile] number " +
                       std::to_string(ordinal) + " in [" + aFilePath + "]");
        }
        myTiles.push_back(tile);
        ++ordinal;
    } while (document.NextSiblingElement("tile"));

    myObjects.clear();
    document.GoToElement("layers", "layer");
    // The file gives a layer no number; its place among its siblings, counted from 0, is its
    // number.
    int layer = 0;
    do
    {
        // A layer without objects is stepped over but still counted: with an empty first layer,
        // the objects of the second get layer 1.
        if (document.TryChildElement("object"))
        {
            // Tested only for a layer that holds objects, so surplus empty layers pass. The map
            // picks one of its layer arrays by this number.
            if (layer >= aLayerCount)
            {
                FatalError("Layer number " + std::to_string(layer + 1) +
                           " holds objects, but a map has only " + std::to_string(aLayerCount) +
                           " layers: [layers] / [layer] in [" + aFilePath + "]");
            }
            ordinal = 1;
            do
            {
                ObjectRecord object;
                object.myLayer = layer;
                object.myCol = ReadAttribute<int>(document, "position", "col");
                object.myRow = ReadAttribute<int>(document, "position", "row");
                object.mySpriteOffset.x = ReadAttribute<float>(document, "sprite-offsets", "x");
                object.mySpriteOffset.y = ReadAttribute<float>(document, "sprite-offsets", "y");
                object.myZ = ReadAttribute<float>(document, "z-value", "z");
                object.mySpritePath = ReadAttribute<std::string>(document, "sprite", "filepath");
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
            // TryChildElement moved the cursor down to the objects; without the way back up, the
            // search for the next layer would start among them.
            document.GoToParentElement();
        }
        ++layer;
    } while (document.NextSiblingElement("layer"));
}

void SceneFile::Write(const std::string& aFilePath, int aLayerCount) const
{
    XmlDocument document(aFilePath);
    document.CreateFile();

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
    // Each layer gets its element, empty or not, since Read takes the layer number from the
    // position: leaving one out would shift the objects of later layers down by one.
    for (int layer = 0; layer < aLayerCount; ++layer)
    {
        layerElements.push_back(NewChild(layers, "layer"));
    }
    for (const ObjectRecord& object : myObjects)
    {
        // The layer number is used unchecked and must lie in 0 to aLayerCount - 1.
        TiXmlElement* element = NewChild(layerElements[size_t(object.myLayer)], "object");
        WritePicture(element, object.myCol, object.myRow, object.mySpritePath, object.mySpriteOffset);
        WriteAttribute<float>(NewChild(element, "z-value"), "z", object.myZ);
    }

    TiXmlElement* parts[] = {size, defaults, tiles, layers};
    for (TiXmlElement*& part : parts)
    {
        // The four trees are still owned here and are deleted with their children once inserted,
        // so neither these pointers nor those in layerElements may be used after the loop.
        document.InsertElement(part, false);
        delete part;
    }
    document.Save();
}
