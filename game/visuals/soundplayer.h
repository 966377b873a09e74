#pragma once

#include "polesides.h"

#include <QStringList>
#include <QUrl>

#include <functional>
#include <memory>
#include <string>

class IWaveOutput;

// Plays the game's wave files through one player, so that a new sound cuts
// off the one still playing. A file that is missing or cannot be played gives
// the system's beep instead. The player lives in the sound module, loaded from
// the first of `moduleFolders` that has it when the first sound plays; without
// the module every sound is the beep.
class TSoundPlayer final : public ISoundOutput {
public:
    // beep: the desktop's default sound (the window layer passes its beep).
    TSoundPlayer(std::function<void()> beep, QStringList moduleFolders);
    ~TSoundPlayer() override;
    TSoundPlayer(const TSoundPlayer&) = delete;
    TSoundPlayer& operator=(const TSoundPlayer&) = delete;

    // Returns at once; the sound plays on.
    void PlayWave(const std::string& path) override;

    // The file the player was last given; empty before the first sound.
    [[nodiscard]] QUrl Source() const { return Source_; }
    // Whether the sound module was loaded (false before the first sound).
    [[nodiscard]] bool ModuleLoaded() const { return Output != nullptr; }

private:
    void LoadModule();

    std::function<void()> Beep;
    QStringList ModuleFolders;
    bool Tried = false;
    std::unique_ptr<IWaveOutput> Output;
    QUrl Source_;
};
