// The game in progress survives the end of the program, however it ends
// (SIGKILL, SIGTERM, a write cut short), and the keys page changes what the
// keys do; all on the real program in a real X server.
#include "xsession.h"

#include "gamekeys.h"
#include "savedgame.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <functional>
#include <memory>

namespace {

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
    [[nodiscard]] QPoint Cell(int c, int r) const { return Play().Cell(c, r); }
    [[nodiscard]] TFieldPlay Play() const { return { X, *Game, Skin.Layout, Corner }; }
    void ClickStartEnd()
    {
        const TSkinLayout& l = Skin.Layout;
        Game->ClickAt(OnScreen(l.ButtonsX + l.StartX + 8, l.ButtonsY + l.StartY + 8));
    }
    void StartGame() { ASSERT_TRUE(Play().StartGame()) << "no game started"; }
    // Whether the field shows the skin's paused picture at its place.
    [[nodiscard]] bool ShowsPaused(const QImage& shot) const
    {
        return Play().ShowsStatus(shot, Skin.PausedPicture);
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
        ASSERT_TRUE(WaitUntil([&] { return KeptBytes() != before && KeptGame().Result.Ok(); }))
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
        ASSERT_TRUE(WaitUntil([&] { return ShowsPaused(X.Screenshot()); })) << "no game came back paused";
        const QDateTime written = QFileInfo(Kept()).lastModified();
        Game->Key(QStringLiteral("p"));
        Game->Key(QStringLiteral("p"));
        ASSERT_TRUE(WaitUntil([&] { return QFileInfo(Kept()).lastModified() != written; }));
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
    ASSERT_TRUE(Game->WaitForExit(WaitLimitMs));

    StartProgram();
    const std::vector<bool> twoBars { true, true, true, true, true, true, true, true, false, false, false,
        false };
    ASSERT_FALSE(Skin.PausedPicture.isNull());
    // The pile comes back under the paused picture: the game waits.
    QImage restored;
    EXPECT_TRUE(WaitUntil([&] {
        restored = X.Screenshot();
        return BottomRow(restored, empty) == twoBars && ShowsPaused(restored);
    })) << "the field does not show the kept pile, paused";
    KeepShot(restored, QStringLiteral("keep_after_sigkill"));
    EXPECT_EQ(BottomRow(restored, empty), twoBars);
    ExpectTheSameGameShown(kept.Game);
}

// Where the colour-blind aid's ink and halo lie in the block of cell (c, r),
// relative to the cell's middle: the same for every block of one figure kind,
// whatever the block's picture.
std::vector<QPoint> MarkDots(const QImage& shot, QPoint middle)
{
    std::vector<QPoint> dots;
    for (int y = -6; y <= 6; ++y)
        for (int x = -6; x <= 6; ++x) {
            const QRgb pixel = shot.pixel(middle + QPoint(x, y)) & RGB_MASK;
            if (pixel == 0x101010 || pixel == 0xf4f4f4)
                dots.emplace_back(x, y);
        }
    return dots;
}

// The marks belong to the figures the blocks came from: after a kill the
// pile comes back with every block's mark as it was (a restored pile used to
// be drawn without them).
TEST_F(KeepE2E, TheColourBlindMarksComeBackWithThePile)
{
    {
        QFile options(Folder.File(QStringLiteral("options.cfg")));
        ASSERT_TRUE(options.open(QIODevice::WriteOnly) && options.write("KindSymbols=1\r\n") > 0);
    }
    Signal(SIGTERM);
    ASSERT_TRUE(Game->WaitForExit(WaitLimitMs));
    StartProgram();
    StartGame();
    DropBar(6); // from column 6 to columns 0 to 3
    const auto marks = [&](const QImage& shot) {
        std::vector<std::vector<QPoint>> cells;
        for (int c = 0; c <= 3; ++c)
            cells.push_back(MarkDots(shot, Cell(c, 21)));
        return cells;
    };
    std::vector<std::vector<QPoint>> before;
    QImage landed;
    const bool marked = WaitUntil([&] {
        before = marks(landed = X.Screenshot());
        return std::all_of(before.begin(), before.end(), [](const auto& dots) { return dots.size() > 10; });
    });
    KeepShot(landed, QStringLiteral("keep_marks_landed"));
    ASSERT_TRUE(marked) << "the landed bar shows no marks";
    Signal(SIGKILL);
    ASSERT_TRUE(Game->WaitForExit(WaitLimitMs));

    StartProgram();
    QImage restored;
    EXPECT_TRUE(WaitUntil([&] {
        restored = X.Screenshot();
        return ShowsPaused(restored) && marks(restored) == before;
    })) << "the restored pile does not show the marks it had";
    KeepShot(restored, QStringLiteral("keep_marks_restored"));
}

TEST_F(KeepE2E, SigtermPausesKeepsAndEndsCleanly)
{
    StartGame();
    DropBar(6);
    Signal(SIGTERM);
    ASSERT_TRUE(Game->WaitForExit(WaitLimitMs));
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
    ASSERT_TRUE(Game->WaitForExit(WaitLimitMs)) << "the cut write did not stop the program";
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
    ClickStartEnd();
    ASSERT_TRUE(WaitUntil([&] { return !QFile::exists(Kept()); }));
}

// The keys page, opened from the options page of the field's context menu,
// at its own layout: key boxes 80 x 20 from (158, 36), one row of 24 pixels
// per action; OK at (158, 346), Defaults at (12, 346). The options page's
// "Keys..." button is 70 x 22 at (90, 394), below the language choices.
class KeysE2E : public KeepE2E {
protected:
    QRect OpenKeysPage()
    {
        const QRect field = QRect(Cell(0, 0), Cell(11, 21));
        Game->MoveTo(field.center());
        // The menu has no name to wait for: it opens at the pointer, down and
        // to the right, and is waited for there.
        const QRect menu(field.center() + QPoint(4, 4), QSize(120, 60));
        const QImage before = X.Screenshot().copy(menu);
        X.Run(QStringLiteral("xdotool"), { QStringLiteral("click"), QStringLiteral("3") });
        if (!WaitUntil([&] { return X.Screenshot().copy(menu) != before; })
            || X.WaitForPainted(menu).isNull())
            return {};
        Game->Key(QStringLiteral("o"));
        const QString options = X.WaitForWindow(QStringLiteral("Options"));
        if (options.isEmpty())
            return {};
        Game->ClickAt(X.WindowGeometry(options).topLeft() + QPoint(125, 405));
        const QString page = X.WaitForWindow(QStringLiteral("Keys"));
        return page.isEmpty() ? QRect() : X.WindowGeometry(page);
    }
    void ClickOnPage(const QRect& page, QPoint at) { Game->ClickAt(page.topLeft() + at); }
    // Does something on the page and waits until the page shows it.
    void OnPage(const QRect& page, const std::function<void()>& act)
    {
        const QImage before = X.Screenshot().copy(page);
        act();
        ASSERT_TRUE(WaitUntil([&] { return X.Screenshot().copy(page) != before; }))
            << "the keys page did not change";
        ASSERT_FALSE(X.WaitForPainted(page).isNull());
    }
    void ClickBox(const QRect& page, TKeyCommand command, int place)
    {
        ClickOnPage(page, QPoint(158 + place * 86 + 40, 36 + static_cast<int>(command) * 24 + 10));
    }
    void Ok(const QRect& page) { ClickOnPage(page, QPoint(198, 357)); }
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
    OnPage(page, [&] { ClickBox(page, TKeyCommand::Left, 0); });
    OnPage(page, [&] { Game->Key(QStringLiteral("a")); });
    KeepShot(X.Screenshot(), QStringLiteral("keys_page_standard"));
    Ok(page);
    ASSERT_TRUE(WaitUntil([&] { return KeysFile().contains(QStringLiteral("Left=A\r\n")); }));

