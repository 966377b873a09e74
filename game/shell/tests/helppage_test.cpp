// Which help page a language gets.
#include "helppage.h"

#include "testfiles.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

TEST(HelpPageTest, TheFirstLanguageWithAPageGetsItEnglishAndAnythingElseTheEnglishPage)
{
    TScratchFolder folder;
    const QString dir = QString::fromStdString(folder.Path().string());
    for (const char* name : { "brikavo.html", "brikavo.de.html", "brikavo.fr.html" }) {
        QFile page(dir + "/" + name);
        ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    }
    // A folder, not a file, of a language's name is no page.
    ASSERT_TRUE(QDir(dir).mkdir("brikavo.es.html"));
    struct TCase {
        QStringList Languages;
        const char* Page;
    };
    const TCase cases[] = {
        { { "de_DE.UTF-8" }, "brikavo.de.html" },
        { { "de-AT" }, "brikavo.de.html" },
        { { "DE" }, "brikavo.de.html" },
        { { "de@euro" }, "brikavo.de.html" },
        { { "fr-CA", "de" }, "brikavo.fr.html" },
        // Languages without a page are passed over, English stops the search.
        { { "it_IT", "nl", "fr" }, "brikavo.fr.html" },
        { { "en-US", "de" }, "brikavo.html" },
        { { "es" }, "brikavo.html" },
        // "C" and "POSIX" name no language: the next one counts.
        { { "C" }, "brikavo.html" },
        { { "POSIX", "de" }, "brikavo.de.html" },
        { {}, "brikavo.html" },
        { { "" }, "brikavo.html" },
        // Names that are not locale names never make a path of their own.
        { { "../de" }, "brikavo.html" },
        { { "de/../../x" }, "brikavo.html" },
        { { "deutsch" }, "brikavo.html" },
    };
    for (const TCase& c : cases)
        EXPECT_EQ(HelpPageFile(dir, c.Languages).toStdString(), (dir + "/" + c.Page).toStdString())
            << c.Languages.join(',').toStdString();
}

} // namespace
