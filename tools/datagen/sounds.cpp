/*
 * Synthesizes packs of short game sounds by arithmetic and encodes them as WAV bytes. A pack
 * function starts from silent buffers, and AddTone and AddNoise add into them, so notes and noise
 * may overlap. Normalise then fades the edges and scales the sounds to one common loudness,
 * measured by LoudnessDb; EncodeWav handles one finished buffer at a time. The noise seeds are
 * constants, so a pack doesn't change from run to run.
 */
#include "sounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace datagen {
namespace {

constexpr double TwoPi = 2 * std::numbers::pi;
// Every pack is brought to this loudness unless a sound's peaks forbid it;
// then the whole pack follows the quietest possible level.
constexpr double TargetDb = -14.0;
// Largest absolute sample value allowed after scaling, where 1.0 is full scale.
constexpr double PeakLimit = 0.94;

std::vector<float> Silence(double seconds)
{
    return std::vector<float>(static_cast<std::size_t>(seconds * SampleRate), 0.0F);
}

// Adds a tone at `start` seconds: a sum of harmonics with an attack and an
// exponential decay; `glide` bends the pitch by that factor over the note.
struct TTone {
    // Times are in seconds and Frequency is in hertz. Decay is a rate per second: at 8, a tone has
    // fallen to about 37 % after 1 / 8 s.
    double Start = 0, Length = 0.2, Frequency = 440, Decay = 8, Attack = 0.004, Glide = 1.0, Gain = 1.0;
    // Entry h is the strength of the partial at h + 1 times the base frequency. A square tone
    // ignores the list.
    std::vector<double> Harmonics { 1.0 };
    bool Square = false;
};

void AddTone(std::vector<float>& out, const TTone& tone)
{
    const auto first = static_cast<std::size_t>(tone.Start * SampleRate);
    const auto count = static_cast<std::size_t>(tone.Length * SampleRate);
    double phase = 0;
    // Whatever would run past the end of the buffer is dropped; a tone never lengthens the sound.
    for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
        const double t = static_cast<double>(i) / SampleRate;
        const double progress = t / tone.Length;
        const double frequency = tone.Frequency * std::pow(tone.Glide, progress);
        // The phase is summed up sample by sample because the frequency may change during the
        // note; computing it from t and the current frequency would bend the pitch wrongly.
        phase += TwoPi * frequency / SampleRate;
        double value = 0;
        if (tone.Square) {
            value = std::sin(phase) >= 0 ? 0.5 : -0.5;
        } else {
            for (std::size_t h = 0; h < tone.Harmonics.size(); ++h)
                value += tone.Harmonics[h] * std::sin(phase * static_cast<double>(h + 1));
        }
        const double attack = std::min(1.0, t / tone.Attack);
        // The last 6 ms fall to zero, so a tone that hasn't decayed yet still ends without a step.
        const double release = std::min(1.0, (tone.Length - t) / 0.006);
        out[first + i]
            += static_cast<float>(tone.Gain * value * attack * release * std::exp(-tone.Decay * t));
    }
}

// White noise from a fixed LCG, shaped by a one-pole low-pass filter.
void AddNoise(std::vector<float>& out, double start, double length, double decay, double smoothing,
    double gain, std::uint32_t seed)
{
    const auto first = static_cast<std::size_t>(start * SampleRate);
    const auto count = static_cast<std::size_t>(length * SampleRate);
    double filtered = 0;
    for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
        seed = seed * 1664525U + 1013904223U;
        // The upper 24 bits divided by 2^23 give 0 to just under 2, so the result lies from -1 to
        // just under 1.
        const double white = (seed >> 8) / 8388608.0 - 1.0;
        // Each step covers this share of the distance to the new value: 1 would pass the noise
        // unchanged, 0.12 leaves a dull rumble.
        filtered += (white - filtered) * smoothing;
        const double t = static_cast<double>(i) / SampleRate;
        const double release = std::min(1.0, (length - t) / 0.004);
        out[first + i] += static_cast<float>(gain * filtered * release * std::exp(-decay * t));
    }
}

// Equal temperament, 12 semitones to the octave: Note(3) is about 523 Hz and Note(-12) is 220 Hz.
double Note(int semitonesFromA4)
{
    return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0);
}

