// The game's sounds: short effects synthesised here (WAV), and the turn chime, the splash
// title and the music as MP3, encoded with the `lame` command line. Every file that
// Data/Sounds/soundgroups.xml, Data/SplashScreen/SplashScreen.xml and the game's own code name
// is made here. Deterministic: the same build writes the same samples.
#include "Generators.h"
#include "WavWriter.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
// Samples per second for all that is made here. Tones must keep their highest harmonic below half
// of it, 11025 Hz, or it folds back as a wrong pitch; the highest note in the table, 1975.5 Hz,
// has its third harmonic at 5926.5 Hz.
const int RATE = 22050;
const double PI = 3.14159265358979323846;

using Samples = std::vector<double>;

// A small repeatable noise source (the same bytes on every build).
class Noise
{
public:
    // The unsigned product wraps by design. Neighbouring seeds such as 11 and 12 start 2654435761
    // apart, so sounds numbered in a row do not begin with nearly equal states.
    explicit Noise(uint32_t aSeed) : myState(aSeed * 2654435761u + 1u) {}
    double Next()
    {
        // A linear congruential step modulo 2^32; it relies on the state being exactly 32 bits
        // wide.
        myState = myState * 1664525u + 1013904223u;
        // The low bits of such a generator are the least random, so they are dropped. The 24 bits
        // left run from 0 to 16777215, which maps to -1 up to just below 1.
        return (static_cast<double>(myState >> 8) / 8388608.0) - 1.0;
    }

private:
    uint32_t myState;
};

// The length is cut down to whole samples: 0.5 seconds gives 11025. The time must not be negative,
// as it is converted to an unsigned size.
Samples Silence(double aSeconds)
{
    return Samples(static_cast<size_t>(aSeconds * RATE), 0.0);
}

// The decay runs from time zero, not from the end of the attack, so a slow attack lowers the peak:
// attack 0.4 and decay 0.9 reach about 0.64 at 0.4 seconds. aDecay is the time to fall to 1/e and
// must be above zero; an attack of zero starts at full level.
double Envelope(double aTime, double aAttack, double aDecay)
{
    const double rise = aAttack > 0.0 ? std::min(1.0, aTime / aAttack) : 1.0;
    return rise * std::exp(-aTime / aDecay);
}

// A note with a few harmonics; aBrightness weighs the upper ones.
Samples Tone(double aFrequency, double aSeconds, double aAttack, double aDecay, double aBrightness = 0.3)
{
    Samples out = Silence(aSeconds);
    for (size_t i = 0; i < out.size(); ++i)
    {
        const double t = static_cast<double>(i) / RATE;
        double value = std::sin(2.0 * PI * aFrequency * t);
        // The second and third harmonics weigh aBrightness and its square: 0.3 gives 0.3 and 0.09.
        // The sum can pass 1, which is harmless because ToPcm scales the finished sound.
        value += aBrightness * std::sin(2.0 * PI * 2.0 * aFrequency * t);
        value += aBrightness * aBrightness * std::sin(2.0 * PI * 3.0 * aFrequency * t);
        out[i] = value * Envelope(t, aAttack, aDecay);
    }
    return out;
}

// A sawtooth gliding from aFrom to aTo Hz, with a vibrato: growls, creaks, voices.
Samples Glide(double aFrom, double aTo, double aSeconds, double aVibrato, double aAttack, double aDecay)
{
    Samples out = Silence(aSeconds);
    // Phase counts cycles, from 0 up to 1. It is summed sample by sample because the pitch keeps
    // changing; computing it as frequency times time would bend the glide away from the pitch
    // asked for.
    double phase = 0.0;
    double low = 0.0;
    for (size_t i = 0; i < out.size(); ++i)
    {
        const double t = static_cast<double>(i) / RATE;
        // The pitch moves in a straight line while a 7 Hz wobble sways it by the fraction
        // aVibrato. From 130 to 110 Hz the middle is 120 Hz, and a vibrato of 0.03 sways that by
        // up to 3.6 Hz.
        const double frequency =
            (aFrom + (aTo - aFrom) * t / aSeconds) * (1.0 + aVibrato * std::sin(2.0 * PI * 7.0 * t));
        phase += frequency / RATE;
        phase -= std::floor(phase);
        const double saw = 2.0 * phase - 1.0;
        // The step of 0.25 is per sample, so a change of RATE would also change how dull the
        // sawtooth sounds.
        low += 0.25 * (saw - low); // soften the edge
        out[i] = low * Envelope(t, aAttack, aDecay);
    }
    return out;
}

