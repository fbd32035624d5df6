/*
 * Serves every draw from one mutex-guarded Mersenne Twister, with the other ranges derived from
 * Next.
 */
#include "random/Random.h"

#include <mutex>
#include <random>

namespace
{
std::mutex ourMutex;
std::mt19937& Engine()
{
    static std::mt19937 engine(5489u);
    return engine;
}
} // namespace

void Random::Seed(std::uint32_t aSeed)
{
    std::lock_guard<std::mutex> lock(ourMutex);
    Engine().seed(aSeed);
}

int Random::Next()
{
    std::lock_guard<std::mutex> lock(ourMutex);
    // Dropping the lowest of 32 bits keeps the result non-negative.
    return static_cast<int>(Engine()() >> 1);
}

int Random::Below(int aCount)
{
    if (aCount <= 0)
    {
        return 0;
    }
    return Next() % aCount;
}

int Random::Between(int aLow, int aHigh)
{
    if (aHigh < aLow)
    {
        return aLow;
    }
    return aLow +
           static_cast<int>(static_cast<unsigned>(Next()) % (static_cast<unsigned>(aHigh - aLow) + 1u));
}

float Random::Unit()
{
    // 24 bits fit a float exactly, so the largest result is (2^24 - 1) / 2^24, below 1.
    return static_cast<float>(Next() >> 7) / static_cast<float>(1 << 24);
}
