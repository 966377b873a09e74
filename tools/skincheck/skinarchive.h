#pragma once

// Unpacks an archive with the game's own archive library (libunrar.so, loaded
// at run time like the game loads it), so the checker sees a skin exactly as
// the game would.

#include <QString>

#include <optional>
#include <string>

namespace skintools {

// Extracts every member of `archive` into `folder`. Returns an error message,
// or nothing on success. A member that fails to extract is an error too.
[[nodiscard]] std::optional<std::string> ExtractArchive(
    const QString& library, const QString& archive, const std::string& password, const QString& folder);

} // namespace skintools
