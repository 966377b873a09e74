// The menus as a player meets them, in a real X server: the settings menu
// opened by a click on its painted launcher, a skin changed there, the help
// menu and the about window. Screenshots of each are kept beside the test
// test's working folder in "e2e_shots" for a look.
#include "xsession.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>
#include <QUrl>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

class MenusE2E : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(X.Running()) << "no Xvfb could be started";
        ASSERT_TRUE(Folder.Ready());
        ASSERT_TRUE(Skin.Ready) << "the standard skin could not be read";
        Game = std::make_unique<TRunningGame>(X, Folder);
        ASSERT_TRUE(Game->WaitForMainWindow()) << "the main window did not come up";
        Corner = Game->Geometry().topLeft();
    }

    [[nodiscard]] QPoint OnScreen(int x, int y) const { return Corner + QPoint(x, y); }
    [[nodiscard]] const TSkinLayout& L() const { return Skin.Layout; }

    [[nodiscard]] QString FindWindow(const QString& title) const { return X.FindWindow(title); }
    [[nodiscard]] QRect WindowGeometry(const QString& window) const { return X.WindowGeometry(window); }
    [[nodiscard]] QString WaitForWindow(const QString& title) const { return X.WaitForWindow(title); }
    void Shot(const QString& name) const { KeepShot(X.Screenshot(), name); }
    void OpenSettings() { OpenSettings(L()); }
    void OpenSettings(const TSkinLayout& l)
    {
        Game->ClickAt(OnScreen(l.LaunchersX + l.SettingsX + 6, l.LaunchersY + l.SettingsY + 6));
    }
    void OpenHelp() { OpenHelp(L()); }
    void OpenHelp(const TSkinLayout& l)
    {
        Game->ClickAt(OnScreen(l.LaunchersX + l.HelpX + 6, l.LaunchersY + l.HelpY + 6));
    }
    // Checks that a window shaped by its skin lets what lies behind it show
    // through at every corner of rect outside shape (shape in rect's
    // coordinates); behind: the screen before the window opened. Returns how
    // many corners lie outside the shape.
    static int CornersShowingThrough(
        const QImage& behind, const QImage& screen, QRect rect, const QRegion& shape)
    {
        int outside = 0;
        for (const QPoint corner : { QPoint(0, 0), QPoint(rect.width() - 1, 0), QPoint(0, rect.height() - 1),
                 QPoint(rect.width() - 1, rect.height() - 1) }) {
            if (shape.contains(corner))
                continue;
            const QPoint at = rect.topLeft() + corner;
            EXPECT_EQ(screen.pixel(at), behind.pixel(at))
                << "corner " << corner.x() << "," << corner.y() << " of the window at " << rect.x() << ","
                << rect.y();
            ++outside;
        }
        return outside;
    }

    TXServer X;
    TGameFolder Folder;
    TSkinFacts Skin = ReadStandardSkin();
    std::unique_ptr<TRunningGame> Game;
    QPoint Corner;
};

TEST_F(MenusE2E, SettingsMenuOpensAtTheSkinsPlaceAndEscapeClosesIt)
{
    OpenSettings();
    const QString menu = WaitForWindow(QStringLiteral("Brikavo settings"));
    ASSERT_FALSE(menu.isEmpty()) << "the settings menu did not open";
    const QRect at = WindowGeometry(menu);
    EXPECT_EQ(at.topLeft(), OnScreen(L().SettingsMenuX, L().SettingsMenuY));
    Shot(QStringLiteral("settings"));
    Game->Key(QStringLiteral("Escape"));
    EXPECT_TRUE(X.WaitForNoWindow(QStringLiteral("Brikavo settings")));
}

