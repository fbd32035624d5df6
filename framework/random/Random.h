#pragma once
// The game's one source of random numbers. Every draw the game makes (facings, frames, hit rolls,
// sound picks, spawns) comes from here, so a test or a scripted play-through that seeds it sees the
// same game every time. WinMain seeds it from the clock.
// Main thread and loading threads; the state is guarded.
#include <cstdint>

class Random
{
public:
    static void Seed(std::uint32_t aSeed);
    // A number in 0..RAND_MAX-like range [0, 2^31 - 1], the way the game's rand() draws read it.
    static int Next();
    // A number in [0, aCount); 0 when aCount is 0 or less.
    static int Below(int aCount);
    // A number in [aLow, aHigh], both included; aLow when aHigh < aLow.
    static int Between(int aLow, int aHigh);
    // A float in [0, 1).
    static float Unit();
};
