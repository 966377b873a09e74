// The help menu's painted buttons and the commands behind them, offscreen.
#include "hlpmenuf.h"

#include "casename.h"
#include "menufixtures.h"
#include "menusurface.h"
#include "regionfile.h"
#include "testfiles.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QSettings>

#include <gtest/gtest.h>

namespace {

// Keeps the addresses as text in the order they were opened, so that a test can compare the whole
// list and no browser starts.
class TRecordingUrls final : public IUrlOpener {
public:
    void OpenUrl(const QUrl& url) override { Opened << url.toString(); }
    QStringList Opened;
};

// Collects the error texts and drops their position; an empty list shows that the skin's files
// raised no complaint.
class TNoMessages final : public ISkinMessages {
public:
    void ShowError(const QString& text, const QPoint&) override { Texts << text; }
    QStringList Texts;
};

// Mask 4 x 2: blue, red, lime, green / aqua, yellow, teal, fuchsia for
// buttons 1 to 8; help pairs in the skin's order.
class HelpMenuTest : public ::testing::Test {
protected:
    HelpMenuTest()
    {
        const std::vector<TColorRef> colours = { MakeColorRef(0, 0, 255), MakeColorRef(255, 0, 0),
            MakeColorRef(0, 255, 0), MakeColorRef(0, 128, 0), MakeColorRef(0, 255, 255),
            MakeColorRef(255, 255, 0), MakeColorRef(0, 128, 128), MakeColorRef(255, 0, 255) };
        Container.HelpMaskImage = MenuMask(colours, 4);
        // Ordered by button number, so button n paints from clips[n - 1] and answers to colours[n
        // - 1] of the mask.
        TPicClip* clips[] = { &Container.HelpContents, &Container.HelpBestScores, &Container.HelpHomePage,
            &Container.HelpNewSkins, &Container.HelpAbout, &Container.HelpClose, &Container.HelpNewPictures,
            &Container.HelpNewFigures };
        // Pair numbers count from 1, hence the second - 1 below. Button 3 has pair 5, so
        // HelpButtons[4] becomes its mask pixel (2, 0); button 5 has pair 9, so HelpButtons[8]
        // becomes (0, 1). Pairs 2 and 3 belong to no button here and keep the layout's defaults.
        const int pairOfButton[] = { 1, 4, 5, 6, 9, 10, 7, 8 };
        for (int n = 1; n <= 8; ++n) {
            FillMenuStrip(*clips[n - 1], n);
            Layout.HelpButtons[static_cast<std::size_t>(pairOfButton[n - 1] - 1)]
                = { PixelOf(n).x(), PixelOf(n).y() };
        }
    }
    // The mask is filled row by row, four pixels to a row: button 6 is at (5 % 4, 5 / 4) = (1, 1).
    static QPoint PixelOf(int n) { return QPoint((n - 1) % 4, (n - 1) / 4); }
    // Builds and shows the menu at the first call, so a test can still put files into the folder
    // before it. Later calls return the same menu, even after it has closed.
    THelpMenuForm& Menu()
    {
        if (!Menu_) {
            Menu_ = std::make_unique<THelpMenuForm>(
                Commands, Container, Layout, Messages, QString::fromStdString(Folder.Path().string()));
            Menu_->show();
        }
        return *Menu_;
    }
    // The events go straight to the surface, so a click works on a menu that is already hidden.
    // The release outside the window must not cancel the command, nor leave the button pressed.
    void Click(int n)
    {
        TMenuSurface& surface = Menu().Surface();
        const QPointF at = PixelOf(n);
        QMouseEvent press(QEvent::MouseButtonPress, at, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&surface, &press);
        // Released far outside the window.
        const QPointF away(500, 500);
        QMouseEvent release(
            QEvent::MouseButtonRelease, away, away, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&surface, &release);
    }

