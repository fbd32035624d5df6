// The recording engine and the process's one engine: hgeCreate hands out the recording engine
// once a test made it, every scene call, quad and texture is kept in order, textures decode for
// real (sizes, locked pixels, Windows paths), and broken or missing files give 0.
#include "RecordingHge.h"
#include "hgeSprite.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace
{
// A 16 x 16 DXT1 picture. The pixel checks below rely on its plain-coloured 4 x 4 blocks.
const std::string PURE = std::string(TEST_FIXTURES_DIR) + "/dds/pure.dxt1.dds";

// A file that cannot be opened gives an empty vector, not an error, so a missing fixture only
// shows later, when the texture made from its bytes comes out as 0.
std::vector<uint8_t> ReadBytes(const std::string& aPath)
{
    std::ifstream in(aPath, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Relative paths land under the working directory, and the parent folders are made first because
// opening an ofstream creates none. The stream closes on return, so the file is complete before
// the caller loads it. No bytes at all still leave an empty file behind.
void WriteBytes(const std::string& aPath, const std::vector<uint8_t>& aBytes)
{
    std::filesystem::create_directories(std::filesystem::path(aPath).parent_path());
    std::ofstream out(aPath, std::ios::binary);
    out.write(reinterpret_cast<const char*>(aBytes.data()), std::streamsize(aBytes.size()));
}

// Each test starts with a fresh engine and holds one reference to it, which TearDown gives back. A
// test that takes more must release them itself: an engine left alive would make the next SetUp
// die, since only one may exist.
class RecordingHgeTest : public ::testing::Test
{
protected:
    void SetUp() override { myHge = hgeCreateRecording(); }
    void TearDown() override { myHge->Release(); }
    RecordingHge* myHge = nullptr;
};
} // namespace

TEST_F(RecordingHgeTest, HgeCreateHandsOutTheRecordingEngineAndCountsReferences)
{
    HGE* again = hgeCreate(HGE_VERSION);
    EXPECT_EQ(again, myHge);
    again->Release(); // one reference left: still the engine
    // This call takes a reference too, so the count goes 1, 2, 1, 2 and, after the next Release,
    // back to the 1 that TearDown needs.
    EXPECT_EQ(hgeCreate(HGE_VERSION), myHge);
    myHge->Release();
    EXPECT_EQ(myHge->System_GetState(HGE_HWND), nullptr);
    EXPECT_TRUE(myHge->System_Initiate());
}

// Not a fixture test, because it has to make and end the engine itself.
TEST(RecordingHge, OnlyOneEngineAtATimeAndTheVersionIsChecked)
{
    // In this style the child process runs the test again from its start up to the dying
    // statement, instead of going on from a bare fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    RecordingHge* engine = hgeCreateRecording();
    // The deaths happen in child processes, so here the engine still has its single reference and
    // one Release ends it.
    EXPECT_DEATH(hgeCreateRecording(), "An engine exists already");
    EXPECT_DEATH(hgeCreate(0x170), "Unknown engine interface version");
    engine->Release();
    // The last release ends it: a new one may be made.
    RecordingHge* next = hgeCreateRecording();
    next->Release();
}

TEST_F(RecordingHgeTest, StatesKeepWhatIsSetAndStartAtTheirDefaults)
{
    EXPECT_TRUE(myHge->System_GetState(HGE_WINDOWED));
    EXPECT_EQ(myHge->System_GetState(HGE_SCREENWIDTH), 800);
    EXPECT_EQ(myHge->System_GetState(HGE_SCREENBPP), 32);
    myHge->System_SetState(HGE_TITLE, "Moonshine");
    myHge->System_SetState(HGE_WINDOWED, false);
    myHge->System_SetState(HGE_SCREENWIDTH, 1024);
    myHge->System_SetState(HGE_SCREENHEIGHT, 768);
    myHge->System_SetState(HGE_SHOWSPLASH, false);
    myHge->System_SetState(HGE_USESOUND, false);
    myHge->System_SetState(HGE_HIDEMOUSE, true);
    EXPECT_STREQ(myHge->System_GetState(HGE_TITLE), "Moonshine");
    EXPECT_FALSE(myHge->System_GetState(HGE_WINDOWED));
    EXPECT_EQ(myHge->System_GetState(HGE_SCREENWIDTH), 1024);
    EXPECT_EQ(myHge->System_GetState(HGE_SCREENHEIGHT), 768);
    EXPECT_FALSE(myHge->System_GetState(HGE_USESOUND));
    EXPECT_TRUE(myHge->System_GetState(HGE_HIDEMOUSE));
}

TEST_F(RecordingHgeTest, RecordsScenesInOrder)
{
    hgeQuad quad{};
    quad.v[2].x = 7.0f;
    quad.tex = 0;
    quad.blend = BLEND_DEFAULT;
    for (int frame = 0; frame < 2; ++frame)
    {
        EXPECT_TRUE(myHge->Gfx_BeginScene());
        myHge->Gfx_Clear(0xFF000000);
        // The frame number serves as a mark in the colour: the quads of the first scene carry 0,
        // those of the second 1, which tells below whose quads came back.
        quad.v[0].col = DWORD(frame);
        myHge->Gfx_RenderQuad(&quad);
        myHge->Gfx_RenderQuad(&quad);
        myHge->Gfx_EndScene();
    }
    const std::vector<RecordedCall> calls = myHge->GetCalls();
    // Two frames of five calls each. Call 7, for example, is compared with expected[7 % 5], the
    // first quad of the second frame.
    ASSERT_EQ(calls.size(), 10u);
    const RecordedCall::Kind expected[5] = {RecordedCall::BEGIN_SCENE, RecordedCall::CLEAR,
                                            RecordedCall::QUAD, RecordedCall::QUAD, RecordedCall::END_SCENE};
    for (size_t i = 0; i < calls.size(); ++i)
    {
        EXPECT_EQ(calls[i].myKind, expected[i % 5]) << i;
    }
    EXPECT_EQ(calls[1].myColour, 0xFF000000u);
    EXPECT_EQ(calls[2].myQuad.v[2].x, 7.0f);
    EXPECT_EQ(myHge->GetQuads().size(), 4u);
    const std::vector<hgeQuad> last = myHge->GetQuadsOfLastScene();
    ASSERT_EQ(last.size(), 2u);
    EXPECT_EQ(last[0].v[0].col, 1u);
    EXPECT_EQ(myHge->Gfx_GetFrameCount(), 2u);
    std::vector<DWORD> pixels;
    // Scenes are only recorded, so there is no picture to read back.
    EXPECT_FALSE(myHge->Gfx_ReadPixels(pixels));
    myHge->ClearCalls();
    EXPECT_TRUE(myHge->GetCalls().empty());
}

TEST_F(RecordingHgeTest, TexturesDecodeForRealAndTheirPixelsCanBeRead)
{
    const HTEXTURE texture = myHge->Texture_Load(PURE.c_str());
    ASSERT_NE(texture, 0u);
    EXPECT_EQ(myHge->Texture_GetWidth(texture), 16);
    EXPECT_EQ(myHge->Texture_GetHeight(texture, true), 16);
    const DWORD* pixels = myHge->Texture_Lock(texture, true);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(pixels[0], 0xFFFF0000u);            // the first block is pure red
    // DXT1 packs 4 x 4 pixels to a block, so index 4 in the top row is the first pixel of the
    // second block.
    EXPECT_EQ(pixels[4], 0xFF00FF00u);            // the second pure green
    EXPECT_EQ(pixels[15 * 16 + 15], 0xFF00FFFFu); // the last pure cyan
    myHge->Texture_Unlock(texture);

    // From memory, too.
    const std::vector<uint8_t> bytes = ReadBytes(PURE);
    const HTEXTURE fromMemory =
        myHge->Texture_Load(reinterpret_cast<const char*>(bytes.data()), DWORD(bytes.size()));
    ASSERT_NE(fromMemory, 0u);
    EXPECT_NE(fromMemory, texture);
    EXPECT_EQ(myHge->Texture_Lock(fromMemory)[4], 0xFF00FF00u);
    EXPECT_EQ(myHge->GetLiveTextureCount(), 2);

    myHge->Texture_Free(texture);
    myHge->Texture_Free(0);
    myHge->Texture_Free(texture); // twice: nothing
    EXPECT_EQ(myHge->Texture_GetWidth(texture), 0);
    EXPECT_EQ(myHge->Texture_Lock(texture), nullptr);
    EXPECT_EQ(myHge->GetLiveTextureCount(), 1);

    const std::vector<RecordedCall> calls = myHge->GetCalls();
    // Two loads and one free: freeing 0 or an already freed texture leaves no record, and neither
    // do locks and size queries.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].myKind, RecordedCall::TEXTURE_LOAD);
    EXPECT_EQ(calls[0].myPath, PURE);
    EXPECT_EQ(calls[0].myTexture, texture);
    EXPECT_EQ(calls[1].myKind, RecordedCall::TEXTURE_LOAD);
    EXPECT_EQ(calls[2].myKind, RecordedCall::TEXTURE_FREE);
    EXPECT_EQ(calls[2].myTexture, texture);
}

TEST_F(RecordingHgeTest, WindowsPathsResolve)
{
    WriteBytes("Data/Tiles/Placeholder/color_tile.dds", ReadBytes(PURE));
    const HTEXTURE texture = myHge->Texture_Load("Data\\Tiles\\Placeholder\\color_tile.dds");
    EXPECT_NE(texture, 0u);
    EXPECT_EQ(myHge->Texture_GetWidth(texture), 16);
    // Letter case as the Windows data wrote it.
    EXPECT_NE(myHge->Texture_Load("data\\TILES\\placeholder\\Color_Tile.DDS"), 0u);
}

TEST_F(RecordingHgeTest, MissingAndBrokenFilesGiveNoTexture)
{
    std::vector<uint8_t> truncated = ReadBytes(PURE);
    // Half the file still begins like a real DDS, so it gets further than the garbage below, which
    // already fails on its first bytes.
    truncated.resize(truncated.size() / 2);
    WriteBytes("broken/truncated.dds", truncated);
    WriteBytes("broken/garbage.dds", {'n', 'o', 't', ' ', 'a', ' ', 'D', 'D', 'S'});
    WriteBytes("broken/empty.dds", {});
    // The last two are a folder and an empty name. The order matters, as the records are checked
    // by index further down.
    for (const char* path : {"broken/missing.dds", "broken/truncated.dds", "broken/garbage.dds",
                             "broken/empty.dds", "broken", ""})
    {
        EXPECT_EQ(myHge->Texture_Load(path), 0u) << path;
    }
    EXPECT_EQ(myHge->Texture_Load(nullptr), 0u);
    EXPECT_EQ(myHge->GetLiveTextureCount(), 0);
    // The failed loads are recorded with their 0.
    const std::vector<RecordedCall> calls = myHge->GetCalls();
    // Six paths from the loop and the null one. Index 1 is the second path, the truncated file.
    ASSERT_EQ(calls.size(), 7u);
    EXPECT_EQ(calls[1].myPath, "broken/truncated.dds");
    EXPECT_EQ(calls[1].myTexture, 0u);
}

TEST_F(RecordingHgeTest, TexturesCanBeMadeFromPixels)
{
    const DWORD pixels[6] = {1, 2, 3, 4, 5, 6};
    const HTEXTURE texture = myHge->Texture_Create(pixels, 3, 2);
    ASSERT_NE(texture, 0u);
    EXPECT_EQ(myHge->Texture_GetWidth(texture), 3);
    EXPECT_EQ(myHge->Texture_GetHeight(texture), 2);
    // Pixels lie row by row: index 5 is row 1, column 2 of the 3 x 2 texture, its last.
    EXPECT_EQ(myHge->Texture_Lock(texture)[5], 6u);
    EXPECT_EQ(myHge->Texture_Create(pixels, 0, 2), 0u);
    EXPECT_EQ(myHge->Texture_Create(nullptr, 3, 2), 0u);
}

TEST_F(RecordingHgeTest, OnlyWholeTexturesLockAndOnlyForReading)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const DWORD pixel = 0xFFFFFFFF;
    // The child process of each death check runs this line and SetUp again, so the texture exists
    // there as well.
    const HTEXTURE texture = myHge->Texture_Create(&pixel, 1, 1);
    EXPECT_DEATH(myHge->Texture_Lock(texture, false), "Only whole textures can be locked");
    // The rectangle covers the whole 1 x 1 texture and is refused all the same: giving one at all
    // counts as locking a part.
    EXPECT_DEATH(myHge->Texture_Lock(texture, true, 0, 0, 1, 1), "Only whole textures can be locked");
}
