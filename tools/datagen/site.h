#pragma once

#include <QString>
#include <QStringList>

namespace datagen {

// The web site's pictures and its list of downloads, into SITE_DIR: the
// crest (the title tab of the standard skin), the favicon, the block tile
// behind the pages, a preview of every skin (its main window) and of every
// picture set (its first pictures), and "downloads.txt" with one line per
// file: kind, name, archive relative to the program folder, preview relative
// to SITE_DIR, separated by tabs.
[[nodiscard]] bool WriteSite(const QString& skinStage, const QStringList& skins, const QString& pictureStage,
    const QString& siteDir);

} // namespace datagen
