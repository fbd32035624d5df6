// The frame series of a Data folder written in the test's folder, numbered as the game looks for
// them (01 to 09, then 10, 11...): a series that starts at 01 and has a frame past its first
// missing number is one warning naming the missing frame and the first one the game never shows;
// a whole series, one that does not start at 01, and files whose digits the game would never
// make (prefix1.dds, prefix010.dds) are not frames of a gap.
#include "FrameGapCheck.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace
{
namespace fs = std::filesystem;

TEST(FrameGapCheckTest, OnlyASeriesWithAFramePastAMissingOneIsReported)
{
    fs::current_path(TEST_WORK_DIR);
    fs::remove_all("frames");
    fs::create_directories("frames/Data/Animations/Fire");
    fs::current_path("frames");
    const char* const files[] = {// Whole across the step from two digits' 09 to 10.
                                 "whole_01", "whole_02", "whole_03", "whole_04", "whole_05", "whole_06",
                                 "whole_07", "whole_08", "whole_09", "whole_10", "whole_11",
                                 // 03 is missing: 04 and 06 are never shown.
                                 "Fire/gap_01", "Fire/gap_02", "Fire/gap_04", "Fire/gap_06",
                                 // No first frame: no animation of it starts.
                                 "late_02", "late_03",
                                 // Numbers the game does not write.
                                 "odd1", "odd3", "pad_01", "pad_03x", "pad_003"};
    for (const char* file : files)
    {
        std::ofstream("Data/Animations/" + std::string(file) + ".dds") << "frame";
    }
    EXPECT_EQ(
        FrameGapCheck().Run(),
        std::vector<std::string>{
            "The frames [Data\\Animations\\Fire\\gap_01.dds] and on miss "
            "[Data\\Animations\\Fire\\gap_03.dds], "
            "so an animation of them stops at frame 2 and never shows [Data\\Animations\\Fire\\gap_04.dds] "
            "or the frames after it"});
    fs::current_path(TEST_WORK_DIR);
    fs::remove_all("frames");
}
} // namespace