std::vector<TSound> StandardPack()
{
    const std::vector<double> bell { 1.0, 0.0, 0.35, 0.0, 0.12, 0.0, 0.05 };
    std::vector<float> line = Silence(0.62);
    const int arpeggio[] = { 3, 7, 10, 15 }; // C5 E5 G5 C6: a bright major chord, rising
    // Every note rings to the end of the buffer: the fourth starts at 0.21 s and lasts 0.41 s, so
    // the chord builds up.
    for (int i = 0; i < 4; ++i)
        AddTone(line,
            { .Start = i * 0.07,
                .Length = 0.62 - i * 0.07,
                .Frequency = Note(arpeggio[i]),
                .Decay = 6.5,
                .Harmonics = bell });

    std::vector<float> down = Silence(0.16);
    // The glide takes the thump from 150 Hz down to 90 Hz.
    AddTone(down,
        { .Length = 0.16,
            .Frequency = 150,
            .Decay = 28,
            .Attack = 0.002,
            .Glide = 0.6,
            .Harmonics = { 1.0, 0.3 } });
    AddNoise(down, 0, 0.03, 120, 0.25, 0.35, 7);

    std::vector<float> click = Silence(0.06);
    AddTone(click,
        { .Length = 0.06, .Frequency = 1760, .Decay = 90, .Attack = 0.001, .Harmonics = { 1.0, 0.2 } });
    AddNoise(click, 0, 0.012, 300, 0.6, 0.25, 11);

    std::vector<float> over = Silence(1.5);
    const int falling[] = { -2, -6, -9, -14 }; // G4 Eb4 C4 G3: a sinking minor line
    const std::vector<double> reed { 1.0, 0.45, 0.25, 0.12 };
    // The notes start 0.26 s apart and last 0.3 s, so they overlap slightly; the final one ends at
    // 0.78 + 0.7 = 1.48 s, inside the buffer.
    for (int i = 0; i < 4; ++i)
        AddTone(over,
            { .Start = i * 0.26,
                .Length = i == 3 ? 0.7 : 0.3,
                .Frequency = Note(falling[i]),
                .Decay = i == 3 ? 3.5 : 4,
                .Attack = 0.012,
                .Harmonics = reed });
    return { { "line.wav", line }, { "down.wav", down }, { "butclick.wav", click },
        { "gameover.wav", over } };
}

std::vector<TSound> RetroPack()
{
    std::vector<float> line = Silence(0.42);
    const int run[] = { 3, 7, 10, 15, 19, 22 };
    // The last note is held, from 0.225 s to 0.415 s of the 0.42 s.
    for (int i = 0; i < 6; ++i)
        AddTone(line,
            { .Start = i * 0.045,
                .Length = i == 5 ? 0.19 : 0.05,
                .Frequency = Note(run[i]),
                .Decay = 2,
                .Attack = 0.001,
                .Square = true });

    std::vector<float> down = Silence(0.12);
    AddNoise(down, 0, 0.12, 35, 0.12, 1.0, 23);
    AddTone(down,
        { .Length = 0.08, .Frequency = 220, .Decay = 40, .Attack = 0.001, .Glide = 0.5, .Square = true });

    std::vector<float> click = Silence(0.045);
    AddTone(click,
        { .Length = 0.045, .Frequency = 990, .Decay = 30, .Attack = 0.001, .Glide = 1.5, .Square = true });

    std::vector<float> over = Silence(1.3);
    // Slides down two octaves, from about 523 Hz to 131 Hz. After a pause of 0.05 s the closing
    // note takes up that same pitch, Note(-21).
    AddTone(over,
        { .Length = 0.9,
            .Frequency = Note(3),
            .Decay = 1.0,
            .Attack = 0.002,
            .Glide = 0.25,
            .Square = true });
    AddTone(over,
        { .Start = 0.95,
            .Length = 0.35,
            .Frequency = Note(-21),
            .Decay = 5,
            .Attack = 0.002,
            .Square = true });
    return { { "line.wav", line }, { "down.wav", down }, { "butclick.wav", click },
        { "gameover.wav", over } };
}

double Peak(const std::vector<float>& samples)
{
    double peak = 0;
    for (float s : samples)
        peak = std::max(peak, static_cast<double>(std::fabs(s)));
    return peak;
}

