// The shipped translations: complete, matching the sources, and loaded the
// way the programs load them.
#include "commandline.h"
#include "gamekeys.h"
#include "messagetexts.h"
#include "tips.h"
#include "translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTranslator>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

const QStringList Languages { QStringLiteral("de"), QStringLiteral("fr"), QStringLiteral("es") };

struct TMessage {
    QString Context;
    QString Source;
    QString Comment; // the disambiguation, part of the message's identity
    QString Translation;
    QString Type; // the translation's type attribute: "", "unfinished", "obsolete", "vanished"
};

// Every message of a .ts file; a file that is not well-formed fails the test.
std::vector<TMessage> ReadTs(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    QXmlStreamReader xml(&file);
    std::vector<TMessage> messages;
    QString context;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("message")) {
            TMessage message { context, {}, {}, {}, {} };
            while (xml.readNextStartElement()) {
                if (xml.name() == QLatin1String("source")) {
                    message.Source = xml.readElementText();
                } else if (xml.name() == QLatin1String("comment")) {
                    message.Comment = xml.readElementText();
                } else if (xml.name() == QLatin1String("translation")) {
                    message.Type = xml.attributes().value(QLatin1String("type")).toString();
                    message.Translation = xml.readElementText();
                } else {
                    xml.skipCurrentElement();
                }
            }
            messages.push_back(message);
        }
    }
    EXPECT_FALSE(xml.hasError()) << path.toStdString() << ": " << xml.errorString().toStdString();
    return messages;
}

QString TsFile(const QString& language)
{
    return QStringLiteral(BRIKAVO_SOURCE_DIR "/translations/brikavo_%1.ts").arg(language);
}

using TKey = std::tuple<QString, QString, QString>;

std::set<TKey> Keys(const std::vector<TMessage>& messages)
{
    std::set<TKey> keys;
    for (const TMessage& message : messages)
        keys.insert({ message.Context, message.Source, message.Comment });
    return keys;
}

std::multiset<QString> Placeholders(const QString& text)
{
    static const QRegularExpression placeholder(QStringLiteral("%(L?[0-9]+|n)"));
    std::multiset<QString> found;
    for (auto it = placeholder.globalMatch(text); it.hasNext();)
        found.insert(it.next().captured());
    return found;
}

// The accelerator marks of a menu text: "&" before a letter, "&&" being a
// plain ampersand.
int Accelerators(const QString& text)
{
    int count = 0;
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&'))
            continue;
        if (text[i + 1] == QLatin1Char('&'))
            ++i;
        else if (text[i + 1].isLetterOrNumber())
            ++count;
    }
    return count;
}

std::string Describe(const TMessage& message)
{
    return (message.Context + QStringLiteral(" | ") + message.Source).toStdString();
}

// Every message is finished and current, and keeps the placeholders and
// the accelerator mark of its source; a translation that drops "%1" would
// show the player a sentence without its number or name.
TEST(Translations, EveryMessageIsTranslatedWithItsPlaceholdersAndAccelerators)
{
    for (const QString& language : Languages) {
        const auto messages = ReadTs(TsFile(language));
        ASSERT_FALSE(messages.empty()) << language.toStdString();
        for (const TMessage& message : messages) {
            SCOPED_TRACE(language.toStdString() + ": " + Describe(message));
            EXPECT_TRUE(message.Type.isEmpty()) << "type=\"" << message.Type.toStdString() << "\"";
            EXPECT_FALSE(message.Translation.trimmed().isEmpty());
            EXPECT_EQ(Placeholders(message.Translation), Placeholders(message.Source))
                << message.Translation.toStdString();
            EXPECT_EQ(Accelerators(message.Translation), Accelerators(message.Source))
                << message.Translation.toStdString();
        }
    }
}

// The checks above see what the files hold; these cases show they catch
// what a careless translation does.
TEST(Translations, PlaceholderAndAcceleratorChecksSeeTheFaults)
{
    EXPECT_NE(Placeholders(QStringLiteral("Score: %1")), Placeholders(QStringLiteral("Punkte:")));
    EXPECT_NE(Placeholders(QStringLiteral("%1 of %2")), Placeholders(QStringLiteral("%1 von %1")));
    EXPECT_EQ(Placeholders(QStringLiteral("%1 of %2")), Placeholders(QStringLiteral("%2: %1")));
    EXPECT_EQ(Accelerators(QStringLiteral("&Options...")), 1);
    EXPECT_EQ(Accelerators(QStringLiteral("Drag && drop")), 0);
    EXPECT_EQ(Accelerators(QStringLiteral("Optionen...")), 0);
}

