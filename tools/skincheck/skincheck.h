#pragma once

// The skin checker: reports every fault of a skin by name, so a skin author
// (or the build) sees all of them at once. It reads the members through a
// lookup so the same checks run on an unpacked folder and on an archive.

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace skintools {

struct TSkinReport {
    std::vector<std::string> Faults;
    [[nodiscard]] bool Ok() const { return Faults.empty(); }
};

// Returns the bytes of a member by its lower-case name, or nothing when the
// skin has no such member.
using TMemberLookup = std::function<std::optional<QByteArray>(const std::string& name)>;

[[nodiscard]] TSkinReport CheckSkin(const TMemberLookup& members);
// An unpacked skin: members under their lower-case names.
[[nodiscard]] TSkinReport CheckSkinFolder(const QString& folder);

} // namespace skintools