// Short fades at both ends, so no sound starts or stops with a click.
void FadeEdges(std::vector<float>& samples)
{
    // One millisecond in and four out. The first and the last sample are multiplied by zero.
    const std::size_t in = SampleRate / 1000, out = SampleRate * 4 / 1000;
    for (std::size_t i = 0; i < samples.size() && i < in; ++i)
        samples[i] *= static_cast<float>(i) / in;
    for (std::size_t i = 0; i < samples.size() && i < out; ++i)
        samples[samples.size() - 1 - i] *= static_cast<float>(i) / out;
}

void Normalise(std::vector<TSound>& pack)
{
    // The fades come first because they can change both the peak and the loudness measured below.
    for (TSound& sound : pack)
        FadeEdges(sound.Samples);
    double target = TargetDb;
    for (const TSound& sound : pack) {
        // Headroom is how many decibels the sound can rise before its peak reaches the limit. A
        // sound at -20 dB with a peak of 0.47 has about 6 dB and can reach -14; with a peak of
        // 0.94 it has none and pulls the whole pack down to -20.
        const double headroom = 20 * std::log10(PeakLimit / Peak(sound.Samples));
        target = std::min(target, LoudnessDb(sound.Samples) + headroom);
    }
    for (TSound& sound : pack) {
        const double gain = std::pow(10.0, (target - LoudnessDb(sound.Samples)) / 20);
        for (float& s : sound.Samples)
            s = static_cast<float>(s * gain);
    }
}

// Low byte first, as WAV files require.
void Put16(std::string& out, std::uint16_t v)
{
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>(v >> 8);
}

void Put32(std::string& out, std::uint32_t v)
{
    Put16(out, static_cast<std::uint16_t>(v & 0xFFFF));
    Put16(out, static_cast<std::uint16_t>(v >> 16));
}

} // namespace

// Loudness of the loudest tenth of a second, as mean power in decibels, so silence around a short
// sound doesn't lower the figure. Shorter sounds are measured whole, and an empty one gives -200.
double LoudnessDb(const std::vector<float>& samples)
{
    const std::size_t window = std::min<std::size_t>(samples.size(), SampleRate / 10);
    if (window == 0)
        return -200;
    double sum = 0, best = 0;
    // A running sum of squares: each step adds the new sample and removes the one leaving the
    // window. Only full windows count towards the best.
    for (std::size_t i = 0; i < samples.size(); ++i) {
        sum += static_cast<double>(samples[i]) * samples[i];
        if (i >= window)
            sum -= static_cast<double>(samples[i - window]) * samples[i - window];
        if (i + 1 >= window)
            best = std::max(best, sum);
    }
    // The lower bound keeps the logarithm finite for pure silence, which gives -200 as well.
    return 10 * std::log10(std::max(best / static_cast<double>(window), 1e-20));
}

// An unknown name is no error here: it yields an empty list, which Normalise leaves alone.
std::vector<TSound> SynthesizePack(const std::string& pack)
{
    std::vector<TSound> sounds;
    if (pack == "Standard")
        sounds = StandardPack();
    else if (pack == "Retro")
        sounds = RetroPack();
    Normalise(sounds);
    return sounds;
}

std::vector<std::string> SoundPackNames()
{
    // These names must match the comparisons in SynthesizePack.
    return { "Standard", "Retro" };
}

std::string EncodeWav(const std::vector<float>& samples)
{
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::string out = "RIFF";
    // The RIFF size leaves out its own first 8 bytes: the header is 44 bytes long, and 44 - 8 =
    // 36.
    Put32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    Put32(out, 16);
    Put16(out, 1); // PCM
    Put16(out, 1); // mono
    Put32(out, SampleRate);
    // Bytes per second, then bytes per frame and bits per sample; all three follow from mono
    // 16-bit samples.
    Put32(out, SampleRate * 2);
    Put16(out, 2);
    Put16(out, 16);
    out += "data";
    Put32(out, dataBytes);
    for (float s : samples) {
        // Clamping before the conversion keeps an oversized sample from wrapping round to the
        // opposite sign. 0.5 becomes 16384 and -1.0 becomes -32767.
        const long v = std::lround(std::clamp(static_cast<double>(s), -1.0, 1.0) * 32767.0);
        Put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(v)));
    }
    return out;
}

} // namespace datagen
