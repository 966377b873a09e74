#include "archiveadapters.h"

#include "dialogs.h"

#include <QSettings>

TArchiveSettings LoadArchiveSettings()
{
    TArchiveSettings settings;
    const QSettings user(QStringLiteral("7kq"), QStringLiteral("Brikavo"));
    settings.LibraryFileName
        = user.value(QStringLiteral("Archives/Library"), settings.LibraryFileName).toString();
    settings.SkinPassword
        = user.value(QStringLiteral("Archives/SkinPassword"), settings.SkinPassword).toString();
    settings.PicturePassword
        = user.value(QStringLiteral("Archives/PicturePassword"), settings.PicturePassword).toString();
    return settings;
}

void TArchiveErrorBox::ShowError(const QString& caption, const QString& text)
{
    Dialogs.ShowError(nullptr, caption + QStringLiteral(": ") + text);
}
