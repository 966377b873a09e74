/*
 * Overlays the user's stored settings on the built-in archive defaults, and passes archive errors
 * on to the game's dialogs.
 */
#include "archiveadapters.h"

#include "appfolders.h"
#include "gamedialogs.h"

#include <QSettings>

TArchiveSettings LoadArchiveSettings()
{
    TArchiveSettings settings;
    const QSettings user(QStringLiteral("7kq"), QStringLiteral("Brikavo"));
    // The default applies only when the key is absent; a stored empty text replaces it.
    settings.LibraryFileName
        = user.value(QStringLiteral("Archives/Library"), settings.LibraryFileName).toString();
    settings.SkinPassword
        = user.value(QStringLiteral("Archives/SkinPassword"), settings.SkinPassword).toString();
    settings.PicturePassword
        = user.value(QStringLiteral("Archives/PicturePassword"), settings.PicturePassword).toString();
    // A missing, non-numeric or out-of-range value gives the default and is not clamped: with the
    // range 0 to 24, a stored 25 counts as no setting. The bounds also keep the casts to int below
    // lossless.
    const auto number = [&user](const char* key, qint64 fallback, qint64 low, qint64 high) {
        bool ok = false;
        const qint64 value = user.value(QLatin1String(key)).toLongLong(&ok);
        return ok && value >= low && value <= high ? value : fallback;
    };
    TArchiveOptions& options = settings.Options;
    options.MaxKdfCount = static_cast<int>(number("Archives/MaxKdfCount", options.MaxKdfCount, 0, 24));
    options.MaxKeyDerivations
        = static_cast<int>(number("Archives/MaxKeyDerivations", options.MaxKeyDerivations, 1, 1024));
    options.MaxArchiveBytes
        = number("Archives/MaxArchiveBytes", options.MaxArchiveBytes, 1, qint64 { 1 } << 40);
    // Keys derived in one run spare the next run their derivation.
    if (const std::string cache = UserCacheFolder(TPosixFolderSystem::Instance()); !cache.empty())
        options.KeyCacheFile = QString::fromStdString(cache + "/archivekeys");
    return settings;
}

void TArchiveErrorBox::ShowError(const QString& caption, const QString& text)
{
    // The dialog interface takes no caption, so it is put in front of the text; there is no parent
    // window to attach to.
    Dialogs.ShowError(nullptr, caption + QStringLiteral(": ") + text);
}
