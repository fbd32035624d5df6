#pragma once
// What every loader harness shares. libFuzzer calls a harness with one input at a time; the
// harness writes it where the game reads that file and runs the loader. Two endings are told
// apart: the designed fatal error (a data error through FatalError, with its text) is a normal
// end of the input, while an assertion, a sanitizer report or a signal is a finding. The fatal
// hook therefore throws for data errors, which unwinds back into the harness, and lets
// assertions go on to abort.
//
// Each harness works in a folder of its own with a Data tree mirrored from the assembled game
// folder (links), so the loaders find the game's pictures and sounds, and the files a harness
// writes never reach the game folder. One thread.
#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzzsupport
{
// Thrown by the fatal hook for a designed data error.
struct DesignedFatal
{
    std::string myText;
};

// Once per process: the work folder with its Data mirror, no message box, the fatal hook.
// aWrittenPath is the game path the harness writes (its folders become real folders).
void Setup(const std::string& aWrittenPath);

// No message box, and the fatal hook that tells a designed error from an assertion; Setup and
// the harness world call it.
void InstallFatalHook();

// Writes the input as the file at the game path (backslashes allowed).
void WriteInput(const std::string& aGamePath, const uint8_t* aData, size_t aSize);

// Runs aLoad; a designed fatal error ends it like a return.
template <typename Load> void RunLoader(Load&& aLoad)
{
    try
    {
        aLoad();
    }
    catch (const DesignedFatal&)
    {
    }
}
} // namespace fuzzsupport
