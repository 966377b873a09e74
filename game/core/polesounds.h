#pragma once

#include "polesettings.h"
#include "polesides.h"

// Sound kinds of PlaySound.
enum TSoundKind : int { skLine = 1, skDown = 2, skButClick = 3, skGameOver = 4 };

// The game's four sounds, wave files in the sound folder the settings name
// (PathForSound), played while the sound is on. The sound starts on and its
// switch is not saved.
class TPoleSounds {
public:
    // Both must outlive the sounds; the folder is read at each sound.
    TPoleSounds(ISoundOutput& output, const TPoleSettings& settings);

    // Plays kind 1-4 when SoundOn; other kinds do nothing.
    void PlaySound(int kind);
    void ToggleSound() { SoundOn = !SoundOn; }
    [[nodiscard]] bool IsSoundOn() const { return SoundOn; }

private:
    ISoundOutput& Output;
    const TPoleSettings& Settings;
    bool SoundOn = true;
};
