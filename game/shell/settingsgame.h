#pragma once

#include "fileio.h"
#include "polesavedgame.h"
#include "polestate.h"
#include "result.h"

#include <string>

class TStakkoPole;

// What the settings window does with the game, besides its settings: the
// click sound, the sound switch, the level, saved games and the figure
// source. The game passes the field through TSettingsGame; a test may pass
// its own.
class ISettingsGame {
public:
    virtual ~ISettingsGame() = default;
    [[nodiscard]] virtual TPoleState State() const = 0;
    virtual void PlayClick() = 0;
    virtual void ToggleSound() = 0;
    [[nodiscard]] virtual bool IsSoundOn() const = 0;
    [[nodiscard]] virtual int GetStartLevel() const = 0;
    virtual void SetLevel(int level) = 0;
    virtual void DrawNextFigure() = 0;
    [[nodiscard]] virtual TResult SaveGame(const std::string& path) = 0;
    [[nodiscard]] virtual TResult LoadGame(const std::string& path) = 0;
    // A figure file, or a block bitmap (a path ending in ".bmp"): stored, and
    // the field set up again; the game in progress ends.
    [[nodiscard]] virtual TResult SetFigureSource(const std::string& path) = 0;
};

// The field as the settings window sees it. The field and the write call must
// outlive it.
class TSettingsGame final : public ISettingsGame {
public:
    TSettingsGame(TStakkoPole& pole, IWriteCall& write);

    [[nodiscard]] TPoleState State() const override;
    void PlayClick() override;
    void ToggleSound() override;
    [[nodiscard]] bool IsSoundOn() const override;
    [[nodiscard]] int GetStartLevel() const override;
    void SetLevel(int level) override;
    void DrawNextFigure() override;
    [[nodiscard]] TResult SaveGame(const std::string& path) override { return Saves.SaveGame(path); }
    [[nodiscard]] TResult LoadGame(const std::string& path) override { return Saves.LoadGame(path); }
    [[nodiscard]] TResult SetFigureSource(const std::string& path) override;

private:
    TStakkoPole& Pole;
    TSavedGames Saves;
};
