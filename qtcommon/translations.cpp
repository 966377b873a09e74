/*
 * Picks the language of the texts and loads its translation files. A choice becomes a locale, the
 * locale a shipped language, and the language a file name looked up in the translation folders.
 * InstallTranslations then serves a running application, while CommandLineTranslator does the same
 * lookup without one; both fall back to the English source texts.
 */
#include "translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <filesystem>
#include <memory>

namespace {

// The help's own texts, as the command line of both programs writes them.
[[maybe_unused]] constexpr const char* CommandLineTexts[] = {
    QT_TRANSLATE_NOOP("CommandLine", "Usage: %1 [--help] [--version]"),
    QT_TRANSLATE_NOOP("CommandLine",
        "Options:\n"
        "  -h, --help     show this text and exit\n"
        "      --version  show the version and exit"),
    QT_TRANSLATE_NOOP("CommandLine",
        "Files:\n"
        "  A program folder that can be written and holds the game's data (such as\n"
        "  the build's bin folder) keeps the settings, best scores and saved games.\n"
        "  Otherwise, as for an installed game, they go to $XDG_DATA_HOME/brikavo\n"
        "  (default ~/.local/share/brikavo), made on the first run; the game's data\n"
        "  is read from there first, then from the program folder or\n"
        "  ../share/brikavo beside it."),
};

// The game's translation for `language` from the first folder that has it.
bool LoadOwn(QTranslator& translator, const QString& programDir, const QString& language)
{
    for (const QString& folder : TranslationFolders(programDir))
        if (translator.load(QStringLiteral("brikavo_") + language, folder))
            return true;
    return false;
}

} // namespace

QStringList TranslationFolders(const QString& programDir)
{
    const QDir dir(programDir);
    // For "/opt/brikavo/bin" these are "/opt/brikavo/bin/translations" and
    // "/opt/brikavo/share/brikavo/translations".
    return { dir.filePath(QStringLiteral("translations")),
        QDir::cleanPath(dir.filePath(QStringLiteral("../share/brikavo/translations"))) };
}

QLocale ChosenLocale(const QString& choice)
{
    if (choice.isEmpty() || choice == QLatin1String("system"))
        return QLocale::system();
    return QLocale(choice);
}

QString ShippedLanguageOf(const QLocale& locale)
{
    // The user's order decides, not the order of ShippedLanguages: "pt-BR" then "de-AT" gives
    // "de", and an English entry ahead of a German one gives "en".
    for (const QString& wanted : locale.uiLanguages()) {
        // "de-DE", "de_AT" or "de": the language is the part before the first separator.
        const QString language = wanted.section(QLatin1Char('-'), 0, 0).section(QLatin1Char('_'), 0, 0);
        for (const char* shipped : ShippedLanguages)
            if (language.compare(QLatin1String(shipped), Qt::CaseInsensitive) == 0)
                return QLatin1String(shipped);
    }
    return QStringLiteral("en");
}

QString InstallTranslations(QCoreApplication& app, const QString& programDir, const QLocale& locale)
{
    const QString language = ShippedLanguageOf(locale);
    auto* own = new QTranslator(&app);
    // English is tested first, so no file is looked for.
    if (language == QLatin1String("en") || !LoadOwn(*own, programDir, language)) {
        delete own;
        // The default locale follows the texts actually shown, even when the user's locale is
        // another.
        QLocale::setDefault(QLocale(QLocale::English));
        return QStringLiteral("en");
    }
    QLocale::setDefault(QLocale(language));
    app.installTranslator(own);
    auto* qt = new QTranslator(&app);
    // Qt's own file is optional: without it the game's texts are still translated, and the
    // language returned is the same.
    if (qt->load(QStringLiteral("qtbase_") + language, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(qt);
    else
        delete qt;
    return language;
}

QString ProgramFolder()
{
    std::error_code error;
    // The error_code overload reports a failure instead of throwing; it becomes the empty string
    // below.
    const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? QString() : QString::fromStdString(program.parent_path().string());
}

std::function<std::string(const std::string&)> CommandLineTranslator(
    const QString& programDir, const QLocale& locale)
{
    // Shared, because std::function needs a callable it can copy; the translator lives as long as
    // the last copy of the returned function.
    auto translator = std::make_shared<QTranslator>();
    const QString language = ShippedLanguageOf(locale);
    if (language == QLatin1String("en") || !LoadOwn(*translator, programDir, language))
        return {};
    return [translator](const std::string& english) {
        // Asks the translator directly, so nothing has to be installed in an application. An
        // unknown text comes back empty and is replaced by the English.
        const QString text = translator->translate("CommandLine", english.c_str());
        return text.isEmpty() ? english : text.toStdString();
    };
}
