#pragma once
// What a tile map test needs around a TileMap: the recording engine, a sprite cache, a post
// office, settings and the shared context, the game's Data folder reachable from the test's
// working directory (linked, so that the mouse map and the tile art load by their game paths),
// and helpers that write small scene files. Scenes are written below the working directory,
// by relative paths, as the game's own saves are.
#include "RecordingContext.h"
#include "TestFiles.h"
#include "TestGameData.h"
#include "map/TileMap.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace tilemaptest
{
// Writes aText to aPath (relative to the working directory), making its folders; returns aPath.
inline std::string WriteText(const std::string& aPath, const std::string& aText)
{
    const std::filesystem::path path(aPath);
    if (path.has_parent_path())
    {
        std::filesystem::create_directories(path.parent_path());
    }
    std::ofstream out(aPath, std::ios::binary | std::ios::trunc);
    out << aText;
    return aPath;
}

inline std::string TileXml(int aCol, int aRow, const std::string& aType, const std::string& aSprite = "",
                           bool aIsWindow = false, float aZ = 64.0f, float aOffsetX = 0.0f,
                           float aOffsetY = 0.0f)
{
    return "<tile><position col=\"" + std::to_string(aCol) + "\" row=\"" + std::to_string(aRow) +
           "\"/><sprite filepath=\"" + aSprite + "\"/><sprite-offsets x=\"" + std::to_string(aOffsetX) +
           "\" y=\"" + std::to_string(aOffsetY) + "\"/><z-value z=\"" + std::to_string(aZ) +
           "\"/><tile-type type=\"" + aType + "\"/><is-window flag=\"" + (aIsWindow ? "true" : "false") +
           "\"/></tile>";
}

inline std::string ObjectXml(int aCol, int aRow, const std::string& aSprite, float aZ = 0.0f,
                             float aOffsetX = 0.0f, float aOffsetY = 0.0f)
{
    return "<object><position col=\"" + std::to_string(aCol) + "\" row=\"" + std::to_string(aRow) +
           "\"/><sprite filepath=\"" + aSprite + "\"/><sprite-offsets x=\"" + std::to_string(aOffsetX) +
           "\" y=\"" + std::to_string(aOffsetY) + "\"/><z-value z=\"" + std::to_string(aZ) + "\"/></object>";
}

inline std::string SceneXml(int aWidth, int aHeight, const std::string& aTiles,
                            const std::string& aLayers = "<layer/><layer/>", int aTileWidth = 128,
                            int aTileHeight = 64, const std::string& aDefaultSprite = "")
{
    return "<Global><size><grid-width cols=\"" + std::to_string(aWidth) + "\"/><grid-height rows=\"" +
           std::to_string(aHeight) + "\"/><tile-width pixels=\"" + std::to_string(aTileWidth) +
           "\"/><tile-height pixels=\"" + std::to_string(aTileHeight) +
           "\"/></size><defaults><default-sprite filepath=\"" + aDefaultSprite + "\"/></defaults><tiles>" +
           aTiles + "</tiles><layers>" + aLayers + "</layers></Global>";
}

// One character per tile, one string per row:
//   . walkable  # not_walkable  N W S E the walls  1 2 3 4 the nw, ne, se, sw corners
//   O object  C character  P player character  T blocked by a tentacle
inline std::string AsciiTiles(const std::vector<std::string>& aRows)
{
    std::string tiles;
    for (int row = 0; row < static_cast<int>(aRows.size()); ++row)
    {
        for (int col = 0; col < static_cast<int>(aRows[row].size()); ++col)
        {
            const char* type = "walkable";
            switch (aRows[row][col])
            {
            case '#':
                type = "not_walkable";
                break;
            case 'N':
                type = "north_wall";
                break;
            case 'W':
                type = "west_wall";
                break;
            case 'S':
                type = "south_wall";
                break;
            case 'E':
                type = "east_wall";
                break;
            case '1':
                type = "nw_corner";
                break;
            case '2':
                type = "ne_corner";
                break;
            case '3':
                type = "se_corner";
                break;
            case '4':
                type = "sw_corner";
                break;
            case 'O':
                type = "object";
                break;
            case 'C':
                type = "character";
                break;
            case 'P':
                type = "player-character";
                break;
            case 'T':
                type = "ST-non-walkable";
                break;
            default:
                break;
            }
            tiles += TileXml(col, row, type);
        }
    }
    return tiles;
}

inline std::string AsciiScene(const std::vector<std::string>& aRows)
{
    return SceneXml(static_cast<int>(aRows[0].size()), static_cast<int>(aRows.size()), AsciiTiles(aRows));
}

// Links the game's Data before the context is built, so that whatever the context's factories
// read is there.
struct GameDataLink
{
    GameDataLink() { testsupport::LinkGameData(GAME_DIR); }
};

class World : private GameDataLink, public testsupport::RecordingContext
{
public:
    // A map loaded from a scene file written at aPath with aXml.
    std::unique_ptr<TileMap> Load(const std::string& aXml, const std::string& aPath = "scenes/test/scene.xml")
    {
        WriteText(aPath, aXml);
        auto map = std::make_unique<TileMap>(myContext.get());
        map->Load(aPath);
        return map;
    }

    std::unique_ptr<TileMap> LoadAscii(const std::vector<std::string>& aRows)
    {
        return Load(AsciiScene(aRows));
    }
};
} // namespace tilemaptest