// lupdate run over today's sources finds exactly the messages of every .ts
// file: a new tr() without a translation, or a translation whose text left
// the sources, fails here.
TEST(Translations, TheFilesHoldExactlyTheTextsOfTheSources)
{
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const QString fresh = scratch.filePath(QStringLiteral("fresh_de.ts"));
    QProcess lupdate;
    lupdate.setProcessChannelMode(QProcess::MergedChannels);
    lupdate.start(QStringLiteral(BRIKAVO_LUPDATE),
        { QStringLiteral("-locations"), QStringLiteral("none"), QStringLiteral("-silent"),
            QStringLiteral("@" BRIKAVO_TRANSLATED_SOURCES_LIST), QStringLiteral("-ts"), fresh });
    ASSERT_TRUE(lupdate.waitForFinished(120000)) << "lupdate did not finish";
    ASSERT_EQ(lupdate.exitCode(), 0) << lupdate.readAll().toStdString();
    const auto sources = Keys(ReadTs(fresh));
    ASSERT_GT(sources.size(), 100u);
    for (const QString& language : Languages) {
        const auto shipped = Keys(ReadTs(TsFile(language)));
        for (const TKey& key : sources)
            EXPECT_TRUE(shipped.count(key))
                << language.toStdString() << " lacks "
                << (std::get<0>(key) + QStringLiteral(" | ") + std::get<1>(key)).toStdString();
        for (const TKey& key : shipped)
            EXPECT_TRUE(sources.count(key))
                << language.toStdString() << " holds a text no source has: "
                << (std::get<0>(key) + QStringLiteral(" | ") + std::get<1>(key)).toStdString();
    }
}

// The rules keep some texts the windows show (the tips, the titles of the
// actions on the keys page, the command-line help); the Qt layer marks
// copies of them for the

// translations. A text changed in the rules but not in the copy would stay
// English: each must be found in every compiled translation.
TEST(Translations, TextsTheRulesKeepAreTranslated)
{
    for (const QString& language : Languages) {
        QTranslator translator;
        ASSERT_TRUE(translator.load(
            QStringLiteral("brikavo_") + language, QStringLiteral(BRIKAVO_APPDIR "/translations")))
            << language.toStdString();
        for (const std::string& text : CommandLineTexts())
            EXPECT_FALSE(translator.translate("CommandLine", text.c_str()).isEmpty())
                << language.toStdString() << ": " << text;
        for (const TTip& tip : Tips)
            EXPECT_FALSE(translator.translate("TTips", tip.Text).isEmpty())
                << language.toStdString() << ": " << tip.Text;
        // Every key the game names with a word (the special keys sit at
        // 0x01000000 and up, as Qt numbers them; F1..F12 are not words).
        for (int key = KeyCodes::Escape; key < KeyCodes::F1; ++key) {
            if (const auto name = KeyName(key)) {
                EXPECT_FALSE(translator.translate("TKeysForm", name->c_str()).isEmpty())
                    << language.toStdString() << ": " << *name;
            }
        }

        EXPECT_FALSE(translator.translate("TKeysForm", "Space").isEmpty()) << language.toStdString();
        for (int c = 0; c < KeyCommandCount; ++c) {

            const std::string title(KeyCommandTitle(static_cast<TKeyCommand>(c)));
            EXPECT_FALSE(translator.translate("TKeysForm", title.c_str()).isEmpty())
                << language.toStdString() << ": " << title;
        }
    }
}

struct TLocaleCase {
    const char* Locale;
    const char* Shipped;
};

// The programs pick the first of the locale's languages they ship; a
// language they do not ship gives the English source texts.
TEST(Translations, TheLocaleChoosesAShippedLanguage)
{
    for (const TLocaleCase& c : { TLocaleCase { "de_DE", "de" }, TLocaleCase { "de_AT", "de" },
             TLocaleCase { "fr_CA", "fr" }, TLocaleCase { "es_MX", "es" }, TLocaleCase { "en_GB", "en" },
             TLocaleCase { "pt_BR", "en" }, TLocaleCase { "C", "en" } })
        EXPECT_EQ(ShippedLanguageOf(QLocale(QString::fromLatin1(c.Locale))).toStdString(), c.Shipped)
            << c.Locale;
    EXPECT_EQ(ShippedLanguageOf(ChosenLocale(QStringLiteral("fr"))).toStdString(), "fr");
}

// The programs' own loading: the build's program folder holds the compiled
// files, and a message of the rules is shown translated, the parts it
// fills in kept, a nested message translated too.
TEST(Translations, InstalledTranslationTranslatesMessagesOfTheRules)
{
    int argc = 1;
    char name[] = "translations_test";
    char* argv[] = { name, nullptr };
    QCoreApplication app(argc, argv);
    const std::string english = "options.cfg, line 3: More than two keys. The line is skipped.";
    EXPECT_EQ(TranslatedMessage(english).toStdString(), english);
    ASSERT_EQ(InstallTranslations(app, QStringLiteral(BRIKAVO_APPDIR), QLocale(QStringLiteral("de_DE")))
                  .toStdString(),
        "de");
    EXPECT_EQ(QLocale().language(), QLocale::German);

    EXPECT_EQ(TranslatedMessage(english),
        QStringLiteral("options.cfg, Zeile 3: Mehr als zwei Tasten. Die Zeile wird übersprungen."));
    // A path holding "%1" is filled in as it stands.
    EXPECT_EQ(TranslatedMessage(std::string("Can`t open file: /tmp/%1 and %2")),
        QStringLiteral("Datei kann nicht geöffnet werden: /tmp/%1 and %2"));
    // Lines no pattern knows stay as they are, each line on its own.
    EXPECT_EQ(TranslatedMessage(std::string("Something new.\nMore than two keys.")),
        QStringLiteral("Something new.\nMehr als zwei Tasten."));
    EXPECT_EQ(QCoreApplication::translate("TMainForm", "Do you really want to quit?"),
        QStringLiteral("Wollen Sie das Spiel wirklich beenden?"));
}

} // namespace
