// Defaults of the archive settings: the library's file name and the password
// of each archive kind. The shell may override them from the user's settings;
// these are the only place the defaults are written down.
#pragma once

#include <QString>

struct TArchiveSettings {
    // Looked up in the program folder first, then on the system's library path.
    QString LibraryFileName = QStringLiteral("libunrar.so");
    QString SkinPassword = QStringLiteral("quobvadlemp");
    QString PicturePassword = QStringLiteral("zarmouflickteap");
};
