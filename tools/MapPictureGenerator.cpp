// The objectives panel's picture of each scene: a small isometric overview of the scene's tile
// map, drawn from the scene's own scene.xml in the game folder, so the picture follows the map
// whenever the map is edited. Each floor tile is a diamond in its ground's colour (grass, dirt,
// mud, stone, planks, water, rails), the walls of the tile types stand up from their tiles' edges
// in the wall's material with the windows lit, the layers' props and decorations are small blocks,
// and the whole lies on the panel's night sky with a shadow under it and a compass pointing north
// (the rows' first side, where the north walls stand). One picture per scene folder, written to
// Data/Gui/Objectives/Maps/<folder>.dds at the size of the panel's map frame; the scenes'
// objectives.xml name them.
#include "Canvas.h"
#include "Generators.h"
#include "Lettering.h"

#include <tinyxml.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace assetgen
{
namespace
{
// The inside of the map frame of the objectives panel (GuiGenerator's Socket).
const int PICTURE_WIDTH = 360;
const int PICTURE_HEIGHT = 128;
const int MARGIN = 8;
// The walls' height on the picture, in half-tile heights; props stand half as high.
const float WALL_RISE = 1.5f;
const float WALL_BAND = 0.22f;
// Grids larger than this are no scene the panel can show; the reader refuses them.
const int MOST_CELLS = 256;

const uint32_t NIGHT_TOP = Argb(255, 22, 30, 52);
const uint32_t NIGHT_BOTTOM = Argb(255, 52, 60, 90);
const uint32_t OUTLINE = Argb(255, 14, 12, 16);
const uint32_t WINDOW_LIGHT = Argb(255, 250, 196, 92);
const uint32_t COMPASS = Argb(255, 236, 172, 108);
const uint32_t COMPASS_DARK = Argb(255, 104, 56, 26);

enum WallSide
{
    WALL_NORTH = 1,
    WALL_SOUTH = 2,
    WALL_WEST = 4,
    WALL_EAST = 8
};

struct Cell
{
    uint32_t myGround = 0;
    int myWalls = 0;
    bool myIsWindow = false;
    uint32_t myWallColour = 0;
    uint32_t myProp = 0;
};

struct SceneMap
{
    int myColumns = 0;
    int myRows = 0;
    std::vector<Cell> myCells;

    Cell& At(int aColumn, int aRow) { return myCells[static_cast<size_t>(aRow * myColumns + aColumn)]; }
    const Cell* Find(int aColumn, int aRow) const
    {
        if (aColumn < 0 || aRow < 0 || aColumn >= myColumns || aRow >= myRows)
        {
            return nullptr;
        }
        return &myCells[static_cast<size_t>(aRow * myColumns + aColumn)];
    }
};

bool Names(const std::string& aPath, const char* aWord)
{
    std::string lower = aPath;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return lower.find(aWord) != std::string::npos;
}

struct NamedColour
{
    const char* myWord;
    uint32_t myColour;
};

// The colour of the first entry whose word the picture's name holds, else aFallback.
template <size_t Count>
uint32_t ColourByName(const NamedColour (&aTable)[Count], const std::string& aSprite, uint32_t aFallback)
{
    for (const NamedColour& entry : aTable)
    {
        if (Names(aSprite, entry.myWord))
        {
            return entry.myColour;
        }
    }
    return aFallback;
}

// The ground's colour from its tile picture's name, as the tile art paints it.
uint32_t GroundColour(const std::string& aSprite)
{
    const NamedColour grounds[] = {
        {"grass", Argb(255, 74, 118, 56)}, {"dirt", Argb(255, 124, 96, 64)},
        {"mud", Argb(255, 84, 70, 50)},    {"stone", Argb(255, 128, 124, 116)},
        {"wood", Argb(255, 146, 102, 58)}, {"water", Argb(255, 34, 66, 92)},
        {"rails", Argb(255, 92, 84, 76)},
    };
    return ColourByName(grounds, aSprite, Argb(255, 96, 96, 96));
}

uint32_t WallColour(const std::string& aSprite)
{
    const NamedColour walls[] = {{"brick", Argb(255, 156, 76, 56)}, {"plank", Argb(255, 132, 92, 56)}};
    return ColourByName(walls, aSprite, Argb(255, 206, 194, 168));
}

// Colour of a prop or decoration of the layers; 0 for a picture that is no prop (a wall).
uint32_t PropColour(const std::string& aSprite)
{
    if (Names(aSprite, "\\walls\\") || Names(aSprite, "/walls/"))
    {
        return 0;
    }
    const NamedColour props[] = {
        {"plant", Argb(255, 48, 86, 40)},   {"rubble", Argb(255, 110, 106, 100)},
        {"rug", Argb(255, 150, 52, 44)},    {"barrel", Argb(255, 112, 72, 40)},
        {"boxcar", Argb(255, 120, 48, 36)}, {"timber", Argb(255, 176, 134, 84)},
        {"logs", Argb(255, 104, 70, 42)},
    };
    return ColourByName(props, aSprite, Argb(255, 90, 70, 52));
}

int WallSides(const std::string& aType)
{
    struct Sides
    {
        const char* myType;
        int mySides;
    };
    const Sides kinds[] = {{"north_wall", WALL_NORTH},
                           {"south_wall", WALL_SOUTH},
                           {"west_wall", WALL_WEST},
                           {"east_wall", WALL_EAST},
                           {"nw_corner", WALL_NORTH | WALL_WEST},
                           {"ne_corner", WALL_NORTH | WALL_EAST},
                           {"sw_corner", WALL_SOUTH | WALL_WEST},
                           {"se_corner", WALL_SOUTH | WALL_EAST}};
    for (const Sides& kind : kinds)
    {
        if (aType == kind.myType)
        {
            return kind.mySides;
        }
    }
    return 0;
}

const char* SpriteOf(const TiXmlElement* aElement)
{
    const TiXmlElement* sprite = aElement->FirstChildElement("sprite");
    const char* path = sprite != nullptr ? sprite->Attribute("filepath") : nullptr;
    return path != nullptr ? path : "";
}

bool PositionOf(const TiXmlElement* aElement, const SceneMap& aMap, int& aColumn, int& aRow)
{
    const TiXmlElement* position = aElement->FirstChildElement("position");
    return position != nullptr && position->QueryIntAttribute("col", &aColumn) == TIXML_SUCCESS &&
           position->QueryIntAttribute("row", &aRow) == TIXML_SUCCESS && aMap.Find(aColumn, aRow) != nullptr;
}

bool ReadSceneMap(const std::string& aPath, SceneMap& aMap)
{
    TiXmlDocument document(aPath);
    if (!document.LoadFile())
    {
        std::fprintf(stderr, "assetgen: cannot read %s: %s\n", aPath.c_str(), document.ErrorDesc());
        return false;
    }
    TiXmlHandle global = TiXmlHandle(&document).FirstChild("Global");
    const TiXmlElement* width = global.FirstChild("size").FirstChild("grid-width").ToElement();
    const TiXmlElement* height = global.FirstChild("size").FirstChild("grid-height").ToElement();
    if (width == nullptr || height == nullptr ||
        width->QueryIntAttribute("cols", &aMap.myColumns) != TIXML_SUCCESS ||
        height->QueryIntAttribute("rows", &aMap.myRows) != TIXML_SUCCESS || aMap.myColumns < 1 ||
        aMap.myRows < 1 || aMap.myColumns > MOST_CELLS || aMap.myRows > MOST_CELLS)
    {
        std::fprintf(stderr, "assetgen: %s: no grid size of 1 to %d cells in Global/size\n", aPath.c_str(),
                     MOST_CELLS);
        return false;
    }
    Cell blank;
    blank.myWallColour = WallColour("");
    const TiXmlElement* defaults = global.FirstChild("defaults").FirstChild("default-sprite").ToElement();
    const char* defaultSprite = defaults != nullptr ? defaults->Attribute("filepath") : nullptr;
    blank.myGround = GroundColour(defaultSprite != nullptr ? defaultSprite : "");
    aMap.myCells.assign(static_cast<size_t>(aMap.myColumns * aMap.myRows), blank);

    for (const TiXmlElement* tile = global.FirstChild("tiles").FirstChild("tile").ToElement();
         tile != nullptr; tile = tile->NextSiblingElement("tile"))
    {
        int column = 0;
        int row = 0;
        if (!PositionOf(tile, aMap, column, row))
        {
            continue;
        }
        Cell& cell = aMap.At(column, row);
        cell.myGround = GroundColour(SpriteOf(tile));
        const TiXmlElement* type = tile->FirstChildElement("tile-type");
        const char* typeName = type != nullptr ? type->Attribute("type") : nullptr;
        cell.myWalls = WallSides(typeName != nullptr ? typeName : "");
        const TiXmlElement* window = tile->FirstChildElement("is-window");
        const char* flag = window != nullptr ? window->Attribute("flag") : nullptr;
        cell.myIsWindow = flag != nullptr && std::string(flag) == "true";
    }
    for (const TiXmlElement* layer = global.FirstChild("layers").FirstChild("layer").ToElement();
         layer != nullptr; layer = layer->NextSiblingElement("layer"))
    {
        for (const TiXmlElement* object = layer->FirstChildElement("object"); object != nullptr;
             object = object->NextSiblingElement("object"))
        {
            int column = 0;
            int row = 0;
            if (!PositionOf(object, aMap, column, row))
            {
                continue;
            }
            const std::string sprite = SpriteOf(object);
            const uint32_t prop = PropColour(sprite);
            if (prop != 0)
            {
                aMap.At(column, row).myProp = prop;
            }
            else
            {
                aMap.At(column, row).myWallColour = WallColour(sprite);
            }
        }
    }
    return true;
}

// A stable small variation per tile, so the ground does not read as one flat patch.
float TileJitter(int aColumn, int aRow)
{
    unsigned hash = static_cast<unsigned>(aColumn) * 73856093u ^ static_cast<unsigned>(aRow) * 19349663u;
    hash = (hash ^ (hash >> 13)) * 1274126177u;
    return 0.93f + 0.14f * static_cast<float>(hash & 0xFFu) / 255.0f;
}

// Where the map lies on the picture: the top corner of tile (0, 0) and the half sizes of a tile's
// diamond, as large as the picture holds (a column further is right and down, a row further left
// and down, as on the screen).
struct Layout
{
    float myOriginX;
    float myOriginY;
    float myHalfWidth;
    float myHalfHeight;

    void ToGrid(float aX, float aY, float& aColumn, float& aRow) const
    {
        const float a = (aX - myOriginX) / myHalfWidth;
        const float b = (aY - myOriginY) / myHalfHeight;
        aColumn = (a + b) * 0.5f;
        aRow = (b - a) * 0.5f;
    }
    void ToPicture(float aColumn, float aRow, float& aX, float& aY) const
    {
        aX = myOriginX + (aColumn - aRow) * myHalfWidth;
        aY = myOriginY + (aColumn + aRow) * myHalfHeight;
    }
};

Layout FitLayout(const SceneMap& aMap)
{
    const float span = static_cast<float>(aMap.myColumns + aMap.myRows);
    const float rise = WALL_RISE;
    const float byHeight = (PICTURE_HEIGHT - 2.0f * MARGIN) / (span + rise);
    const float byWidth = (PICTURE_WIDTH - 2.0f * MARGIN) / (2.0f * span);
    Layout layout;
    layout.myHalfHeight = std::min(byHeight, byWidth);
    layout.myHalfWidth = 2.0f * layout.myHalfHeight;
    const float mapWidth = span * layout.myHalfWidth;
    const float mapHeight = (span + rise) * layout.myHalfHeight;
    // The left corner is the last row's; the top corner is tile (0, 0)'s.
    layout.myOriginX =
        (PICTURE_WIDTH - mapWidth) * 0.5f + static_cast<float>(aMap.myRows) * layout.myHalfWidth;
    layout.myOriginY = (PICTURE_HEIGHT - mapHeight) * 0.5f + rise * layout.myHalfHeight;
    return layout;
}

// The cell under a pixel of the picture and where in it the pixel lies (0..1 each way).
struct Spot
{
    const Cell* myCell = nullptr;
    float myU = 0.0f;
    float myV = 0.0f;
    int myColumn = 0;
    int myRow = 0;
};

// myCell is null off the map.
Spot SpotAt(const SceneMap& aMap, const Layout& aLayout, int aX, int aY)
{
    float column = 0.0f;
    float row = 0.0f;
    aLayout.ToGrid(static_cast<float>(aX) + 0.5f, static_cast<float>(aY) + 0.5f, column, row);
    Spot spot;
    spot.myColumn = static_cast<int>(std::floor(column));
    spot.myRow = static_cast<int>(std::floor(row));
    spot.myU = column - static_cast<float>(spot.myColumn);
    spot.myV = row - static_cast<float>(spot.myRow);
    spot.myCell = aMap.Find(spot.myColumn, spot.myRow);
    return spot;
}

// aVisit (x, y, spot) for every pixel of the picture on the map, row by row from the top.
template <typename Visit> void ForEachMapPixel(const SceneMap& aMap, const Layout& aLayout, Visit&& aVisit)
{
    for (int y = 0; y < PICTURE_HEIGHT; ++y)
    {
        for (int x = 0; x < PICTURE_WIDTH; ++x)
        {
            const Spot spot = SpotAt(aMap, aLayout, x, y);
            if (spot.myCell != nullptr)
            {
                aVisit(x, y, spot);
            }
        }
    }
}

bool IsWallPixel(const Cell& aCell, float aU, float aV)
{
    return ((aCell.myWalls & WALL_NORTH) != 0 && aV < WALL_BAND) ||
           ((aCell.myWalls & WALL_SOUTH) != 0 && aV > 1.0f - WALL_BAND) ||
           ((aCell.myWalls & WALL_WEST) != 0 && aU < WALL_BAND) ||
           ((aCell.myWalls & WALL_EAST) != 0 && aU > 1.0f - WALL_BAND);
}

bool IsPropPixel(const Cell& aCell, float aU, float aV)
{
    const float du = aU - 0.5f;
    const float dv = aV - 0.5f;
    return aCell.myProp != 0 && std::fabs(du) + std::fabs(dv) < 0.42f;
}

void DrawGround(Canvas& aCanvas, const SceneMap& aMap, const Layout& aLayout)
{
    // The map's shadow on the sky, then the ground with its tile seams, then its rim: ground
    // pixels beside the sky.
    ForEachMapPixel(aMap, aLayout,
                    [&](int aX, int aY, const Spot&)
                    { aCanvas.BlendPixel(aX + 2, aY + 3, Argb(120, 0, 0, 0)); });
    ForEachMapPixel(aMap, aLayout,
                    [&](int aX, int aY, const Spot& aSpot)
                    {
                        float shade = TileJitter(aSpot.myColumn, aSpot.myRow);
                        const float edge = std::min(std::min(aSpot.myU, 1.0f - aSpot.myU),
                                                    std::min(aSpot.myV, 1.0f - aSpot.myV));
                        if (edge * aLayout.myHalfHeight < 0.35f)
                        {
                            shade *= 0.84f;
                        }
                        aCanvas.SetPixel(aX, aY, Shade(aSpot.myCell->myGround, shade));
                    });
    const Canvas ground = aCanvas;
    ForEachMapPixel(aMap, aLayout,
                    [&](int aX, int aY, const Spot&)
                    {
                        const bool rim = SpotAt(aMap, aLayout, aX - 1, aY).myCell == nullptr ||
                                         SpotAt(aMap, aLayout, aX + 1, aY).myCell == nullptr ||
                                         SpotAt(aMap, aLayout, aX, aY - 1).myCell == nullptr ||
                                         SpotAt(aMap, aLayout, aX, aY + 1).myCell == nullptr;
                        if (rim)
                        {
                            aCanvas.SetPixel(aX, aY, Mix(ground.GetPixel(aX, aY), OUTLINE, 0.7f));
                        }
                    });
}

// Walls and props stand up from their footprint: every footprint pixel sweeps its side colour up
// by the rise and is laid again at the top in a lighter shade. Rows are swept from the far (top)
// to the near (bottom) side, so nearer walls cover farther ones.
void DrawRaised(Canvas& aCanvas, const SceneMap& aMap, const Layout& aLayout)
{
    const int wallRise = std::max(2, static_cast<int>(std::lround(WALL_RISE * aLayout.myHalfHeight)));
    const int propRise = std::max(1, wallRise / 2);
    ForEachMapPixel(aMap, aLayout,
                    [&](int aX, int aY, const Spot& aSpot)
                    {
                        const Cell& cell = *aSpot.myCell;
                        if (IsWallPixel(cell, aSpot.myU, aSpot.myV))
                        {
                            const bool facesWest = aSpot.myU < 0.5f && (cell.myWalls & WALL_WEST) != 0;
                            const uint32_t side = Shade(cell.myWallColour, facesWest ? 0.62f : 0.78f);
                            for (int k = 1; k < wallRise; ++k)
                            {
                                const bool window =
                                    cell.myIsWindow && k >= wallRise / 3 && k <= (2 * wallRise) / 3 + 1;
                                aCanvas.SetPixel(aX, aY - k, window ? WINDOW_LIGHT : side);
                            }
                            aCanvas.SetPixel(aX, aY, Shade(cell.myWallColour, 0.45f));
                            aCanvas.SetPixel(aX, aY - wallRise, Shade(cell.myWallColour, 1.12f));
                        }
                        else if (IsPropPixel(cell, aSpot.myU, aSpot.myV))
                        {
                            for (int k = 0; k < propRise; ++k)
                            {
                                aCanvas.SetPixel(aX, aY - k, Shade(cell.myProp, 0.7f));
                            }
                            aCanvas.SetPixel(aX, aY - propRise, Shade(cell.myProp, 1.15f));
                        }
                    });
}

// A small compass in the picture's lower right corner, its needle along the way the rows count
// down (north, where the scenes' north walls stand).
bool DrawCompass(Canvas& aCanvas, Lettering& aLettering, const Layout& aLayout)
{
    const float cx = PICTURE_WIDTH - 26.0f;
    const float cy = PICTURE_HEIGHT - 30.0f;
    float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;
    aLayout.ToPicture(0.0f, 0.0f, x0, y0);
    aLayout.ToPicture(0.0f, -1.0f, x1, y1);
    float dx = x1 - x0;
    float dy = y1 - y0;
    const float length = std::sqrt(dx * dx + dy * dy);
    dx /= length;
    dy /= length;
    const float r = 13.0f;
    aCanvas.DrawCircle(cx, cy, r + 2.0f, Argb(160, 0, 0, 0), 1.0f);
    aCanvas.DrawCircle(cx, cy, r + 1.0f, COMPASS_DARK, 1.5f);
    // The needle: a bright half toward north, a dark half away.
    const float px = -dy * 3.5f;
    const float py = dx * 3.5f;
    aCanvas.FillTriangle(cx + dx * r, cy + dy * r, cx + px, cy + py, cx - px, cy - py, COMPASS);
    aCanvas.FillTriangle(cx - dx * r, cy - dy * r, cx + px, cy + py, cx - px, cy - py, COMPASS_DARK);
    aCanvas.FillCircle(cx, cy, 1.5f, OUTLINE);
    const int nx = static_cast<int>(std::lround(cx + dx * (r + 9.0f)));
    const int ny = static_cast<int>(std::lround(cy + dy * (r + 9.0f) + 4.0f));
    return aLettering.DrawCentred(aCanvas, "N", 10, nx + 1, ny + 1, Argb(200, 0, 0, 0)) &&
           aLettering.DrawCentred(aCanvas, "N", 10, nx, ny, COMPASS);
}

bool DrawScenePicture(const std::string& aScenePath, const std::string& aPicturePath, Lettering& aLettering)
{
    SceneMap map;
    if (!ReadSceneMap(aScenePath, map))
    {
        return false;
    }
    const Layout layout = FitLayout(map);
    Canvas canvas(PICTURE_WIDTH, PICTURE_HEIGHT);
    canvas.FillGradient(0, 0, PICTURE_WIDTH, PICTURE_HEIGHT, NIGHT_TOP, NIGHT_BOTTOM);
    DrawGround(canvas, map, layout);
    DrawRaised(canvas, map, layout);
    return DrawCompass(canvas, aLettering, layout) && canvas.SaveDds(aPicturePath);
}

bool GenerateMapPictures(const std::string& aGameDir)
{
    Lettering lettering;
    if (!lettering.IsReady())
    {
        std::fprintf(stderr, "assetgen: cannot open the font %s\n", Lettering::BOLD_FONT_FILE);
        return false;
    }
    const std::filesystem::path scenes = std::filesystem::path(aGameDir) / "Data" / "Scenes";
    std::error_code error;
    std::vector<std::filesystem::path> folders;
    for (const auto& entry : std::filesystem::directory_iterator(scenes, error))
    {
        if (entry.is_directory() && std::filesystem::exists(entry.path() / "scene.xml"))
        {
            folders.push_back(entry.path());
        }
    }
    if (error)
    {
        std::fprintf(stderr, "assetgen: cannot list %s: %s\n", scenes.c_str(), error.message().c_str());
        return false;
    }
    std::sort(folders.begin(), folders.end());
    bool ok = true;
    for (const std::filesystem::path& folder : folders)
    {
        const std::string picture =
            aGameDir + "/Data/Gui/Objectives/Maps/" + folder.filename().string() + ".dds";
        ok = DrawScenePicture((folder / "scene.xml").string(), picture, lettering) && ok;
    }
    return ok;
}

const GeneratorRegistrar REGISTRAR("map-pictures", GenerateMapPictures);
} // namespace
} // namespace assetgen
