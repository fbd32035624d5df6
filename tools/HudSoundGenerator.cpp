// The battle HUD's two cues, named by the objectives panel's settings: a bright rising arpeggio
// when an objective is won and a falling, muffled pair of notes when one is lost. Synthesised here
// as WAV, the same samples on every build.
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

// Notes of aSeconds each, one after the other with a little overlap, each a plucked-sounding sine
// with its octave, under a quick attack and a decay.
std::vector<int16_t> Notes(const std::vector<double>& aFrequencies, double aSeconds, double aDecay,
                           double aGain)
{
    const size_t step = static_cast<size_t>(aSeconds * RATE);
    const size_t tail = static_cast<size_t>(aDecay * 4.0 * RATE);
    std::vector<double> wave(step * aFrequencies.size() + tail, 0.0);
    for (size_t n = 0; n < aFrequencies.size(); ++n)
    {
        for (size_t i = 0; i < step + tail; ++i)
        {
            const double t = static_cast<double>(i) / RATE;
            const double envelope = std::min(1.0, t / 0.01) * std::exp(-t / aDecay);
            const double phase = TAU * aFrequencies[n] * t;
            wave[n * step + i] += (std::sin(phase) + 0.3 * std::sin(2.0 * phase)) * envelope;
        }
    }
    std::vector<int16_t> samples(wave.size());
    for (size_t i = 0; i < wave.size(); ++i)
    {
        samples[i] = static_cast<int16_t>(std::max(-1.0, std::min(1.0, wave[i] * aGain)) * 32767.0);
    }
    return samples;
}

bool WriteCue(const std::string& aPath, const std::vector<int16_t>& aSamples)
{
    const std::vector<uint8_t> file = MakeWav(aSamples, RATE, 1);
    return MakeParentFolders(aPath) && WriteFileIfChanged(aPath, file.data(), file.size());
}

bool GenerateHudSounds(const std::string& aGameDir)
{
    const std::string folder = aGameDir + "/Data/Sounds/ljud/";
    // C major up to the octave; then a minor second down, low and slow.
    return WriteCue(folder + "objective_won.wav",
                    Notes({523.25, 659.25, 783.99, 1046.5}, 0.09, 0.18, 0.45)) &&
           WriteCue(folder + "objective_failed.wav", Notes({220.0, 207.65}, 0.28, 0.35, 0.5));
}

const GeneratorRegistrar REGISTRAR("hud-sounds", GenerateHudSounds);
} // namespace
} // namespace assetgen
