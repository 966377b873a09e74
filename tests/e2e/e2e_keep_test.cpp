// The game in progress survives the end of the program, however it ends
// (SIGKILL, SIGTERM, a write cut short), and the keys page changes what the
// keys do; all on the real program in a real X server.
#include "xsession.h"

#include "gamekeys.h"
#include "savedgame.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <memory>

namespace {

constexpr int Block = 17;

// Waits up to `timeoutMs` for a condition, looking every 100 ms.
bool WaitFor(const std::function<bool()>& holds, int timeoutMs = 20000)
{
    QElapsedTimer waited;
    waited.start();
    while (!holds()) {
        if (waited.elapsed() > timeoutMs)
            return false;
        Pause(100);
    }
    return true;
}

class KeepE2E : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(X.Running()) << "no Xvfb could be started";
        ASSERT_TRUE(Folder.Ready());
        ASSERT_TRUE(Skin.Ready) << "the standard skin could not be read";
        StartProgram();
    }

    void StartProgram()
    {
        Game = std::make_unique<TRunningGame>(X, Folder);
        ASSERT_TRUE(Game->WaitForMainWindow()) << "the main window did not come up";
        Corner = Game->Geometry().topLeft();
    }

    [[nodiscard]] QPoint OnScreen(int x, int y) const { return Corner + QPoint(x, y); }
    [[nodiscard]] QPoint Cell(int c, int r) const
    {
        const TSkinLayout& l = Skin.Layout;
        return OnScreen(l.FieldX + c * Block + Block / 2, l.FieldY + r * Block + Block / 2);
    }
    void StartGame()
    {
        const TSkinLayout& l = Skin.Layout;
        Game->ClickAt(OnScreen(l.ButtonsX + l.StartX + 8, l.ButtonsY + l.StartY + 8));
        Pause(800); // the click reaches the program through the X server
    }
    [[nodiscard]] QString Kept() const { return Folder.File("restore.gsv"); }
    [[nodiscard]] QByteArray KeptBytes() const
    {
        QFile file(Kept());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    [[nodiscard]] TSavedGameRead KeptGame() const { return ReadSavedGameFile(Kept().toStdString()); }
    // Drops a bar (the game folder's figures are horizontal bars of four)
    // after `left` presses of `leftKey` and waits until its landing is kept.
    void DropBar(int left, const QString& leftKey = QStringLiteral("Left"))
    {
        const QByteArray before = KeptBytes();
        if (left > 0)
            Game->Key(leftKey, left);
        Game->Key(QStringLiteral("Down"));
        ASSERT_TRUE(WaitFor([&] { return KeptBytes() != before && KeptGame().Result.Ok(); }))
            << "the landing was not kept";
    }
    [[nodiscard]] qint64 ProgramPid() const
    {
        return X.Run(QStringLiteral("xdotool"), { QStringLiteral("getwindowpid"), Game->WindowId() })
            .trimmed()
            .toLongLong();
    }
    void Signal(int signal)
    {
        const qint64 pid = ProgramPid();
        ASSERT_GT(pid, 0);
        ::kill(static_cast<pid_t>(pid), signal);
    }
    // Whether the cells of the bottom row differ from an empty field's.
    [[nodiscard]] std::vector<bool> BottomRow(const QImage& shot, const QImage& empty) const
    {
        std::vector<bool> filled;
        for (int c = 0; c < 12; ++c)
            filled.push_back(shot.pixel(Cell(c, 21)) != empty.pixel(Cell(c, 21)));
        return filled;
    }
    // After a restart: Pause twice makes the program keep the game it shows,
    // which must be the game kept before.
    void ExpectTheSameGameShown(const TSavedGame& before)
    {
        const QDateTime written = QFileInfo(Kept()).lastModified();
        Game->Key(QStringLiteral("p"));
        Game->Key(QStringLiteral("p"));
        ASSERT_TRUE(WaitFor([&] { return QFileInfo(Kept()).lastModified() != written; }));
        const auto shown = KeptGame();
        ASSERT_TRUE(shown.Result.Ok()) << shown.Result.Message();
        EXPECT_EQ(shown.Game.Cells, before.Cells);
        EXPECT_EQ(shown.Game.Score, before.Score);
        EXPECT_EQ(shown.Game.Level, before.Level);
    }

    TXServer X;
    TGameFolder Folder;
    TSkinFacts Skin = ReadStandardSkin();
    std::unique_ptr<TRunningGame> Game;
    QPoint Corner;
};

