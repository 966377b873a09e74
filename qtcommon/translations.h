#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <string>

class QCoreApplication;
class QLocale;

// The languages the programs ship translations for, as the options file and
// the file names spell them ("brikavo_de.qm"). English is the source text
// and needs no file.
inline constexpr const char* ShippedLanguages[] = { "en", "de", "fr", "es" };

// The folders searched for the translation files, first match wins: the
// program folder's "translations" (a portable or build folder), then the
// installed "../share/brikavo/translations" beside it.
[[nodiscard]] QStringList TranslationFolders(const QString& programDir);

// The locale the texts follow: `choice` is a shipped language code, or
// empty (or "system") for the desktop's own languages (LANGUAGE, LC_ALL,
// LC_MESSAGES, LANG, as QLocale reads them).
[[nodiscard]] QLocale ChosenLocale(const QString& choice);

// The shipped language `locale` resolves to: the first of its user-interface
// languages that is shipped, else "en".
[[nodiscard]] QString ShippedLanguageOf(const QLocale& locale);

// Installs the game's translation and Qt's own (the standard buttons and
// file dialogs) for `locale` into `app`. English, or a language without a
// file, leaves the source texts. Returns the language installed, which also
// becomes the default QLocale: QLocale().language() tells the windows which
// language they speak (for a help page, say).
QString InstallTranslations(QCoreApplication& app, const QString& programDir, const QLocale& locale);

// The folder of the running program, known before the application object
// exists (from /proc/self/exe); empty when it cannot be read.
[[nodiscard]] QString ProgramFolder();

// Translates the English texts of the command-line help (context
// "CommandLine") for `locale`, before any application object exists; a
// text without a translation stays English.
[[nodiscard]] std::function<std::string(const std::string&)> CommandLineTranslator(
    const QString& programDir, const QLocale& locale);
