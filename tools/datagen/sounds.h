#pragma once

// The game's four sound effects, synthesised in code: two packs of different
// character, each written as 16-bit mono PCM wave files at 22 050 Hz and
// brought to the same loudness.

#include <string>
#include <vector>

namespace datagen {

inline constexpr int SampleRate = 22050;

struct TSound {
    std::string FileName; // "line.wav", "down.wav", "butclick.wav", "gameover.wav"
    std::vector<float> Samples; // -1 .. 1
};

// "Standard" (soft bells and wood) or "Retro" (square waves and noise, like an
// old handheld). An unknown pack gives an empty list.
[[nodiscard]] std::vector<TSound> SynthesizePack(const std::string& pack);
[[nodiscard]] std::vector<std::string> SoundPackNames();

// Loudness as the tests and the normaliser measure it: the highest RMS of any
// 100 ms window, in dB relative to full scale.
[[nodiscard]] double LoudnessDb(const std::vector<float>& samples);

// A RIFF/WAVE file, PCM 16-bit mono.
[[nodiscard]] std::string EncodeWav(const std::vector<float>& samples);

} // namespace datagen
