#pragma once
// A fixture text with some of its passages replaced, each at its first place: the tests that
// change several values of one data file at once. A passage that is not there fails the test
// that asked for it and leaves the text as it was.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace testsupport
{
inline std::string Replaced(std::string aText, const std::vector<std::pair<std::string, std::string>>& aEdits)
{
    for (const auto& edit : aEdits)
    {
        const size_t at = aText.find(edit.first);
        EXPECT_NE(at, std::string::npos) << edit.first;
        if (at != std::string::npos)
        {
            aText.replace(at, edit.first.size(), edit.second);
        }
    }
    return aText;
}
} // namespace testsupport
