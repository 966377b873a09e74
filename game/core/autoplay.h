#pragma once

// Headless play: the field wired to text output and in-memory sides, driven
// through its public operations by a simple placing strategy, with every
// landing checked against an independent model of the rules.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "random.h"
#include "stakkopole.h"
#include "textgraphic.h"

// The seven classic figures, one figure-file line each (CR LF ends).
extern const char* const ClassicFigureFile;

// Time for headless play: every reading is one second later than the last,
// so the figure picks (which reseed from whole seconds) vary from figure to
// figure as they would in a game played at a human pace.
class TSimulatedClock final : public IClock {
public:
    explicit TSimulatedClock(std::int64_t start)
        : Next(start)
    {
    }
    [[nodiscard]] std::int64_t SecondsSinceEpoch() const override { return Next++; }

private:
    mutable std::int64_t Next;
};

// Keeps the score and level the field shows and the errors it reports.
class THeadlessOwner final : public IPoleOwner {
public:
    void ShowScore(int score, int level) override;
    void RefreshButtons() override { }
    void ClearDropActive() override { }
    void ClearPausedByDeactivate() override { }
    void ShowSendResultsButton(bool) override { }
    void ShowError(const std::string& message) override { Errors.push_back(message); }

    int Score = 0;
    int Level = 0;
    std::vector<std::string> Errors;
};

// Ten best scores kept in memory, highest first.
class TMemoryRecords final : public IRecordsTable {
public:
    [[nodiscard]] bool IsNewRecord(int score) const override;
    [[nodiscard]] TResult Insert(int score, const std::string& name) override;
    [[nodiscard]] std::vector<std::string> GetLines() const override;

private:
    std::vector<std::pair<int, std::string>> Entries;
};

// The record holder's name of a run without a window.
class TFixedNameDialog final : public INewRecordDialog {
public:
    explicit TFixedNameDialog(std::string name)
        : Name(std::move(name))
    {
    }
    [[nodiscard]] std::string AskName(int) override { return Name; }

private:
    std::string Name;
};

// Counts the picture changes of a run without pictures.
class TPictureCounter final : public IPictureSets {
public:
    std::string PickPicture() override
    {
        ++Changes;
        return {};
    }
    int Changes = 0;
};

// Counts the sounds of a run without sound output.
class TSoundCounter final : public ISoundOutput {
public:
    void PlayWave(const std::string&) override { ++Played; }
    long Played = 0;
};

// Headless play drives Tick itself: the fall timer has no user-interface
// thread to reach, and its ticks are dropped.
class TDroppingUiQueue final : public IUiThreadQueue {
public:
    void Post(std::function<void()>) override { }
};

// The field just before a fall step. Check compares the landing that step made
// with an independent model of the rules: the grid after placing and removing
// full rows, the score, EdgeRow and the empty rows beyond it, the end of the
// game, the drawn pile, and the fall interval and level (for a game left at
// its start level).
class TLandingCheck {
public:
    explicit TLandingCheck(const TStakkoPole& pole);
    // What broke, or an empty text; rowsRemoved receives the rows the model removed.
    [[nodiscard]] std::string Check(
        const TStakkoPole& pole, const TTextGraphic& view, int& rowsRemoved) const;

private:
    std::vector<std::uint8_t> Grid;
    TFigura Figure;
    int X = 0;
    int Y = 0;
    int Score = 0;
    int EdgeRow = 0;
};

struct TAutoplayOptions {
    std::string FigureFile; // path of a figure file
    std::string AppDir; // program folder for the field's default paths
    bool BottomUp = false;
    long Figures = 1000; // stop after this many landings
    int Games = 0; // and after this many finished games (0: no limit)
    std::int64_t StartSecond = 1700000000;
    // Called after every landing with the field and its text view.
    std::function<void(const TStakkoPole&, const TTextGraphic&)> AfterLanding;
};

struct TAutoplayReport {
    long Figures = 0;
    int Games = 0; // finished games
    long Rows = 0;
    int BestScore = 0;
    std::string Failure; // the first broken rule, empty when none
    [[nodiscard]] bool Ok() const { return Failure.empty(); }
};

[[nodiscard]] TAutoplayReport Autoplay(const TAutoplayOptions& options);