// Noise through a one-pole low-pass: footsteps, hits, shots, fire.
Samples Burst(uint32_t aSeed, double aSeconds, double aCutoff, double aAttack, double aDecay)
{
    Noise noise(aSeed);
    Samples out = Silence(aSeconds);
    // Turns the cutoff in Hz into the filter's step per sample: 500 Hz gives about 0.13, a dull
    // thud, and 7000 Hz about 0.86, which lets most of the hiss through.
    const double alpha = 1.0 - std::exp(-2.0 * PI * aCutoff / RATE);
    double low = 0.0;
    for (size_t i = 0; i < out.size(); ++i)
    {
        const double t = static_cast<double>(i) / RATE;
        low += alpha * (noise.Next() - low);
        // The factor 3 makes up for level lost in the filter. It counts only against other parts
        // in a Mix, since ToPcm cancels it for a burst on its own.
        out[i] = low * Envelope(t, aAttack, aDecay) * 3.0;
    }
    return out;
}

// aOther added into aBase from aAtSeconds on, scaled by aGain (aBase grows as needed).
Samples Mix(Samples aBase, const Samples& aOther, double aAtSeconds = 0.0, double aGain = 1.0)
{
    // The offset counts from the start of aBase, not from its end, and must not be negative.
    const size_t start = static_cast<size_t>(aAtSeconds * RATE);
    if (aBase.size() < start + aOther.size())
    {
        // The new part is filled with zeros so that the sum below can add to it. A 0.35 second
        // note with a 0.5 second one mixed in at 0.15 becomes 0.65 seconds long.
        aBase.resize(start + aOther.size(), 0.0);
    }
    for (size_t i = 0; i < aOther.size(); ++i)
    {
        aBase[start + i] += aOther[i] * aGain;
    }
    return aBase;
}

// A looping piece: notes of aMelody (Hz, 0 a rest) on a steady beat over a held drone.
Samples Loop(const std::vector<double>& aMelody, double aBeat, double aDrone, uint32_t aSeed)
{
    Samples out = Silence(aBeat * aMelody.size());
    for (size_t i = 0; i < aMelody.size(); ++i)
    {
        if (aMelody[i] > 0.0)
        {
            // Each note lasts one and a half beats, ringing into the next step. The last note can
            // therefore run half a beat past the end, which is dealt with below.
            out = Mix(out, Tone(aMelody[i], aBeat * 1.5, 0.01, aBeat * 0.6, 0.4), aBeat * i, 0.5);
        }
        if (i % 2 == 0)
        {
            // A soft thump on every other step, rests included. Adding the step to the seed gives
            // each thump of the loop its own noise.
            out = Mix(out, Burst(aSeed + static_cast<uint32_t>(i), 0.12, 300.0, 0.002, 0.04), aBeat * i, 0.5);
        }
    }
    // The tail that ran past the loop's end goes back to its start, so the loop joins seamlessly.
    const size_t length = static_cast<size_t>(aBeat * aMelody.size() * RATE);
    // With eight steps of 0.5 seconds the loop is 4 seconds, but the last note ends at 4.25; that
    // quarter second is added to the opening. An empty melody leaves nothing to fold, so the
    // modulo by a zero length is never reached.
    for (size_t i = length; i < out.size(); ++i)
    {
        out[i % length] += out[i];
    }
    // Only after the fold may the tail be cut off, or its sound would be lost.
    out.resize(length);
    for (size_t i = 0; i < out.size(); ++i)
    {
        const double t = static_cast<double>(i) / RATE;
        // The drone and its fifth, at 1.5 times the pitch, have no envelope. They come after the
        // trim, so they last exactly one loop and no folded tail doubles them.
        out[i] += 0.2 * std::sin(2.0 * PI * aDrone * t) + 0.1 * std::sin(2.0 * PI * aDrone * 1.5 * t);
    }
    return out;
}

