#pragma once

#include "fileio.h"
#include "result.h"

#include <string>

class TStakkoPole;

// Whether a saved pile carries the kinds of its blocks.
enum class TPileKinds { Omit, Keep };

// Saving the pile of a paused game to a file and loading it back into the
// field. Holds nothing of its own: the field and the write call must outlive
// it.
class TSavedGames {
public:
    TSavedGames(TStakkoPole& pole, IWriteCall& write);

    // Writes the pile, score, level and the names of the sound folder and
    // figure file; the game itself is not changed.
    // With TPileKinds::Keep the kinds of the landed blocks are written too
    // (the kept game), so that a restore shows their marks again; a saved
    // game keeps the format other builds read.
    [[nodiscard]] TResult SaveGame(const std::string& path, TPileKinds kinds = TPileKinds::Omit);
    // Checks the whole file first: a bad one changes nothing. Otherwise the
    // game's fall direction, sound folder and figure file become the settings
    // (and are written), the loaded pile replaces the game in progress and
    // the field is paused. A figure file that cannot be read after loading is
    // reported; the figures in use stay.
    [[nodiscard]] TResult LoadGame(const std::string& path);

private:
    TStakkoPole& Pole;
    IWriteCall& FileWrite;
};
