#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

// The help page comes in the languages of the game's texts: "brikavo.html"
// (English) and "brikavo.LANG.html" beside it ("brikavo.de.html").

// The help page in `folder` for the first of `languages` that has one; a
// language is given as a locale name ("de_DE.UTF-8", "fr-CA", "es", "C") and
// only its language part counts. English, names that are not locale names
// and languages without a page of their own all lead to "brikavo.html".
[[nodiscard]] QString HelpPageFile(const QString& folder, const QStringList& languages);

// The languages the game's texts are shown in, the most wanted first: those
// of the application's locale (QLocale::setDefault), else the desktop's
// (LANGUAGE, LC_ALL, LC_MESSAGES, LANG).
[[nodiscard]] QStringList UiLanguages();

// The help page of `folder` in the game's language, at its contents.
[[nodiscard]] QUrl HelpContentsUrl(const QString& folder);
