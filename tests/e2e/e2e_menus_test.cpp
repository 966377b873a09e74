// The menus as a player meets them, in a real X server: the settings menu
// opened by a click on its painted launcher, a skin changed there, the help
// menu and the about window. Screenshots of each are kept beside the test
// test's working folder in "e2e_shots" for a look.
#include "xsession.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QThread>
#include <gtest/gtest.h>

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
        QDir::current().mkpath(QStringLiteral("e2e_shots"));
    }

    [[nodiscard]] QPoint OnScreen(int x, int y) const { return Corner + QPoint(x, y); }
    [[nodiscard]] const TSkinLayout& L() const { return Skin.Layout; }
    static void Pause(int ms) { QThread::msleep(static_cast<unsigned long>(ms)); }

    // The visible window of that title, or the empty text.
    [[nodiscard]] QString FindWindow(const QString& title) const
    {
        return X
            .Run(QStringLiteral("xdotool"),
                { QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                    QStringLiteral("^%1$").arg(title) })
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts)
            .value(0);
    }
    [[nodiscard]] QRect WindowGeometry(const QString& window) const { return X.WindowGeometry(window); }
    [[nodiscard]] QString WaitForWindow(const QString& title) const
    {
        for (int i = 0; i < 50; ++i) {
            const QString window = FindWindow(title);
            if (!window.isEmpty()) {
                Pause(600);
                return window;
            }
            Pause(100);
        }
        return {};
    }
    void Shot(const QString& name) const
    {
        X.Screenshot().save(QDir::current().filePath(QStringLiteral("e2e_shots/%1.png").arg(name)));
    }
    void OpenSettings()
    {
        Game->ClickAt(OnScreen(L().LaunchersX + L().SettingsX + 6, L().LaunchersY + L().SettingsY + 6));
    }
    void OpenHelp()
    {
        Game->ClickAt(OnScreen(L().LaunchersX + L().HelpX + 6, L().LaunchersY + L().HelpY + 6));
    }

    TXServer X;
    TGameFolder Folder;
    TStandardSkin Skin = ReadStandardSkin();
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
    Pause(500);
    EXPECT_TRUE(FindWindow(QStringLiteral("Brikavo settings")).isEmpty());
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
    X.Run(QStringLiteral("xdotool"),
        { QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(aboutAt.x()),
            QString::number(aboutAt.y()) });
    Pause(300);
    Shot(QStringLiteral("help_hover"));
    Game->ClickAt(aboutAt);
    Pause(300);
    Shot(QStringLiteral("help_after_about_click"));
    const QString window = WaitForWindow(QStringLiteral("About Brikavo"));
    ASSERT_FALSE(window.isEmpty()) << "the about window did not open";
    EXPECT_TRUE(FindWindow(QStringLiteral("Brikavo help")).isEmpty());
    EXPECT_EQ(WindowGeometry(window).size(), QSize(440, 220));
    Shot(QStringLiteral("about"));
    Game->ClickAt(WindowGeometry(window).topLeft() + QPoint(20, 20));
    Pause(500);
    EXPECT_TRUE(FindWindow(QStringLiteral("About Brikavo")).isEmpty());
}

} // namespace