TEST_F(MenusE2E, HelpMenuAndTheAboutWindow)
{
    OpenHelp();
    const QString menu = WaitForWindow(QStringLiteral("Brikavo help"));
    ASSERT_FALSE(menu.isEmpty()) << "the help menu did not open";
    EXPECT_EQ(WindowGeometry(menu).topLeft(), OnScreen(L().HelpMenuX, L().HelpMenuY));
    Shot(QStringLiteral("help"));
    // The about button stands at the ninth pair of the help block.
    const TSkinPoint about = L().HelpButtons[8];
    const QPoint aboutAt
        = WindowGeometry(menu).topLeft() + QPoint(about.X + 12, about.Y + 12); // well inside the button
    const QRect aboutArea(aboutAt - QPoint(12, 12), QSize(24, 24));
    const QImage normal = X.Screenshot().copy(aboutArea);
    Game->MoveTo(aboutAt);
    EXPECT_TRUE(WaitUntil([&] { return X.Screenshot().copy(aboutArea) != normal; }))
        << "the about button shows no hover picture";
    Shot(QStringLiteral("help_hover"));
    Game->ClickAt(aboutAt);
    const QString window = WaitForWindow(QStringLiteral("About Brikavo"));
    ASSERT_FALSE(window.isEmpty()) << "the about window did not open";
    EXPECT_TRUE(FindWindow(QStringLiteral("Brikavo help")).isEmpty());
    EXPECT_EQ(WindowGeometry(window).size(), QSize(440, 220));
    Shot(QStringLiteral("about"));
    Game->ClickAt(WindowGeometry(window).topLeft() + QPoint(20, 20));
    EXPECT_TRUE(X.WaitForNoWindow(QStringLiteral("About Brikavo")));
}

// The skin changed from the settings menu through the real file dialog: the
// main window and both menus take the new skin's shape, size and places.
TEST_F(MenusE2E, SettingsMenuChangesTheSkinAndEveryWindowTakesItsShape)
{
    const TSkinFacts aurora = ReadSkin(QStringLiteral("aurora"));
    ASSERT_TRUE(aurora.Ready) << "the second skin could not be read";
    ASSERT_NE(ShapedSize(aurora.Shape), ShapedSize(Skin.Shape))
        << "the two skins must differ to show a change";

    OpenSettings();
    const QString menu = WaitForWindow(QStringLiteral("Brikavo settings"));
    ASSERT_FALSE(menu.isEmpty()) << "the settings menu did not open";
    // "Set new SKIN" stands at the sixth pair of the settings block.
    const TSkinPoint skinButton = L().SettingsButtons[5];
    Game->ClickAt(WindowGeometry(menu).topLeft() + QPoint(skinButton.X + 8, skinButton.Y + 8));
    const QString dialog = WaitForWindow(QStringLiteral("Select a new skin. \\(\\*\\.pel\\)"));
    ASSERT_FALSE(dialog.isEmpty()) << "the skin dialog did not open";
    Shot(QStringLiteral("skin_dialog"));
    // The dialog opens in the current skin's folder with its file chosen.
    Game->Key(QStringLiteral("ctrl+a"));
    Game->Type(Folder.File(QStringLiteral("Skins/aurora.pel")));
    Game->Key(QStringLiteral("Return"));

    QRect main;
    (void)WaitUntil([&] { return (main = Game->Geometry()).size() == ShapedSize(aurora.Shape); });
    ASSERT_EQ(main.size(), ShapedSize(aurora.Shape)) << "the main window did not take the new skin's size";
    EXPECT_TRUE(X.WaitForNoWindow(QStringLiteral("Brikavo settings"))) << "the skin change closes the menu";
    const QImage changed = X.WaitForPainted(main);
    ASSERT_FALSE(changed.isNull()) << "the main window was not painted with the new skin";
    KeepShot(changed, QStringLiteral("skin_changed"));
    QImage root(1024, 768, QImage::Format_RGB32);
    root.fill(Qt::white);
    EXPECT_GT(CornersShowingThrough(root, changed, main, aurora.Shape), 0)
        << "the new skin's shape cuts no corner of the main window";
    QFile settings(Folder.File(QStringLiteral("brikavo.cfg")));
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
    EXPECT_TRUE(settings.readAll().contains(
        (Folder.File(QStringLiteral("Skins/aurora.pel")) + QStringLiteral("<=SkinFile")).toUtf8()));

    Corner = main.topLeft();
    struct TMenu {
        const char* Title;
        std::function<void()> Open;
        QPoint Place;
        const QRegion& Shape;
    };
    const TSkinLayout& l = aurora.Layout;
    for (const TMenu& menu : { TMenu { "Brikavo settings", [&] { OpenSettings(l); },
                                   { l.SettingsMenuX, l.SettingsMenuY }, aurora.SettingsShape },
             TMenu {
                 "Brikavo help", [&] { OpenHelp(l); }, { l.HelpMenuX, l.HelpMenuY }, aurora.HelpShape } }) {
        SCOPED_TRACE(menu.Title);
        const QString title = QString::fromLatin1(menu.Title);
        menu.Open();
        const QString window = WaitForWindow(title);
        ASSERT_FALSE(window.isEmpty()) << "the menu did not open from the new skin's launcher";
        const QRect at = WindowGeometry(window);
        EXPECT_EQ(at.topLeft(), OnScreen(menu.Place.x(), menu.Place.y()));
        EXPECT_EQ(at.size(), ShapedSize(menu.Shape));
        Shot(QStringLiteral("skin_changed_") + title.section(QLatin1Char(' '), 1));
        CornersShowingThrough(changed, X.Screenshot(), at, menu.Shape);
        Game->Key(QStringLiteral("Escape"));
        ASSERT_TRUE(X.WaitForNoWindow(title)) << "Escape did not close the menu";
    }
}

