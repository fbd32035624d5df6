// The texture store as the GL back end runs it: images are queued for the upload and not kept
// once the drawing thread has taken them, A8R8G8B8 files are their own bytes, DXT files stay
// compressed, and a lock reads the pixels again from the file when the image has gone.
#include "TextureStore.h"

#include "Dds.h"
#include "TestDds.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{
const std::string FIXTURES = std::string(TEST_FIXTURES_DIR) + "/dds/";

std::vector<uint32_t> Decode(const std::string& aPath)
{
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(TextureStore::ReadFile(aPath, bytes)) << aPath;
    platform::DdsImage image;
    EXPECT_EQ(platform::DecodeDds(bytes.data(), bytes.size(), image), platform::DdsResult::OK) << aPath;
    return image.myPixels;
}

TEST(TextureStore, UploadedFileTexturesKeepNoCopyAndLockReadsThemAgain)
{
    std::filesystem::current_path(TEST_WORK_DIR);
    std::vector<uint32_t> argb(37 * 5);
    for (size_t i = 0; i < argb.size(); ++i)
    {
        argb[i] = 0x80000000u | uint32_t(i * 977);
    }
    testsupport::WriteTestDds("store/argb.dds", argb, 37, 5);
    struct Case
    {
        std::string myPath;
        bool myCompressed;
    };
    const Case cases[] = {{"store/argb.dds", false},
                          {FIXTURES + "odd.dxt5.dds", true},
                          {FIXTURES + "cutout.dxt1a.dds", true},
                          {FIXTURES + "alphasteps.dxt3.dds", true}};
    for (const Case& test : cases)
    {
        TextureStore store;
        store.SetQueueChanges(true);
        std::string error;
        const HTEXTURE texture = store.LoadFile(test.myPath, error);
        ASSERT_NE(texture, 0u) << test.myPath << ": " << error;
        std::vector<TextureStore::Change> changes;
        store.TakeChanges(changes);
        ASSERT_EQ(changes.size(), 1u);
        ASSERT_TRUE(changes[0].myImage);
        EXPECT_EQ(changes[0].myImage->IsCompressed(), test.myCompressed) << test.myPath;
        const std::vector<uint32_t> expected = Decode(test.myPath);
        if (!test.myCompressed)
        {
            // The upload is given the file's pixels exactly.
            const uint32_t* data = reinterpret_cast<const uint32_t*>(changes[0].myImage->GetData());
            EXPECT_EQ(std::vector<uint32_t>(data, data + expected.size()), expected);
        }
        // Uploaded: the store holds nothing of it any more.
        changes.clear();
        EXPECT_EQ(store.CountHeldImages(), 0) << test.myPath;
        const DWORD* pixels = store.GetPixels(texture);
        ASSERT_NE(pixels, nullptr) << test.myPath;
        EXPECT_EQ(std::vector<uint32_t>(pixels, pixels + expected.size()), expected) << test.myPath;
        EXPECT_EQ(store.GetPixels(texture), pixels) << "locked pixels stay where they are";
        EXPECT_TRUE(store.Free(texture));
        EXPECT_EQ(store.GetPixels(texture), nullptr);
    }
}

TEST(TextureStore, TexturesWithoutAFileKeepTheirImageAndBrokenFilesLoadNothing)
{
    TextureStore store;
    store.SetQueueChanges(true);
    const DWORD pixels[4] = {1, 2, 3, 4};
    const HTEXTURE made = store.Create(pixels, 2, 2);
    std::vector<TextureStore::Change> changes;
    store.TakeChanges(changes);
    changes.clear();
    EXPECT_EQ(store.CountHeldImages(), 1);
    EXPECT_EQ(store.GetPixels(made)[3], 4u);

    std::vector<uint8_t> bytes;
    ASSERT_TRUE(TextureStore::ReadFile(FIXTURES + "odd.dxt5.dds", bytes));
    std::string error;
    for (size_t keep : {size_t(0), size_t(100), bytes.size() - 1})
    {
        EXPECT_EQ(store.LoadMemory(bytes.data(), keep, error), 0u) << keep;
        EXPECT_FALSE(error.empty());
    }
    EXPECT_EQ(store.LoadMemory(nullptr, 10, error), 0u);
}
} // namespace
