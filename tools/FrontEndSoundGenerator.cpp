// The sounds of the front end that the menus and cutscenes name: the credits cutscene's cues
// (an owl in the pines, the clink of a jug, a banjo sting for the last card), the game-over
// menu's slow lament, made to loop, the campaign cutscenes' banjo tune (also looping), a farm
// dog's bark and the bubbling of the still fired up again. Synthesised here as WAV, the same samples on every
// build.
#include "Generators.h"
#include "WavWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace assetgen
{
namespace
{
const int RATE = 22050;
const double TAU = 6.28318530717958647692;

using Wave = std::vector<double>;

// A sine note of aSeconds gliding from aFrom to aTo Hz under an attack and exponential decay.
Wave Note(double aFrom, double aTo, double aSeconds, double aAttack, double aDecay, double aOvertone = 0.0)
{
    Wave wave(static_cast<size_t>(aSeconds * RATE), 0.0);
    double phase = 0.0;
    for (size_t i = 0; i < wave.size(); ++i)
    {
        const double t = static_cast<double>(i) / RATE;
        phase += (aFrom + (aTo - aFrom) * t / aSeconds) / RATE;
        const double envelope = std::min(1.0, t / aAttack) * std::exp(-t / aDecay);
        wave[i] = (std::sin(TAU * phase) + aOvertone * std::sin(2.0 * TAU * phase)) * envelope;
    }
    return wave;
}

// A plucked string (Karplus-Strong): a burst of repeatable noise through a damped delay line.
Wave Pluck(double aFrequency, double aSeconds, uint32_t aSeed)
{
    const size_t period = static_cast<size_t>(RATE / aFrequency);
    std::vector<double> line(period);
    uint32_t state = aSeed;
    for (double& sample : line)
    {
        state = state * 1664525u + 1013904223u;
        sample = static_cast<double>(state >> 8) / 8388608.0 - 1.0;
    }
    Wave wave(static_cast<size_t>(aSeconds * RATE), 0.0);
    for (size_t i = 0; i < wave.size(); ++i)
    {
        const size_t at = i % period;
        const double next = line[(at + 1) % period];
        wave[i] = line[at];
        line[at] = 0.996 * 0.5 * (line[at] + next);
    }
    return wave;
}

void MixInto(Wave& aBase, const Wave& aOther, double aAtSeconds, double aGain)
{
    const size_t start = static_cast<size_t>(aAtSeconds * RATE);
    aBase.resize(std::max(aBase.size(), start + aOther.size()), 0.0);
    for (size_t i = 0; i < aOther.size(); ++i)
    {
        aBase[start + i] += aOther[i] * aGain;
    }
}

Wave Owl()
{
    Wave owl;
    MixInto(owl, Note(420.0, 380.0, 0.45, 0.06, 0.3), 0.0, 0.8);
    MixInto(owl, Note(400.0, 350.0, 0.8, 0.08, 0.45), 0.55, 0.8);
    return owl;
}

Wave JugClink()
{
    Wave clink;
    MixInto(clink, Note(2250.0, 2250.0, 0.6, 0.001, 0.12, 0.3), 0.0, 0.6);
    MixInto(clink, Note(3170.0, 3170.0, 0.5, 0.001, 0.08), 0.0, 0.4);
    MixInto(clink, Note(2250.0, 2250.0, 0.6, 0.001, 0.1, 0.3), 0.14, 0.45);
    // The hollow note of blowing over the jug's mouth.
    MixInto(clink, Note(180.0, 176.0, 1.0, 0.15, 0.35), 0.3, 0.7);
    return clink;
}

Wave BanjoSting()
{
    Wave sting;
    const double notes[] = {392.0, 493.9, 587.3, 784.0};
    for (int i = 0; i < 4; ++i)
    {
        MixInto(sting, Pluck(notes[i], 1.6, 71u + static_cast<uint32_t>(i)), 0.12 * i, 0.7);
    }
    MixInto(sting, Pluck(196.0, 1.8, 79u), 0.5, 0.6);
    return sting;
}

// A slow minor tune on a held drone; its length is a whole number of beats, so it loops cleanly.
Wave Lament()
{
    const double beat = 0.6;
    const double melody[] = {220.0, 0.0, 261.6, 246.9, 220.0, 0.0, 196.0, 0.0,
                             174.6, 0.0, 196.0, 220.0, 164.8, 0.0, 0.0,   0.0};
    const size_t length = static_cast<size_t>(beat * 16 * RATE);
    Wave lament(length, 0.0);
    for (int i = 0; i < 16; ++i)
    {
        if (melody[i] > 0.0)
        {
            MixInto(lament, Note(melody[i], melody[i], beat * 2.2, 0.05, beat * 0.9, 0.35), beat * i, 0.5);
        }
    }
    // What rang past the end goes back to the start.
    for (size_t i = length; i < lament.size(); ++i)
    {
        lament[i % length] += lament[i];
    }
    lament.resize(length);
    for (size_t i = 0; i < length; ++i)
    {
        const double t = static_cast<double>(i) / RATE;
        lament[i] += 0.18 * std::sin(TAU * 110.0 * t) + 0.08 * std::sin(TAU * 164.8 * t);
    }
    return lament;
}

// A brisk picking pattern over a bass on the beat; whole bars, so it loops cleanly.
Wave BanjoTune()
{
    const double step = 0.18;
    const double roll[] = {392.0, 293.7, 493.9, 392.0, 587.3, 392.0, 493.9, 293.7,
                           349.2, 261.6, 440.0, 349.2, 523.3, 440.0, 392.0, 293.7};
    const double bass[] = {98.0, 146.8, 87.3, 130.8};
    const size_t length = static_cast<size_t>(step * 64 * RATE);
    Wave tune(length, 0.0);
    for (int i = 0; i < 64; ++i)
    {
        MixInto(tune, Pluck(roll[i % 16], 0.6, 101u + static_cast<uint32_t>(i % 16)), step * i, 0.45);
        if (i % 4 == 0)
        {
            MixInto(tune, Pluck(bass[(i / 16) % 4], 0.9, 131u), step * i, 0.6);
        }
    }
    for (size_t i = length; i < tune.size(); ++i)
    {
        tune[i % length] += tune[i];
    }
    tune.resize(length);
    return tune;
}

Wave DogBark()
{
    Wave bark;
    for (int i = 0; i < 2; ++i)
    {
        MixInto(bark, Note(620.0, 300.0, 0.16, 0.005, 0.07, 0.8), 0.28 * i, 0.7);
        MixInto(bark, Note(930.0, 450.0, 0.12, 0.005, 0.05), 0.28 * i, 0.3);
    }
    return bark;
}

Wave StillBubbling()
{
    Wave bubbling;
    uint32_t state = 977u;
    for (int i = 0; i < 14; ++i)
    {
        state = state * 1664525u + 1013904223u;
        const double pitch = 300.0 + static_cast<double>(state >> 24) * 2.0;
        MixInto(bubbling, Note(pitch, pitch * 1.6, 0.07, 0.004, 0.03), 0.11 * i + (state >> 28) * 0.01, 0.6);
    }
    return bubbling;
}

bool Write(const std::string& aPath, const Wave& aWave)
{
    double peak = 1e-9;
    for (double sample : aWave)
    {
        peak = std::max(peak, std::fabs(sample));
    }
    std::vector<int16_t> pcm(aWave.size());
    for (size_t i = 0; i < aWave.size(); ++i)
    {
        pcm[i] = static_cast<int16_t>(std::lround(aWave[i] / peak * 0.8 * 32767.0));
    }
    const std::vector<uint8_t> file = MakeWav(pcm, RATE, 1);
    return MakeParentFolders(aPath) && WriteFileIfChanged(aPath, file.data(), file.size());
}

bool GenerateFrontEndSounds(const std::string& aGameDir)
{
    const std::string sounds = aGameDir + "/Data/Sounds/";
    bool ok = Write(sounds + "cutscenes/owl.wav", Owl());
    ok = Write(sounds + "cutscenes/jug_clink.wav", JugClink()) && ok;
    ok = Write(sounds + "cutscenes/banjo_sting.wav", BanjoSting()) && ok;
    ok = Write(sounds + "music/gameover.wav", Lament()) && ok;
    ok = Write(sounds + "music/campaign.wav", BanjoTune()) && ok;
    ok = Write(sounds + "cutscenes/dog_bark.wav", DogBark()) && ok;
    ok = Write(sounds + "cutscenes/still_bubbling.wav", StillBubbling()) && ok;
    return ok;
}

GeneratorRegistrar ourFrontEndSoundGenerator("front-end-sounds", GenerateFrontEndSounds);
} // namespace
} // namespace assetgen