// Scales each sound by its own loudest sample, so all of them end up at the same peak, about 26214
// of 32767. Gains given to Mix thus set only the balance inside a sound, not its loudness beside
// others.
std::vector<int16_t> ToPcm(const Samples& aSamples)
{
    // Starting above zero keeps pure silence, or an empty sound, from dividing by zero.
    double peak = 1e-9;
    for (double value : aSamples)
    {
        peak = std::max(peak, std::fabs(value));
    }
    const double gain = 0.8 / peak;
    std::vector<int16_t> pcm(aSamples.size());
    for (size_t i = 0; i < aSamples.size(); ++i)
    {
        // No sample can exceed 0.8 of full scale here, so the narrowing cast cannot overflow.
        pcm[i] = static_cast<int16_t>(std::lround(aSamples[i] * gain * 32767.0));
    }
    return pcm;
}

// The recipe is a function, so building the table computes no samples; GenerateSounds runs each
// one when its file is due.
struct SoundAsset
{
    // The ending also picks the format: ".mp3" goes through lame, anything else is written as WAV.
    const char* myPath; // below Data/Sounds
    std::function<Samples()> myMake;
};

// Built on the first call and shared from then on. Each Burst written out in the table has a seed
// of its own; a repeated seed would replay the same noise under another envelope.
const std::vector<SoundAsset>& Assets()
{
    static const std::vector<SoundAsset> assets = {
        // The players' turn chime.
        {"ljud/pling.mp3",
         [] { return Mix(Tone(1318.5, 0.9, 0.003, 0.25, 0.5), Tone(1975.5, 0.7, 0.003, 0.15), 0.0, 0.4); }},
        {"ljud/end_turn_01.wav",
         [] { return Mix(Tone(880.0, 0.35, 0.005, 0.12), Tone(659.3, 0.5, 0.005, 0.18), 0.15); }},
        {"ljud/end_turn_02.wav",
         [] { return Mix(Burst(3, 0.2, 180.0, 0.002, 0.05), Tone(587.3, 0.5, 0.005, 0.2), 0.08); }},
        // Character voices on selection.
        {"voices/character_switch_pa_01.wav", [] { return Glide(130.0, 110.0, 0.35, 0.03, 0.02, 0.15); }},
        {"voices/character_switch_pa_02.wav", [] { return Glide(110.0, 140.0, 0.3, 0.03, 0.02, 0.12); }},
        {"voices/character_switch_jr_01.wav", [] { return Glide(200.0, 240.0, 0.25, 0.05, 0.01, 0.1); }},
        {"voices/character_switch_jr_02.wav", [] { return Glide(230.0, 190.0, 0.3, 0.05, 0.01, 0.12); }},
        {"voices/character_switch_dora_01.wav", [] { return Glide(280.0, 340.0, 0.3, 0.04, 0.01, 0.12); }},
        {"voices/character_switch_dora_02.wav", [] { return Glide(330.0, 290.0, 0.3, 0.04, 0.01, 0.12); }},
        {"voices/player_hurt_01.wav", [] { return Glide(220.0, 150.0, 0.3, 0.08, 0.005, 0.12); }},
        {"voices/player_hurt_02.wav", [] { return Glide(180.0, 120.0, 0.35, 0.08, 0.005, 0.14); }},
        // Footsteps, hits and weapons.
        {"footsteps/step_01.wav", [] { return Burst(11, 0.12, 500.0, 0.003, 0.03); }},
        {"footsteps/step_02.wav", [] { return Burst(12, 0.12, 650.0, 0.003, 0.03); }},
        {"footsteps/step_03.wav", [] { return Burst(13, 0.12, 420.0, 0.003, 0.035); }},
        {"footsteps/step_04.wav", [] { return Burst(14, 0.12, 560.0, 0.003, 0.028); }},
        {"combat/hit_01.wav",
         [] { return Mix(Burst(21, 0.25, 1800.0, 0.001, 0.05), Tone(90.0, 0.25, 0.001, 0.08)); }},
        {"combat/hit_02.wav",
         [] { return Mix(Burst(22, 0.25, 2400.0, 0.001, 0.04), Tone(110.0, 0.25, 0.001, 0.07)); }},
        {"combat/hit_03.wav",
         [] { return Mix(Burst(23, 0.25, 1500.0, 0.001, 0.06), Tone(75.0, 0.25, 0.001, 0.09)); }},
        {"combat/enemy_hurt_01.wav", [] { return Glide(120.0, 90.0, 0.35, 0.12, 0.01, 0.15); }},
        {"combat/enemy_hurt_02.wav", [] { return Glide(100.0, 80.0, 0.4, 0.15, 0.01, 0.17); }},
        {"combat/enemy_hurt_03.wav", [] { return Glide(140.0, 100.0, 0.3, 0.1, 0.01, 0.12); }},
        {"combat/enemy_death_01.wav", [] { return Glide(130.0, 45.0, 0.9, 0.15, 0.01, 0.4); }},
        {"combat/enemy_death_02.wav", [] { return Glide(110.0, 40.0, 1.0, 0.18, 0.01, 0.45); }},
        {"weapons/aim_01.wav",
         [] {
             // The first click ends at 0.05 seconds and the second starts at 0.09, so a short gap
             // keeps them apart.
             return Mix(Burst(31, 0.05, 5000.0, 0.0005, 0.008), Burst(32, 0.06, 4000.0, 0.0005, 0.01), 0.09);
         }},
        {"weapons/shotgun.wav",
         [] { return Mix(Burst(33, 0.6, 3000.0, 0.001, 0.12), Tone(60.0, 0.4, 0.001, 0.1), 0.0, 0.8); }},
        {"weapons/pistol.wav",
         [] { return Mix(Burst(34, 0.35, 4200.0, 0.0005, 0.06), Tone(120.0, 0.2, 0.001, 0.05)); }},
        // A rifle: a sharper crack than the pistol with a long rolling tail.
        {"weapons/rifle.wav",
         [] { return Mix(Burst(35, 0.7, 5200.0, 0.0004, 0.18), Tone(85.0, 0.35, 0.001, 0.12), 0.0, 0.7); }},
        // Tentacles and the boss.
        {"tentacles/small_appear.wav",
         [] { return Mix(Burst(41, 0.5, 700.0, 0.05, 0.2), Glide(60.0, 160.0, 0.5, 0.2, 0.05, 0.25)); }},
        {"tentacles/small_attack.wav",
         [] { return Mix(Burst(42, 0.3, 2500.0, 0.002, 0.06), Glide(200.0, 80.0, 0.3, 0.1, 0.005, 0.1)); }},
        {"tentacles/buffer_appear.wav",
         [] { return Mix(Burst(43, 0.9, 500.0, 0.1, 0.35), Glide(40.0, 120.0, 0.9, 0.2, 0.1, 0.4)); }},
        {"tentacles/buffer_attack.wav",
         [] { return Mix(Burst(44, 0.5, 2000.0, 0.002, 0.1), Glide(150.0, 50.0, 0.5, 0.1, 0.005, 0.18)); }},
        {"tentacles/buffer_death.wav",
         [] { return Mix(Burst(45, 1.0, 600.0, 0.01, 0.4), Glide(120.0, 30.0, 1.0, 0.25, 0.01, 0.45)); }},
        {"boss/boss_hurt_01.wav", [] { return Glide(70.0, 55.0, 0.6, 0.2, 0.01, 0.25); }},
        {"boss/boss_hurt_02.wav", [] { return Glide(80.0, 50.0, 0.6, 0.25, 0.01, 0.25); }},
        {"boss/boss_death.wav", []
         { return Mix(Glide(90.0, 20.0, 2.5, 0.3, 0.02, 1.0), Burst(51, 2.5, 400.0, 0.2, 1.0), 0.0, 0.7); }},
        // Doors, traps, abilities.
        {"objects/door_open.wav", [] { return Glide(300.0, 520.0, 0.7, 0.3, 0.05, 0.5); }},
        {"objects/door_close.wav",
         [] { return Mix(Burst(61, 0.3, 350.0, 0.001, 0.07), Tone(70.0, 0.3, 0.001, 0.08)); }},
        {"objects/door_kick.wav",
         [] { return Mix(Burst(62, 0.5, 900.0, 0.001, 0.12), Tone(55.0, 0.4, 0.001, 0.12)); }},
        {"objects/trap_snap.wav",
         [] {
             return Mix(Burst(63, 0.15, 6000.0, 0.0005, 0.02), Tone(1800.0, 0.4, 0.001, 0.1, 0.6), 0.01, 0.5);
         }},
        {"objects/explosion.wav",
         [] { return Mix(Burst(64, 1.2, 800.0, 0.002, 0.35), Tone(45.0, 1.0, 0.002, 0.3), 0.0, 0.8); }},
        {"abilities/heal.wav",
         []
         {
             // The three notes enter 0.1 seconds apart, and their lengths shrink to match so that
             // they all end at 0.8 seconds.
             return Mix(Mix(Tone(523.3, 0.8, 0.05, 0.3), Tone(659.3, 0.7, 0.05, 0.3), 0.1),
                        Tone(784.0, 0.6, 0.05, 0.3), 0.2);
         }},
        {"abilities/fire_breath.wav", [] { return Burst(71, 1.0, 1200.0, 0.1, 0.5); }},
        {"abilities/lockpick.wav",
         []
         {
             return Mix(
                 Mix(Burst(72, 0.04, 7000.0, 0.0005, 0.006), Burst(73, 0.04, 7000.0, 0.0005, 0.006), 0.15),
                 Burst(74, 0.06, 5000.0, 0.0005, 0.01), 0.35);
         }},
        // Interface.
        {"gui/click.wav", [] { return Tone(1200.0, 0.08, 0.001, 0.02, 0.2); }},
        {"gui/objective_done.wav",
         [] { return Mix(Tone(659.3, 0.3, 0.005, 0.12), Tone(987.8, 0.5, 0.005, 0.2), 0.12); }},
        {"gui/objective_failed.wav",
         [] { return Mix(Tone(440.0, 0.3, 0.005, 0.12), Tone(311.1, 0.6, 0.005, 0.25), 0.15); }},
        // The splash screen's two logos.
        {"splash/studio.wav",
         []
         {
             return Mix(Mix(Tone(261.6, 2.2, 0.4, 0.9), Tone(329.6, 2.0, 0.4, 0.9), 0.05),
                        Tone(392.0, 1.9, 0.4, 0.9), 0.1);
         }},
        {"splash/title.mp3",
         []
         {
             // The phrase is 2.4 seconds long. The closing note enters at 2.1, on the last rest,
             // and stretches the whole to 3.1 seconds, so this piece does not loop.
             return Mix(Loop({220.0, 261.6, 329.6, 440.0, 392.0, 329.6, 0.0, 0.0}, 0.3, 110.0, 81),
                        Tone(440.0, 1.0, 0.01, 0.4), 2.1, 0.6);
         }},
        // Music, made to loop.
        {"music/menu.mp3",
         []
         {
             return Loop({196.0, 0.0, 246.9, 293.7, 0.0, 246.9, 220.0, 0.0, 196.0, 0.0, 174.6, 220.0, 0.0,
                          261.6, 246.9, 0.0},
                         0.375, 98.0, 91);
         }},
        {"music/scene.mp3",
         []
         {
             return Loop(
                 {146.8, 0.0, 0.0, 174.6, 0.0, 164.8, 0.0, 0.0, 146.8, 0.0, 0.0, 130.8, 0.0, 138.6, 0.0, 0.0},
                 0.45, 73.4, 101);
         }},
        {"music/cutscene.mp3",
         [] {
             return Loop({261.6, 329.6, 392.0, 329.6, 293.7, 349.2, 440.0, 349.2}, 0.5, 130.8, 111);
         }},
    };
    return assets;
}