// On a German desktop, F1 opens the German help page at its contents; the
// game opened the English page whatever the desktop's language. The desktop's
// URL opener is a script in front of PATH that notes what it was given.
TEST(HelpLanguageE2E, F1OpensTheHelpPageOfTheDesktopsLanguage)
{
    TXServer x;
    ASSERT_TRUE(x.Running()) << "no Xvfb could be started";
    TGameFolder folder;
    ASSERT_TRUE(folder.Ready());
    const QDir app(QStringLiteral(BRIKAVO_APPDIR));
    for (const char* page : { "brikavo.html", "brikavo.de.html", "brikavo-help.css" })
        ASSERT_TRUE(QFile::link(app.filePath(page), folder.File(page))) << page;
    const QString opened = folder.File(QStringLiteral("opened.txt"));
    ASSERT_TRUE(QDir(folder.Path()).mkpath(QStringLiteral("bin")));
    QFile opener(folder.File(QStringLiteral("bin/xdg-open")));
    ASSERT_TRUE(opener.open(QIODevice::WriteOnly));
    opener.write(QStringLiteral("#!/bin/sh\necho \"$1\" >> '%1'\n").arg(opened).toUtf8());
    opener.close();
    opener.setPermissions(QFile::ReadOwner | QFile::ExeOwner);

    QProcessEnvironment german;
    for (const char* name : { "LANG", "LC_ALL", "LC_MESSAGES" })
        german.insert(QString::fromLatin1(name), QStringLiteral("de_DE.UTF-8"));
    german.insert(QStringLiteral("LANGUAGE"), QStringLiteral("de"));
    german.insert(QStringLiteral("PATH"), folder.File(QStringLiteral("bin")) + ":" + qEnvironmentVariable("PATH"));
    TRunningGame game(x, folder, german);
    ASSERT_TRUE(game.WaitForMainWindow()) << "the main window did not come up";
    game.Key(QStringLiteral("F1"));
    QFile noted(opened);
    const QDeadlineTimer deadline(20000);
    while (!noted.exists() && !deadline.hasExpired())
        QThread::msleep(50);
    ASSERT_TRUE(noted.open(QIODevice::ReadOnly)) << "F1 opened nothing";
    EXPECT_EQ(QString::fromUtf8(noted.readAll()).trimmed(),
        QUrl::fromLocalFile(folder.File(QStringLiteral("brikavo.de.html"))).toString() + "#topic10");
}

} // namespace
