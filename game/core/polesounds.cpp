/*
 * Turns a sound kind into a wave file name and hands the full path to the sound output, unless the
 * sound is off.
 */
#include "polesounds.h"

namespace {
const char* SoundFileOf(int kind)
{
    switch (kind) {
    case skLine:
        return "/line.wav";
    case skDown:
        return "/down.wav";
    case skButClick:
        return "/butclick.wav";
    case skGameOver:
        return "/gameover.wav";
    default:
        return nullptr;
    }
}
} // namespace

TPoleSounds::TPoleSounds(ISoundOutput& output, const TPoleSettings& settings)
    : Output(output)
    , Settings(settings)
{
}

void TPoleSounds::PlaySound(int kind)
{
    const char* file = SoundFileOf(kind);
    if (!SoundOn || file == nullptr)
        return;
    // Each name begins with its slash, so folder "SOUND" and skLine give "SOUND/line.wav".
    Output.PlayWave(Settings.Current().PathForSound + file);
}