// The length is compared first, since the subtraction would otherwise wrap and compare would
// throw. Case matters: ".MP3" does not match ".mp3".
bool EndsWith(const std::string& aText, const std::string& aEnd)
{
    return aText.size() >= aEnd.size() && aText.compare(aText.size() - aEnd.size(), aEnd.size(), aEnd) == 0;
}

// False means only that the file could not be opened, and aOut is then left as it was. An empty
// file counts as read, so the caller has to check for that.
bool ReadFile(const std::string& aPath, std::vector<uint8_t>& aOut)
{
    std::ifstream in(aPath, std::ios::binary);
    if (!in)
    {
        return false;
    }
    aOut.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// The shell returns a nonzero status when the command is not found, so this covers both a missing
// and a failing encoder.
bool HaveLame()
{
    return std::system("lame --version >/dev/null 2>&1") == 0;
}

// Encodes the WAV image to MP3 through temporary files, then writes it only when it changed.
bool WriteMp3(const std::string& aPath, const std::vector<uint8_t>& aWav)
{
    // The process id keeps two running generators apart. Within one process every sound reuses the
    // same two names, so calls must not overlap.
    const std::string base =
        (std::filesystem::temp_directory_path() / ("assetgen-sound-" + std::to_string(getpid()))).string();
    const std::string wavFile = base + ".wav";
    const std::string mp3File = base + ".mp3";
    if (!assetgen::WriteFileIfChanged(wavFile, aWav.data(), aWav.size()))
    {
        return false;
    }
    // Constant bit rate, no ID3 tag: the same samples give the same bytes.
    const std::string command =
        "lame --quiet --noreplaygain -b 64 -t \"" + wavFile + "\" \"" + mp3File + "\"";
    const int status = std::system(command.c_str());
    std::vector<uint8_t> mp3;
    // The order matters: the output is read only if lame succeeded, and an empty result counts as
    // a failure.
    const bool encoded = status == 0 && ReadFile(mp3File, mp3) && !mp3.empty();
    // Both files go before the result is looked at, so a failed encoding leaves none behind; the
    // MP3 is already in memory.
    std::remove(wavFile.c_str());
    std::remove(mp3File.c_str());
    if (!encoded)
    {
        std::fprintf(stderr, "assetgen: sounds: lame failed to encode %s\n", aPath.c_str());
        return false;
    }
    return assetgen::WriteFileIfChanged(aPath, mp3.data(), mp3.size());
}

bool GenerateSounds(const std::string& aGameDir)
{
    bool needLame = false;
    for (const SoundAsset& asset : Assets())
    {
        needLame = needLame || EndsWith(asset.myPath, ".mp3");
    }
    // Checked before any sound is made, so without the encoder not even the WAV files are written.
    if (needLame && !HaveLame())
    {
        std::fprintf(stderr,
                     "assetgen: sounds: the MP3 encoder 'lame' is not installed (Debian package lame; "
                     "scripts/install-deps.sh installs it)\n");
        return false;
    }
    bool ok = true;
    for (const SoundAsset& asset : Assets())
    {
        const std::string path = aGameDir + "/Data/Sounds/" + asset.myPath;
        // MP3 sounds pass through a WAV image too, because that is what lame is given to read.
        const std::vector<uint8_t> wav = assetgen::MakeWav(ToPcm(asset.myMake()), RATE, 1);
        const bool written = EndsWith(path, ".mp3")
                                 ? WriteMp3(path, wav)
                                 : assetgen::WriteFileIfChanged(path, wav.data(), wav.size());
        // The file is written before this test, so one failure does not stop the sounds after it;
        // it only makes the final result false.
        ok = ok && written;
    }
    return ok;
}

// Being at namespace scope, this registers the generator during static initialisation, before main
// runs.
assetgen::GeneratorRegistrar theSoundGenerator("sounds", GenerateSounds);
} // namespace
