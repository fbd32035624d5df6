#pragma once
// The one check of a tile position read from a scene folder's files. Every reader (objects,
// characters, enemies, the camera start, objectives, animated effects) reads a tile's row and column
// through it, so that a position off the grid stops the load where it was read, naming the file,
// the element and the position, instead of indexing past the tiles later. Runs on the thread that
// reads the file (the scene-loading thread).
#include <string>

class TileMap;
class XmlDocument;

// Reads the attributes "row" and "col" of the cursor's child aElement and returns the tile index
// (column + row times the map width).
int ReadTilePosition(XmlDocument& aDocument, const TileMap& aTileMap, const std::string& aElement);

// The same check for a row and column already read from aElement.
int CheckTilePosition(XmlDocument& aDocument, const TileMap& aTileMap, const std::string& aElement, int aRow,
                      int aCol);
