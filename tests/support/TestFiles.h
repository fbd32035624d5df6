#pragma once
// The tests' one way to read a file back whole (a saved map, a log, a written data file), byte
// for byte; an empty text when the file cannot be read. Any thread.
#include <fstream>
#include <iterator>
#include <string>

namespace testsupport
{
inline std::string ReadFile(const std::string& aPath)
{
    std::ifstream in(aPath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
} // namespace testsupport