    TScratchFolder Folder;
    TContainerForm Container;
    TSkinLayout Layout;
    TNoMessages Messages;
    TRecordingUrls Urls;
    int Clicks = 0;
    int AboutShown = 0;
    // Needs Folder and Urls built before it, so it stays below them. The two callbacks count the
    // clicks and the requests for the About window.
    THelpCommands Commands { Urls, TWebSettings { "http://site.test", "help@site.test" },
        QString::fromStdString(Folder.Path().string()), [this] { ++Clicks; }, [this] { ++AboutShown; } };
    // Declared last and so destroyed first, while the commands, container, layout and messages it
    // was given still exist.
    std::unique_ptr<THelpMenuForm> Menu_;
};

struct THelpCase {
    int Button;
    const char* Hint;
    const char* Url; // nullptr: none opened; "help": the help page
    int About;
};

// Adds the parameter to the fixture by a second base, so that the plain TEST_F tests can go on
// using HelpMenuTest without one.
class HelpButtons : public HelpMenuTest, public ::testing::WithParamInterface<THelpCase> { };

TEST_P(HelpButtons, HintHighlightCommandAndTheMenuCloses)
{
    const THelpCase& c = GetParam();
    THelpMenuForm& menu = Menu();
    THelpBtnGrph& set = *menu.Buttons();
    // The help set takes no field state: its buttons work in every one.
    set.MouseMove(PixelOf(c.Button).x(), PixelOf(c.Button).y());
    EXPECT_EQ(menu.Surface().toolTip(), QString::fromUtf8(c.Hint));
    EXPECT_TRUE(set.Button(c.Button).Highlighted);
    Click(c.Button);
    // A null Url gives a null QString here, which does no harm: the comparison below asks c.Url
    // itself whether an address is expected.
    QString expected = QString::fromUtf8(c.Url);
    // The scratch folder's path is known only at run time, so the table holds a marker and the
    // address is put together here.
    if (expected == "help")
        expected = QUrl::fromLocalFile(QString::fromStdString((Folder.Path() / "brikavo.html").string()))
                       .toString()
            + "#topic10";
    EXPECT_EQ(Urls.Opened, c.Url ? QStringList { expected } : QStringList {});
    EXPECT_EQ(AboutShown, c.About);
    // Each button counts exactly one click, Close included, though it runs no other command.
    EXPECT_EQ(Clicks, 1);
    EXPECT_FALSE(menu.isVisible());
    EXPECT_EQ(set.PressedIndex, 0);
}

// Addresses are compared as whole strings, so the closing slash that sets button 8 apart from
// button 3 counts.
const THelpCase HelpCases[] = {
    { 1, "Help Contents", "help", 0 },
    { 2, "Go to Internet BEST SCORES page", "http://site.test/brikavo/index.phtml?page=bestscores", 0 },
    { 3, "Korvantix Page", "http://site.test/brikavo", 0 },
    { 4, "Get new skins", "http://site.test/brikavo/index.phtml?page=filelist&ft=5", 0 },
    { 5, "About this game...", nullptr, 1 },
    { 6, "Close", nullptr, 0 },
    { 7, "Get new sets of background pictures", "http://site.test/brikavo/index.phtml?page=filelist&ft=33",
        0 },
    { 8, "Get new figures", "http://site.test/brikavo/", 0 },
};

INSTANTIATE_TEST_SUITE_P(Buttons, HelpButtons, ::testing::ValuesIn(HelpCases),
    CaseNamedBy([](const THelpCase& c) { return c.Hint; }));

TEST_F(HelpMenuTest, ContentsOpenTheHelpPageAtTopic10)
{
    // The folder holds no page at all here; the English page's address is opened all the same.
    Click(1);
    ASSERT_EQ(Urls.Opened.size(), 1);
    const QUrl page(Urls.Opened[0]);
    EXPECT_TRUE(page.isLocalFile());
    EXPECT_TRUE(page.toLocalFile().endsWith("/brikavo.html"));
    EXPECT_EQ(page.fragment(), "topic10");
}

// The page follows the language the game's texts are in: a German game
// opened the English page.
TEST_F(HelpMenuTest, ContentsOpenThePageOfTheGamesLanguage)
{
    // An empty file will do, since the choice goes by the page's name and not its contents.
    QFile german(QString::fromStdString((Folder.Path() / "brikavo.de.html").string()));
    ASSERT_TRUE(german.open(QIODevice::WriteOnly));
    german.close();
    // Takes a copy of the default locale now in force. The default belongs to the whole process,
    // so it is put back before the first check on the results; a failing ASSERT there would
    // otherwise leave French to the tests that follow.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Austria));
    Click(1);
    // The same menu serves both clicks, so the language has to be looked up at each click and not
    // once when the menu is built.
    QLocale::setDefault(QLocale(QLocale::French));
    Click(1);
    QLocale::setDefault(before);
    ASSERT_EQ(Urls.Opened.size(), 2);
    EXPECT_TRUE(QUrl(Urls.Opened[0]).toLocalFile().endsWith("/brikavo.de.html"))
        << Urls.Opened[0].toStdString();
    EXPECT_EQ(QUrl(Urls.Opened[0]).fragment(), "topic10");
    EXPECT_TRUE(QUrl(Urls.Opened[1]).toLocalFile().endsWith("/brikavo.html"))
        << "no French page in the folder";
}

TEST_F(HelpMenuTest, EscapeClosesWithTheClickAndRunsNothingElse)
{
    THelpMenuForm& menu = Menu();
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Sent to the form and not to its surface, as the form handles the key. It counts one click,
    // just as the Close button does.
    QApplication::sendEvent(&menu, &escape);
    EXPECT_FALSE(menu.isVisible());
    EXPECT_EQ(Clicks, 1);
    EXPECT_TRUE(Urls.Opened.isEmpty());
    EXPECT_EQ(AboutShown, 0);
}

TEST_F(HelpMenuTest, TheAboutWindowsLinksWorkBeforeTheMenuExists)
{
    // Menu() is not called, so Menu_ is still null: the commands need no window, and each of the
    // three counts its own click.
    Commands.OpenHomePage();
    Commands.OpenSkinsPage();
    Commands.MailToSupport();
    EXPECT_EQ(Urls.Opened,
        (QStringList { "http://site.test/brikavo", "http://site.test/brikavo/index.phtml?page=filelist&ft=5",
            "mailto:help@site.test" }));
    EXPECT_EQ(Clicks, 3);
}

TEST_F(HelpMenuTest, AColourOfNoButtonClearsTheHintAndTheHighlight)
{
    THelpBtnGrph& set = *Menu().Buttons();
    // Highlights button 1 first, so that there is a hint and a highlight to clear. The point (9,
    // 9) lies outside the 4 x 2 mask.
    set.MouseMove(0, 0);
    set.MouseMove(9, 9);
    EXPECT_EQ(Menu().Surface().toolTip(), QString());
    EXPECT_FALSE(set.AnyHighlighted);
}

TEST_F(HelpMenuTest, TheWebSiteIsASettingWithADefault)
{
    QSettings settings(QString::fromStdString(Folder.File("brikavo.ini")), QSettings::IniFormat);
    EXPECT_EQ(ReadWebSettings(settings).Site, "http://www.korvantix.example");
    settings.setValue("Web site", "https://example.org/");
    settings.setValue("Support mail", "me@example.org");
    // The closing slash is cut off, because the page addresses add "/brikavo" to the site and
    // would otherwise hold two slashes.
    EXPECT_EQ(ReadWebSettings(settings).Site, "https://example.org");
    EXPECT_EQ(ReadWebSettings(settings).SupportMail, "me@example.org");
}

TEST_F(HelpMenuTest, TheMenuTakesTheSkinsShape)
{
    const QRegion shape = QRegion(0, 0, 70, 100);
    // Has to be written before the first Menu() call, which builds the form with this folder. The
    // unnamed stream closes at the end of the statement, so the file is complete by then.
    std::ofstream(Folder.File("backgrnh.msk"), std::ios::binary) << FormatRegionFile(shape).toStdString();
    EXPECT_EQ(Menu().size(), QSize(70, 100));
    EXPECT_TRUE(Messages.Texts.isEmpty());
}

} // namespace
