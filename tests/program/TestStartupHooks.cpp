// The test build of the program: the game's own sources and this unit. The end-to-end scripts
// start it with MOONSHINE_SEED (a repeatable game: the random source's seed, in decimal) and
// MOONSHINE_NO_MESSAGEBOX (a fatal error ends at once, with its text on stderr and in the log,
// instead of waiting on a box nobody closes).
#include "StartupHooks.h"

#include "Fatal.h"
#include "random/Random.h"

#include <cstdint>
#include <cstdlib>

void RunStartupHooks()
{
    if (const char* seed = std::getenv("MOONSHINE_SEED"))
    {
        Random::Seed(static_cast<std::uint32_t>(std::strtoul(seed, nullptr, 10)));
    }
    if (std::getenv("MOONSHINE_NO_MESSAGEBOX") != nullptr)
    {
        platform::SetMessageBoxEnabled(false);
    }
}
