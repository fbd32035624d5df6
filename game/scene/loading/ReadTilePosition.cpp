/*
 * Turns a row and column from a scene file into a tile index, or ends the load with a message that
 * gives the map's size. ReadTilePosition only fetches the two numbers; CheckTilePosition does the
 * checking for both entry points.
 */
#include "loading/ReadTilePosition.h"

#include "XmlDocument.h"
#include "map/TileMap.h"

#include <tinyxml.h>

int ReadTilePosition(XmlDocument& aDocument, const TileMap& aTileMap, const std::string& aElement)
{
    const int row = ReadAttribute<int>(aDocument, aElement, "row");
    const int col = ReadAttribute<int>(aDocument, aElement, "col");
    return CheckTilePosition(aDocument, aTileMap, aElement, row, col);
}

int CheckTilePosition(XmlDocument& aDocument, const TileMap& aTileMap, const std::string& aElement, int aRow,
                      int aCol)
{
    const int width = aTileMap.GetWidth();
    const int height = aTileMap.GetHeight();
    // Both are counted from 0. On a map 10 wide and 5 high, row 2, col 3 gives 3 + 2 * 10 = 23,
    // while col 10 is refused instead of becoming the next row's first tile.
    if (aRow >= 0 && aRow < height && aCol >= 0 && aCol < width)
    {
        return aCol + aRow * width;
    }
    // The error points at the element itself, or at the cursor when there is no such child.
    const TiXmlElement* cursor = aDocument.GetCurrentElement();
    const TiXmlElement* element = cursor != nullptr ? cursor->FirstChildElement(aElement.c_str()) : nullptr;
    const std::string parent = cursor != nullptr && cursor->Value() != nullptr ? cursor->Value() : "";
    FatalErrorAt("Tile position row " + std::to_string(aRow) + ", col " + std::to_string(aCol) + " of [" +
                     aElement + "] in [" + parent + "] in [" + aDocument.GetFileName() +
                     "] is off the map: it has " + std::to_string(height) + " rows (0 to " +
                     std::to_string(height - 1) + ") and " + std::to_string(width) + " columns (0 to " +
                     std::to_string(width - 1) + ")",
                 aDocument.GetFileName(), element != nullptr ? element : cursor);
}