TEST_F(KeepE2E, AfterSigkillTheNextStartShowsTheSamePilePaused)
{
    const QImage empty = X.Screenshot();
    StartGame();
    DropBar(6); // the first bar enters at column 6
    DropBar(1); // later ones at column 5
    const auto kept = KeptGame();
    ASSERT_TRUE(kept.Result.Ok());
    Signal(SIGKILL);
    ASSERT_TRUE(Game->WaitForExit(10000));

    StartProgram();
    ASSERT_TRUE(WaitFor([&] { return BottomRow(X.Screenshot(), empty)[0]; }, 10000));
    const QImage restored = X.Screenshot();
    KeepShot(restored, QStringLiteral("keep_after_sigkill"));
    const std::vector<bool> twoBars { true, true, true, true, true, true, true, true, false, false, false,
        false };
    EXPECT_EQ(BottomRow(restored, empty), twoBars);
    // Paused: nothing falls.
    Pause(1500);
    EXPECT_EQ(X.Screenshot().pixel(Cell(5, 1)), restored.pixel(Cell(5, 1)));
    ExpectTheSameGameShown(kept.Game);
}

TEST_F(KeepE2E, SigtermPausesKeepsAndEndsCleanly)
{
    StartGame();
    DropBar(6);
    Signal(SIGTERM);
    ASSERT_TRUE(Game->WaitForExit(15000));
    EXPECT_EQ(Game->ExitCode(), 0);
    const auto kept = KeptGame();
    ASSERT_TRUE(kept.Result.Ok()) << kept.Result.Message();
    EXPECT_FALSE(QFile::exists(Folder.File("recform.bmp"))) << "the temporary files go as at a close";

    StartProgram();
    ExpectTheSameGameShown(kept.Game);
}

// The file size limit stops the program in the middle of writing the kept
// game (SIGXFSZ): the file of the landing before stays whole and comes back.
TEST_F(KeepE2E, AWriteCutShortLeavesThePreviousFileWhole)
{
    StartGame();
    DropBar(6);
    const QByteArray whole = KeptBytes();
    const auto kept = KeptGame();
    ASSERT_TRUE(kept.Result.Ok());
    ASSERT_GT(whole.size(), 300);
    X.Run(QStringLiteral("prlimit"),
        { QStringLiteral("--pid"), QString::number(ProgramPid()), QStringLiteral("--fsize=300:300") });
    Game->Key(QStringLiteral("Left"));
    Game->Key(QStringLiteral("Down"));
    ASSERT_TRUE(Game->WaitForExit(20000)) << "the cut write did not stop the program";
    EXPECT_EQ(KeptBytes(), whole);
    const QStringList cut = QDir(Folder.Path()).entryList({ QStringLiteral("restore.gsv.new-*") });
    EXPECT_EQ(cut.size(), 1) << "the write was cut short, not refused";

    StartProgram();
    ExpectTheSameGameShown(kept.Game);
    EXPECT_TRUE(QDir(Folder.Path()).entryList({ QStringLiteral("restore.gsv.new-*") }).isEmpty());
}

TEST_F(KeepE2E, AFinishedGameLeavesNothingToRestore)
{
    StartGame();
    DropBar(6);
    ASSERT_TRUE(QFile::exists(Kept()));
    // The Start/End button ends the running game.
    StartGame();
    ASSERT_TRUE(WaitFor([&] { return !QFile::exists(Kept()); }));
}

