// The objectives panel's map pictures: one per scene folder, at the size of the panel's map frame,
// with the scene's tiles laid out as the screen lays them (a column further lies right and down, a
// row further left and down) in their grounds' colours on the night sky; a scene.xml without a
// grid size fails the generator.
#include "Generators.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{
const int WIDTH = 360;
const int HEIGHT = 128;

struct Picture
{
    int myWidth = 0;
    int myHeight = 0;
    std::vector<uint8_t> myBytes;

    // Red, green and blue of the pixel of an uncompressed 32-bit DDS (stored blue first).
    void At(int aX, int aY, int& aRed, int& aGreen, int& aBlue) const
    {
        const size_t at = 128 + 4 * static_cast<size_t>(aY * myWidth + aX);
        aBlue = myBytes[at];
        aGreen = myBytes[at + 1];
        aRed = myBytes[at + 2];
    }
};

Picture ReadPicture(const std::string& aPath)
{
    std::ifstream in(aPath, std::ios::binary);
    Picture picture;
    picture.myBytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (picture.myBytes.size() >= 128)
    {
        const auto word = [&](size_t aAt)
        {
            return int(picture.myBytes[aAt]) | int(picture.myBytes[aAt + 1]) << 8 |
                   int(picture.myBytes[aAt + 2]) << 16 | int(picture.myBytes[aAt + 3]) << 24;
        };
        picture.myHeight = word(12);
        picture.myWidth = word(16);
    }
    return picture;
}

void WriteScene(const std::filesystem::path& aFolder, const std::string& aSize)
{
    std::filesystem::create_directories(aFolder);
    const auto tile = [](int aColumn, int aRow, const char* aGround)
    {
        return "<tile><position col=\"" + std::to_string(aColumn) + "\" row=\"" + std::to_string(aRow) +
               "\"/><sprite filepath=\"Data\\Tiles\\Floor\\" + aGround +
               ".dds\"/><tile-type type=\"walkable\"/><is-window flag=\"false\"/></tile>";
    };
    std::ofstream(aFolder / "scene.xml")
        << "<Global>" << aSize
        << "<defaults><default-sprite filepath=\"Data\\Tiles\\Floor\\grass.dds\"/></defaults>"
        << "<tiles>" << tile(1, 0, "water") << tile(0, 1, "stone_floor") << tile(1, 1, "dirt")
        << "</tiles><layers><layer/></layers></Global>";
}

class MapPictureGeneratorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::filesystem::remove_all(myGame);
        WriteScene(myGame / "Data" / "Scenes" / "scene_yard",
                   "<size><grid-width cols=\"2\"/><grid-height rows=\"2\"/></size>");
    }

    const std::filesystem::path myGame = std::filesystem::path(TEST_WORK_DIR) / "game";
};

TEST_F(MapPictureGeneratorTest, EachTileLiesWhereTheScreenShowsItInItsGroundsColour)
{
    ASSERT_EQ(assetgen::RunGenerators(myGame.string(), {"map-pictures"}), 0);
    const Picture picture = ReadPicture((myGame / "Data/Gui/Objectives/Maps/scene_yard.dds").string());
    ASSERT_EQ(picture.myWidth, WIDTH);
    ASSERT_EQ(picture.myHeight, HEIGHT);
    // The two-by-two map stands in the middle: tile (0, 0) at the top, (1, 1) at the bottom,
    // column 1 of row 0 on the right and column 0 of row 1 on the left.
    struct Probe
    {
        const char* myWhat;
        int myX, myY;
        bool (*myLooks)(int, int, int);
    };
    const Probe probes[] = {
        {"sky in the corner", 6, 6, [](int r, int g, int b) { return b > r + 20 && b > g + 10 && r < 70; }},
        {"grass at the top", WIDTH / 2, 40, [](int r, int g, int b) { return g > r + 25 && g > b + 25; }},
        {"water on the right", WIDTH / 2 + 60, 74, [](int r, int g, int b) { return b > r + 40 && b > g; }},
        {"stone on the left", WIDTH / 2 - 60, 74,
         [](int r, int g, int b) { return r > 90 && r - b < 30 && g - b < 30 && r >= b; }},
        {"dirt at the bottom", WIDTH / 2, 100, [](int r, int g, int b) { return r > g + 15 && g > b + 15; }},
    };
    for (const Probe& probe : probes)
    {
        int r = 0, g = 0, b = 0;
        picture.At(probe.myX, probe.myY, r, g, b);
        EXPECT_TRUE(probe.myLooks(r, g, b)) << probe.myWhat << ": " << r << ", " << g << ", " << b;
    }
}

TEST_F(MapPictureGeneratorTest, ASceneWithoutAGridSizeFailsTheGenerator)
{
    WriteScene(myGame / "Data" / "Scenes" / "scene_broken", "");
    EXPECT_EQ(assetgen::RunGenerators(myGame.string(), {"map-pictures"}), 1);
    // The scenes that can be drawn still are.
    EXPECT_TRUE(std::filesystem::exists(myGame / "Data/Gui/Objectives/Maps/scene_yard.dds"));
}
} // namespace