    // A now moves left and the Left arrow no longer does: the bar enters at
    // column 6 and lands at column 3.
    StartGame();
    Game->Key(QStringLiteral("a"), 3);
    Game->Key(QStringLiteral("Left"), 3);
    DropBar(0);
    const std::vector<bool> atThree { false, false, false, true, true, true, true, false, false, false, false,
        false };
    std::vector<bool> bottom;
    EXPECT_TRUE(WaitUntil([&] { return (bottom = BottomRow(X.Screenshot(), empty)) == atThree; }));
    EXPECT_EQ(bottom, atThree);

    // P is the pause key: it cannot become a second drop key.
    const QString before = KeysFile();
    page = OpenKeysPage();
    ASSERT_TRUE(page.isValid());
    OnPage(page, [&] { ClickBox(page, TKeyCommand::Drop, 1); });
    OnPage(page, [&] { Game->Key(QStringLiteral("p")); });
    KeepShot(X.Screenshot(), QStringLiteral("keys_page_refused"));
    Ok(page);
    ASSERT_TRUE(X.WaitForNoWindow(QStringLiteral("Keys")));
    EXPECT_EQ(KeysFile(), before);

    page = OpenKeysPage();
    ASSERT_TRUE(page.isValid());
    ClickOnPage(page, QPoint(57, 357)); // Defaults
    Ok(page);
    ASSERT_TRUE(WaitUntil(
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
    ASSERT_TRUE(WaitUntil([&] {
        box = X.FindWindow(QStringLiteral("Brikavo"));
        return !box.isEmpty() && X.WindowGeometry(box).width() != 400;
    })) << "no message about the keys file";
    ASSERT_FALSE(X.WaitForPainted(X.WindowGeometry(box)).isNull());
    KeepShot(X.Screenshot(), QStringLiteral("keys_file_bad"));
    X.Run(QStringLiteral("xdotool"), { QStringLiteral("windowfocus"), box });
    X.Run(QStringLiteral("xdotool"), { QStringLiteral("key"), QStringLiteral("Return") });
    ASSERT_TRUE(Game->WaitForMainWindow());
    Corner = Game->Geometry().topLeft();
    const QImage empty = X.Screenshot();
    StartGame();
    Game->Key(QStringLiteral("Left"), 6);
    DropBar(0);
    EXPECT_TRUE(WaitUntil([&] { return BottomRow(X.Screenshot(), empty)[0]; }))
        << "the Left arrow did not move the bar to the wall";
}

} // namespace
