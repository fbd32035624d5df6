#pragma once
// The tile map's part of a scene folder's scene.xml, as the file holds it: the grid and tile
// sizes, the default tile picture, one record per listed tile and one per decoration-layer
// object. Read checks what the file alone can tell (sizes of at least 1, positions on the grid,
// objects only in layers that exist) and stops the program with the file and element otherwise;
// Write replaces the file with these contents. The TileMap makes one to load or save itself, on
// the thread that loads or saves the map; nothing here knows sprites or the grid's tiles.
#include "DataOrigin.h"
#include "containers/Vector2.h"

#include <string>
#include <vector>

class SceneFile
{
public:
    struct TileRecord
    {
        int myCol = 0;
        int myRow = 0;
        std::string mySpritePath;
        Vector2<float> mySpriteOffset;
        float myZ = 0.0f;
        // The type as the file names it ("walkable", "north_wall"...).
        std::string myType;
        bool myIsWindow = false;
        // Where the file named the picture (unknown for a record made in memory).
        platform::DataOrigin mySpriteOrigin;
    };

    struct ObjectRecord
    {
        // From 0.
        int myLayer = 0;
        int myCol = 0;
        int myRow = 0;
        std::string mySpritePath;
        Vector2<float> mySpriteOffset;
        float myZ = 0.0f;
        platform::DataOrigin mySpriteOrigin;
    };

    // Fills the contents from aFilePath; aLayerCount is how many decoration layers a map has.
    void Read(const std::string& aFilePath, int aLayerCount);
    // Writes the contents to aFilePath (a layer without objects is written empty), whatever the
    // file holds now; false, with the error's text in aError, when it cannot be written whole, in
    // which case the old file is left as it was.
    bool Write(const std::string& aFilePath, int aLayerCount, std::string& aError) const;

    int myWidth = 0;
    int myHeight = 0;
    int myTileWidth = 0;
    int myTileHeight = 0;
    std::string myDefaultSpritePath;
    platform::DataOrigin myDefaultSpriteOrigin;
    std::vector<TileRecord> myTiles;
    std::vector<ObjectRecord> myObjects;
};
