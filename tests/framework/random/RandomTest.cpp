// The game's one random source: a seed gives the same draws every time, and every kind of draw
// stays inside its range, also at the degenerate bounds callers pass.
#include "random/Random.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
std::vector<int> Draws(std::uint32_t aSeed)
{
    Random::Seed(aSeed);
    std::vector<int> draws;
    for (int i = 0; i < 50; ++i)
    {
        draws.push_back(Random::Next());
    }
    return draws;
}

TEST(Random, TheSameSeedGivesTheSameDrawsAndAnotherSeedOthers)
{
    EXPECT_EQ(Draws(7), Draws(7));
    EXPECT_NE(Draws(7), Draws(8));
}

TEST(Random, DrawsStayInTheirRanges)
{
    Random::Seed(1);
    bool sawLow = false;
    bool sawHigh = false;
    for (int i = 0; i < 2000; ++i)
    {
        EXPECT_GE(Random::Next(), 0);
        const int below = Random::Below(3);
        EXPECT_TRUE(below >= 0 && below < 3);
        const int between = Random::Between(-2, 2);
        EXPECT_TRUE(between >= -2 && between <= 2);
        sawLow = sawLow || between == -2;
        sawHigh = sawHigh || between == 2;
        const float unit = Random::Unit();
        EXPECT_TRUE(unit >= 0.0f && unit < 1.0f);
    }
    EXPECT_TRUE(sawLow && sawHigh) << "both ends of a closed range are drawn";
    EXPECT_EQ(Random::Below(0), 0);
    EXPECT_EQ(Random::Below(-4), 0);
    EXPECT_EQ(Random::Between(5, 5), 5);
    EXPECT_EQ(Random::Between(5, 1), 5);
}
} // namespace