// The keys page, opened from the field's context menu, at its own layout:
// key boxes 80 x 20 from (158, 36), one row of 24 pixels per action; OK at
// (158, 274), Defaults at (12, 274).
class KeysE2E : public KeepE2E {
protected:
    QRect OpenKeysPage()
    {
        const QRect field = QRect(Cell(0, 0), Cell(11, 21));
        Game->MoveTo(field.center());
        X.Run(QStringLiteral("xdotool"), { QStringLiteral("click"), QStringLiteral("3") });
        Pause(500); // the menu has no name to wait for
        Game->Key(QStringLiteral("k"));
        const QString page = X.WaitForWindow(QStringLiteral("Keys"));
        return page.isEmpty() ? QRect() : X.WindowGeometry(page);
    }
    void ClickOnPage(const QRect& page, QPoint at) { Game->ClickAt(page.topLeft() + at); }
    void ClickBox(const QRect& page, TKeyCommand command, int place)
    {
        ClickOnPage(page, QPoint(158 + place * 86 + 40, 36 + static_cast<int>(command) * 24 + 10));
    }
    void Ok(const QRect& page) { ClickOnPage(page, QPoint(198, 285)); }
    [[nodiscard]] QString KeysFile() const
    {
        QFile file(Folder.File("keys.cfg"));
        return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
    }
};

TEST_F(KeysE2E, ARemappedKeyPlaysAConflictIsRefusedAndDefaultsComeBack)
{
    const QImage empty = X.Screenshot();
    QRect page = OpenKeysPage();
    ASSERT_TRUE(page.isValid()) << "the keys page did not open";
    ClickBox(page, TKeyCommand::Left, 0);
    Game->Key(QStringLiteral("a"));
    Pause(300);
    KeepShot(X.Screenshot(), QStringLiteral("keys_page_standard"));
    Ok(page);
    ASSERT_TRUE(WaitFor([&] { return KeysFile().contains(QStringLiteral("Left=A\r\n")); }));

    // A now moves left and the Left arrow no longer does: the bar enters at
    // column 6 and lands at column 3.
    StartGame();
    Game->Key(QStringLiteral("a"), 3);
    Game->Key(QStringLiteral("Left"), 3);
    DropBar(0);
    const std::vector<bool> atThree { false, false, false, true, true, true, true, false, false, false, false,
        false };
    std::vector<bool> bottom;
    for (int c = 0; c < 12; ++c)
        bottom.push_back(X.Screenshot().pixel(Cell(c, 21)) != empty.pixel(Cell(c, 21)));
    EXPECT_EQ(bottom, atThree);

    // P is the pause key: it cannot become a second drop key.
    const QString before = KeysFile();
    page = OpenKeysPage();
    ASSERT_TRUE(page.isValid());
    ClickBox(page, TKeyCommand::Drop, 1);
    Game->Key(QStringLiteral("p"));
    Pause(300);
    KeepShot(X.Screenshot(), QStringLiteral("keys_page_refused"));
    Ok(page);
    ASSERT_TRUE(WaitFor([&] { return X.FindWindow(QStringLiteral("Keys")).isEmpty(); }));
    EXPECT_EQ(KeysFile(), before);

    page = OpenKeysPage();
    ASSERT_TRUE(page.isValid());
    ClickOnPage(page, QPoint(57, 285)); // Defaults
    Ok(page);
    ASSERT_TRUE(WaitFor(
        [&] { return KeysFile() == QString::fromStdString(FormatKeyBindings(TKeyBindings::Defaults())); }));
}

TEST_F(KeysE2E, ABadKeysFileIsReportedAndTheGameKeepsItsOwnKeys)
{
    Game.reset();
    QFile bad(Folder.File("keys.cfg"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("Left=Shift\nDrop\n\xff\xfe=Down Down Down\n");
    bad.close();
    Game = std::make_unique<TRunningGame>(X, Folder);
    QString box;
    ASSERT_TRUE(WaitFor(
        [&] {
            box = X.FindWindow(QStringLiteral("Brikavo"));
            return !box.isEmpty() && X.WindowGeometry(box).width() != 400;
        },
        60000))
        << "no message about the keys file";
    KeepShot(X.Screenshot(), QStringLiteral("keys_file_bad"));
    X.Run(QStringLiteral("xdotool"), { QStringLiteral("windowfocus"), box });
    X.Run(QStringLiteral("xdotool"), { QStringLiteral("key"), QStringLiteral("Return") });
    ASSERT_TRUE(Game->WaitForMainWindow());
    Corner = Game->Geometry().topLeft();
    const QImage empty = X.Screenshot();
    StartGame();
    Game->Key(QStringLiteral("Left"), 6);
    DropBar(0);
    EXPECT_NE(X.Screenshot().pixel(Cell(0, 21)), empty.pixel(Cell(0, 21)));
}

} // namespace
