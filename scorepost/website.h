#pragma once

#include <QString>

class T7KQRegistry;

// The maker's web site: where the table is posted and where the global
// best-scores page lives. The address is a per-user setting; its default is
// here and nowhere else.
inline constexpr char WebSiteSetting[] = "Web site";
inline constexpr char DefaultWebSite[] = "http://www.korvantix.example";

// The stored address without a trailing '/', or the default when none is stored.
[[nodiscard]] QString WebSiteAddress(const T7KQRegistry& registry);
// The receiving script: the site followed by "/shared/sbs.php3".
[[nodiscard]] QString UploadUrl(const QString& site);
// The global best-scores page opened after a successful upload.
[[nodiscard]] QString BestScoresUrl(const QString& site);
