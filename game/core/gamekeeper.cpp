/*
 * Keeps one saved game file in step with the running pole and settles at start-up what becomes of
 * a file left there. RestoreAtStart reads the file, lets DecideRestore choose, then discards the
 * file or loads it through Saves. After that, landings and state changes write or remove it, and
 * their results pass through Report, whose Failing flag limits the owner to one message per run of
 * failures.
 */
#include "gamekeeper.h"

#include "fileio.h"
#include "stakkopole.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

TRestoreDecision DecideRestore(bool keepOn, bool fileExists, const TSavedGameRead& read)
{
    if (!keepOn || !fileExists)
        return {};
    if (!read.Result.Ok())
        return { TRestoreStep::Discard,
            "The game kept from the last run cannot be restored and was discarded:\n"
                + read.Result.Message() };
    if (IsFinishedGame(read.Game))
        return { TRestoreStep::Discard,
            "The game kept from the last run had already ended and was discarded." };
    return { TRestoreStep::Restore, {} };
}

bool IsFinishedGame(const TSavedGame& game)
{
    if (!game.IsBottomUp())
        return false;
    for (int c = 0; c < TSavedGame::Columns; ++c)
        if (game.Cells[c][TSavedGame::Rows - 1] != 0)
            return true;
    return false;
}

namespace {

// A write that a crash or a power cut stopped leaves its new file beside the
// kept one ("restore.gsv.new-<pid>-<n>"). Only those of writers that are gone
// go: another running game may be writing its own right now.
void RemoveUnfinishedWrites(const std::string& path)
{
    const std::filesystem::path kept(path);
    // A bare file name has an empty parent path, so the current folder is named explicitly.
    const auto folder = kept.has_parent_path() ? kept.parent_path() : std::filesystem::path(".");
    (void)RemoveStaleNewFiles(folder.string(), kept.filename().string());
}

} // namespace

TGameKeeper::TGameKeeper(TStakkoPole& pole, IWriteCall& write, IPoleOwner& owner, std::string path)
    : Pole(pole)
    , Saves(pole, write)
    , Owner(owner)
    , Path(std::move(path))
{
}

TRestoreOutcome TGameKeeper::RestoreAtStart()
{
    if (Enabled)
        RemoveUnfinishedWrites(Path);
    // With an error_code, a check that fails counts as no file instead of throwing.
    std::error_code error;
    const bool exists = std::filesystem::exists(Path, error);
    // The empty value is never examined, because DecideRestore returns first in both of these
    // cases.
    const auto read = exists && Enabled ? ReadSavedGameFile(Path) : TSavedGameRead {};
    const auto decision = DecideRestore(Enabled, exists, read);
    switch (decision.Step) {
    case TRestoreStep::None:
        return {};
    case TRestoreStep::Discard: {
        const auto removed = Discard();
        return { false, removed.Ok() ? decision.Message : decision.Message + "\n" + removed.Message() };
    }
    case TRestoreStep::Restore:
        break;
    }
    const auto loaded = Saves.LoadGame(Path);
    // Restored follows the pole's state, not the load result, so a restored game can still bring a
    // message.
    return { Pole.GetState() == psPaused, loaded.Ok() ? std::string() : loaded.Message() };
}

TResult TGameKeeper::Keep()
{
    return Saves.SaveGame(Path, TPileKinds::Keep);
}

TResult TGameKeeper::Discard()
{
    if (std::remove(Path.c_str()) == 0 || errno == ENOENT)
        return TResult::Success();
    return TResult::Failure("The kept game \"" + Path + "\" cannot be removed: " + std::strerror(errno));
}

void TGameKeeper::FigureLanded()
{
    if (Enabled && Pole.GetState() == psPlaying)
        Report(Keep());
}

void TGameKeeper::StateChanged()
{
    if (!Enabled)
        return;
    // Going back to play writes nothing here; the next landing does.
    if (Pole.GetState() == psPaused)
        Report(Keep());
    else if (Pole.GetState() == psStopped)
        Report(Discard());
}

void TGameKeeper::Report(const TResult& result)
{
    // A success, be it a write or a removal, rearms the message: fail, fail, succeed, fail shows
    // two errors.
    if (result.Ok()) {
        Failing = false;
        return;
    }
    if (!Failing)
        Owner.ShowError(result.Message() + "\nThe game in progress is not kept until this is mended.");
    Failing = true;
}
