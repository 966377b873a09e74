// The game in the player's language, in a real X server: the desktop's
// locale (LANG, LANGUAGE) or the options' choice decides the language of its
// windows, read back as the title of the options page; the command-line help
// speaks it too. The machine need not have the locale generated: Qt reads
// the variables itself.
#include "xsession.h"

#include <QFile>
#include <gtest/gtest.h>

#include <memory>

namespace {

bool WriteText(const QString& path, const QByteArray& text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size();
}

// The locale variables a desktop sets, as a desktop in `lang` sets them.
QProcessEnvironment Locale(const char* lang, const char* language)
{
    QProcessEnvironment env;
    env.insert(QStringLiteral("LANG"), QString::fromLatin1(lang));
    env.insert(QStringLiteral("LANGUAGE"), QString::fromLatin1(language));
    return env;
}

struct TLanguageCase {
    const char* Name;
    const char* Lang;
    const char* Language; // LANGUAGE, empty for none
    QByteArray Options; // options.cfg
    const char* OptionsTitle;
};

// The case's name in the test's output, not its bytes.
void PrintTo(const TLanguageCase& c, std::ostream* out)
{
    *out << c.Name;
}

class LanguageE2E : public testing::TestWithParam<TLanguageCase> {

protected:
    void SetUp() override
    {
        ASSERT_TRUE(X.Running()) << "no Xvfb could be started";
        ASSERT_TRUE(Folder.Ready());
    }

    TXServer X;
    TGameFolder Folder;
};

// The O key opens the options page, whose window title is the page's
// title in the chosen language.
TEST_P(LanguageE2E, TheOptionsPageSpeaksTheChosenLanguage)
{
    const TLanguageCase& c = GetParam();
    ASSERT_TRUE(WriteText(Folder.File(QStringLiteral("options.cfg")), c.Options));
    // The test's own environment may name a language: the case's variables
    // replace all of them.
    QProcessEnvironment env = Locale(c.Lang, c.Language);
    env.insert(QStringLiteral("LC_ALL"), QString());
    env.insert(QStringLiteral("LC_MESSAGES"), QString());
    TRunningGame game(X, Folder, env);
    ASSERT_TRUE(game.WaitForMainWindow()) << "the main window did not come up";
    game.Key(QStringLiteral("o"));
    const QString page = X.WaitForWindow(QString::fromUtf8(c.OptionsTitle));
    if (page.isEmpty())
        KeepShot(X.Screenshot(), QStringLiteral("language-%1-failed").arg(QString::fromLatin1(c.Name)));
    EXPECT_FALSE(page.isEmpty()) << "no window titled \"" << c.OptionsTitle << "\"";

}

INSTANTIATE_TEST_SUITE_P(Locales, LanguageE2E,
    testing::Values(TLanguageCase { "German", "de_DE.UTF-8", "de_DE:de", "", "Optionen" },
        // LANGUAGE comes before LANG, as on a desktop that lists its languages.
        TLanguageCase { "LanguageFirst", "en_US.UTF-8", "es_ES:es", "", "Opciones" },
        // A language chosen on the options page wins over the desktop's.
        TLanguageCase { "Chosen", "de_DE.UTF-8", "de_DE:de", "Language=es\r\n", "Opciones" },
        TLanguageCase { "ChosenEnglish", "de_DE.UTF-8", "de_DE:de", "Language=en\r\n", "Options" },
        // A language the game does not ship gives the English source texts.
        TLanguageCase { "Unshipped", "pt_BR.UTF-8", "", "", "Options" }),
    [](const testing::TestParamInfo<TLanguageCase>& info) { return std::string(info.param.Name); });

// The help of both programs, asked on a German desktop, is German.
TEST(LanguageHelp, CommandLineHelpFollowsTheLocale)
{
    TGameFolder folder;
    ASSERT_TRUE(folder.Ready());
    for (const char* program : { "stakko", "ScorePost" }) {
        QProcess help;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LANG"), QStringLiteral("de_DE.UTF-8"));
        env.insert(QStringLiteral("LANGUAGE"), QStringLiteral("de"));
        env.remove(QStringLiteral("LC_ALL"));
        env.remove(QStringLiteral("LC_MESSAGES"));
        env.insert(QStringLiteral("HOME"), folder.File(QStringLiteral("home")));
        help.setProcessEnvironment(env);
        help.start(folder.File(QString::fromLatin1(program)), { QStringLiteral("--help") });
        ASSERT_TRUE(help.waitForFinished(WaitLimitMs)) << program;
        const QString text = QString::fromUtf8(help.readAllStandardOutput());
        EXPECT_TRUE(text.startsWith(
            QStringLiteral("Aufruf: %1 [--help] [--version]\n").arg(QString::fromLatin1(program))))
            << text.toStdString();
        EXPECT_TRUE(
            text.contains(QStringLiteral("Optionen:\n  -h, --help     diesen Text zeigen und beenden")))
            << text.toStdString();
    }
}

} // namespace
