#pragma once

// Unpacks a skin archive with the game's own archive reader (archivereader.h,
// the library loaded at run time as the game loads it), so the checker sees a
// skin exactly as the game would: the members the game asks for, matched by
// their upper-case stored names and written under lower-case ones.

#include <QString>

#include <optional>
#include <string>
#include <vector>

namespace skintools {

// Extracts the skin's members into `folder`, and nothing else; the stored
// names of the archive's other members go to `unexpected`. Returns an error
// message when the library cannot be loaded, the archive cannot be opened or
// not one member could be unpacked (a wrong password, a damaged archive);
// nothing otherwise. A member that is missing shows in the check of the
// folder.
[[nodiscard]] std::optional<std::string> ExtractSkinArchive(const QString& programDir, const QString& library,
    const QString& archive, const std::string& password, const QString& folder,
    std::vector<std::string>& unexpected);

} // namespace skintools
