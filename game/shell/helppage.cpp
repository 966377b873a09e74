#include "helppage.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>

namespace {

// "de" of "de_DE.UTF-8", "de-AT", "DE" or "de@euro"; empty for anything that
// does not start with a language code of two or three letters.
QString LanguageOf(const QString& localeName)
{
    static const QRegularExpression language(QStringLiteral("^([A-Za-z]{2,3})(?:[_.@-]|$)"));
    const QRegularExpressionMatch match = language.match(localeName);
    return match.hasMatch() ? match.captured(1).toLower() : QString();
}

} // namespace

QString HelpPageFile(const QString& folder, const QStringList& languages)
{
    const QDir dir(folder);
    for (const QString& name : languages) {
        const QString language = LanguageOf(name);
        if (language.isEmpty())
            continue;
        if (language == QLatin1String("en"))
            break;
        const QString page = dir.filePath(QStringLiteral("brikavo.%1.html").arg(language));
        if (QFileInfo(page).isFile())
            return page;
    }
    return dir.filePath(QStringLiteral("brikavo.html"));
}

QStringList UiLanguages()
{
    return QLocale().uiLanguages();
}

QUrl HelpContentsUrl(const QString& folder)
{
    QUrl page = QUrl::fromLocalFile(HelpPageFile(folder, UiLanguages()));
    page.setFragment(QStringLiteral("topic10"));
    return page;
}
