// One read of a folder answering, name by name, what resolving each path and asking the file
// system would: exact names, other letter case, links, and folders that are not there.
#include "FolderListing.h"
#include "Paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
class FolderListingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::filesystem::remove_all("Listed");
        std::filesystem::create_directories("Listed/Walk/N");
        std::ofstream("Listed/Walk/N/frame01.dds") << "x";
        std::ofstream("Listed/Walk/N/Frame02.DDS") << "x";
        std::ofstream("Listed/Walk/N/frame03.dds") << "x";
        std::filesystem::create_directory("Listed/Walk/N/frame04.dds");
        ASSERT_EQ(::symlink("frame01.dds", "Listed/Walk/N/frame05.dds"), 0);
        ASSERT_EQ(::symlink("nothing.dds", "Listed/Walk/N/frame06.dds"), 0);
        std::ofstream("top.dds") << "x";
    }

    void TearDown() override
    {
        std::filesystem::remove_all("Listed");
        std::filesystem::remove("top.dds");
    }
};

TEST_F(FolderListingTest, AnswersAsResolvingEachPathWould)
{
    struct Case
    {
        const char* myFolder;
        const char* myName;
        bool myExists;
    };
    const Case cases[] = {
        {"Listed\\Walk\\N\\", "frame01.dds", true},
        {"Listed\\Walk\\N\\", "FRAME01.dds", true},
        {"Listed\\Walk\\N\\", "frame02.dds", true},
        {"listed\\walk\\n\\", "frame03.dds", true},
        {"Listed/Walk/N", "frame03.dds", true},
        // A folder of that name is an entry that exists, as it was to a look-up of the path.
        {"Listed\\Walk\\N\\", "frame04.dds", true},
        {"Listed\\Walk\\N\\", "frame05.dds", true},
        // A link to nothing is not there.
        {"Listed\\Walk\\N\\", "frame06.dds", false},
        {"Listed\\Walk\\N\\", "frame07.dds", false},
        {"Listed\\Walk\\NE\\", "frame01.dds", false},
        {"Missing\\Walk\\N\\", "frame01.dds", false},
        {"", "top.dds", true},
        {"", "TOP.DDS", true},
        {"", "bottom.dds", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.myFolder) + " " + c.myName);
        const platform::FolderListing listing(c.myFolder);
        EXPECT_EQ(listing.Exists(c.myName), c.myExists);
        struct stat info;
        const std::string separator = std::string(c.myFolder).empty() ||
                                              std::string(c.myFolder).back() == '\\' ||
                                              std::string(c.myFolder).back() == '/'
                                          ? ""
                                          : "/";
        const std::string path = platform::ResolvePath(std::string(c.myFolder) + separator + c.myName);
        EXPECT_EQ(::stat(path.c_str(), &info) == 0, c.myExists) << path;
    }
}

TEST_F(FolderListingTest, AnExactNameIsTakenBeforeAnotherCase)
{
    // Two entries fold to one name: the exact one answers, else the first in name order, as
    // ResolvePath picks it.
    ASSERT_EQ(::symlink("nothing.dds", "Listed/Walk/N/frame08.dds"), 0);
    std::ofstream("Listed/Walk/N/FRAME08.dds") << "x";
    ASSERT_EQ(::symlink("nothing.dds", "Listed/Walk/N/Frame09.dds"), 0);
    std::ofstream("Listed/Walk/N/frame09.dds") << "x";
    const platform::FolderListing listing("Listed\\Walk\\N\\");
    EXPECT_FALSE(listing.Exists("frame08.dds"));
    EXPECT_TRUE(listing.Exists("FRAME08.dds"));
    EXPECT_TRUE(listing.Exists("frame08.DDS"));
    EXPECT_TRUE(listing.Exists("frame09.dds"));
    EXPECT_FALSE(listing.Exists("FRAME09.dds"));
    for (const char* name : {"frame08.dds", "FRAME08.dds", "frame08.DDS", "frame09.dds", "FRAME09.dds"})
    {
        struct stat info;
        EXPECT_EQ(listing.Exists(name),
                  ::stat(platform::ResolvePath(std::string("Listed\\Walk\\N\\") + name).c_str(), &info) == 0)
            << name;
    }
}
} // namespace
