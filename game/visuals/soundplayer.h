#pragma once

#include "polesides.h"

#include <QUrl>

#include <functional>
#include <memory>
#include <string>

class QAudioOutput;
class QMediaPlayer;

// Plays the game's wave files through one media player, so that a new sound
// cuts off the one still playing. A file that is missing or cannot be played
// gives the system's beep instead.
class TSoundPlayer final : public ISoundOutput {
public:
    // beep: the desktop's default sound (the window layer passes its beep).
    explicit TSoundPlayer(std::function<void()> beep);
    ~TSoundPlayer() override;
    TSoundPlayer(const TSoundPlayer&) = delete;
    TSoundPlayer& operator=(const TSoundPlayer&) = delete;

    // Returns at once; the sound plays on.
    void PlayWave(const std::string& path) override;

    // The file the player was last given; empty before the first sound.
    [[nodiscard]] QUrl Source() const;

private:
    void CreatePlayer();

    std::function<void()> Beep;
    std::unique_ptr<QAudioOutput> Output;
    std::unique_ptr<QMediaPlayer> Player;
    bool BeepedForSource = false;
};
