// Defaults of the archive settings: the library's file name and the password
// of each archive kind. The shell may override them from the user's settings;
// these are the only place the defaults are written down.
#pragma once

#include <QString>

// What a reader asks of the library for each archive it opens, when the
// library offers a way to ask (ours does; others may not): what one archive
// may cost, and where derived keys are kept between runs.
struct TArchiveOptions {
    // log2 of the most key-derivation rounds (the game's archives use 15,
    // the format allows 24), the most distinct key derivations, and the
    // largest archive file in bytes.
    int MaxKdfCount = 20;
    int MaxKeyDerivations = 4;
    qint64 MaxArchiveBytes = qint64 { 128 } << 20;
    // The library's key file (empty: none).
    QString KeyCacheFile;
};

struct TArchiveSettings {
    // Looked up in the program folder first, then on the system's library path.
    QString LibraryFileName = QStringLiteral("libunrar.so");
    QString SkinPassword = QStringLiteral("quobvadlemp");
    QString PicturePassword = QStringLiteral("zarmouflickteap");
    TArchiveOptions Options;
};
