#pragma once

#include "fileio.h"
#include "polesavedgame.h"
#include "polesides.h"
#include "result.h"
#include "savedgame.h"

#include <string>
#include <string_view>

class TStakkoPole;

// The game in progress, kept in the working folder so that quitting, the end
// of the session, a crash or a power cut loses at most the falling figure.
inline constexpr std::string_view RestoreFileName = "restore.gsv";

enum class TRestoreStep { None, Restore, Discard };

struct TRestoreDecision {
    TRestoreStep Step = TRestoreStep::None;
    std::string Message; // why a file is discarded
};

// What to do at start-up with the kept game: nothing when keeping is off or
// there is no file; discard a file that does not load or that holds a game
// that had already ended; otherwise restore it.
[[nodiscard]] TRestoreDecision DecideRestore(bool keepOn, bool fileExists, const TSavedGameRead& read);

// A kept pile that could not go on: in a bottom-up game (top row filled) a
// block on the bottom row means the game ended.
[[nodiscard]] bool IsFinishedGame(const TSavedGame& game);

struct TRestoreOutcome {
    bool Restored = false;
    // A discarded file, or a problem of the restored game (its figure file
    // could not be read); empty when there is nothing to tell.
    std::string Message;
};

// Writes the game in progress to the restore file after every landing and at
// every pause, and removes the file when the game ends. Made the field's
// IGameEvents once the start-up restore is done.
class TGameKeeper final : public IGameEvents {
public:
    // path: the restore file, by bare name in the working folder, written
    // through `write`.
    TGameKeeper(TStakkoPole& pole, IWriteCall& write, IPoleOwner& owner, std::string path);

    // Off: nothing is written or removed any more.
    void SetEnabled(bool enabled) { Enabled = enabled; }
    [[nodiscard]] bool IsEnabled() const { return Enabled; }

    // At start-up, before the first game: restores the kept game paused, or
    // discards a file that cannot be restored. New files of writes that never
    // finished are removed.
    [[nodiscard]] TRestoreOutcome RestoreAtStart();

    // Writes the game now (a paused or running game); a failed write keeps
    // the previous file whole.
    [[nodiscard]] TResult Keep();
    // Removes the file; no file is no error.
    [[nodiscard]] TResult Discard();

    void FigureLanded() override;
    void StateChanged() override;

private:
    // Shows the first failure only, until a write succeeds again.
    void Report(const TResult& result);

    TStakkoPole& Pole;
    TSavedGames Saves;
    IPoleOwner& Owner;
    std::string Path;
    bool Enabled = true;
    bool Failing = false;
};
