#pragma once
// The running test's own working folder, <aWorkDir>/<suite>.<test> (the '/' of a parameterised
// test's name written '_'), made if missing and entered. With aEmptied it is emptied first, so
// that files of an earlier run cannot pass for this run's, except in a death test's child, which
// runs the test again in it while the test waits there and keeps what the test has made. The
// test's thread.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace testsupport
{
inline std::filesystem::path EnterTestFolder(const std::string& aWorkDir, bool aEmptied = false)
{
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    for (char& c : name)
    {
        c = c == '/' ? '_' : c;
    }
    const std::filesystem::path folder = std::filesystem::path(aWorkDir) / name;
    if (aEmptied && GTEST_FLAG_GET(internal_run_death_test).empty())
    {
        std::filesystem::remove_all(folder);
    }
    std::filesystem::create_directories(folder);
    std::filesystem::current_path(folder);
    return folder;
}
} // namespace testsupport
