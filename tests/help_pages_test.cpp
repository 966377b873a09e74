// The help page in every language the game ships: each one in the program
// folder, with the English page's skeleton (the same elements in the same
// order, the same anchors and links, so that the help menu's "#topic10" and
// every link inside a page lead somewhere) and in its own language.

#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

const QString App = BRIKAVO_APPDIR;

QString Read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Every tag in order, with only the attributes that tie a page together:
// id, href, lang and class.
QStringList Skeleton(const QString& page)
{
    static const QRegularExpression tag(QStringLiteral("<(/?[a-zA-Z0-9!]+)([^>]*)>"));
    static const QRegularExpression kept(QStringLiteral("\\b(id|href|class|rel)=\"[^\"]*\""));
    QStringList skeleton;
    for (const QRegularExpressionMatch& match : tag.globalMatch(page)) {
        QString entry = match.captured(1).toLower();
        for (const QRegularExpressionMatch& attribute : kept.globalMatch(match.captured(2)))
            entry += QLatin1Char(' ') + attribute.captured(0);
        skeleton << entry;
    }
    return skeleton;
}

QString Captured(const QString& page, const QString& pattern)
{
    return QRegularExpression(pattern).match(page).captured(1);
}

class HelpPageTest : public ::testing::TestWithParam<const char*> { };

TEST_P(HelpPageTest, HasTheEnglishPagesSkeletonInItsOwnLanguage)
{
    const QString language = GetParam();
    const QString english = Read(App + "/brikavo.html");
    const QString page = Read(App + "/brikavo." + language + ".html");
    ASSERT_FALSE(english.isEmpty());
    ASSERT_FALSE(page.isEmpty()) << "no brikavo." << qPrintable(language) << ".html in the program folder";
    EXPECT_FALSE(page.contains(QChar::ReplacementCharacter)) << "not UTF-8";

    const QStringList expected = Skeleton(english);
    const QStringList skeleton = Skeleton(page);
    for (qsizetype i = 0; i < std::min(expected.size(), skeleton.size()); ++i)
        ASSERT_EQ(skeleton[i], expected[i]) << "element " << i << " of the page";
    EXPECT_EQ(skeleton.size(), expected.size());

    EXPECT_EQ(Captured(page, "<html lang=\"([^\"]*)\""), language);
    for (const char* element : { "title", "h1 id=\"topic10\"", "h2 id=\"play\"", "h2 id=\"kept\"" }) {
        const QString pattern = QStringLiteral("<%1>([^<]*)<").arg(element);
        const QString translated = Captured(page, pattern);
        EXPECT_FALSE(translated.isEmpty()) << element;
        EXPECT_NE(translated, Captured(english, pattern)) << element << " is still English";
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, HelpPageTest, ::testing::Values("de", "fr", "es"));

TEST(HelpPageLinks, EveryLinkOfEveryPageLeadsToAnAnchorOfThatPageAndTheStyleSheetIsThere)
{
    EXPECT_TRUE(QFile::exists(App + "/brikavo-help.css"));
    for (const char* name : { "brikavo.html", "brikavo.de.html", "brikavo.fr.html", "brikavo.es.html" }) {
        const QString page = Read(App + "/" + name);
        static const QRegularExpression link(QStringLiteral("href=\"#([^\"]+)\""));
        int links = 0;
        for (const QRegularExpressionMatch& match : link.globalMatch(page)) {
            ++links;
            EXPECT_TRUE(page.contains("id=\"" + match.captured(1) + "\""))
                << name << " #" << qPrintable(match.captured(1));
        }
        EXPECT_GT(links, 10) << name;
        EXPECT_TRUE(page.contains("href=\"brikavo-help.css\"")) << name;
    }
}

} // namespace
