// The game as a player meets it, in a real X server: the skinned window's
// shape, play with the arrow keys until a row goes, a game that ends with a
// record, dragging by the title area, hiding to the tray and back, and the
// quit question.
#include "xsession.h"

#include "reclist.h"
#include "seeds.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr int Block = 17;

class StakkoE2E : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(X.Running()) << "no Xvfb could be started";
        ASSERT_TRUE(Folder.Ready());
        ASSERT_TRUE(Skin.Ready) << "the standard skin could not be read";
        Game = std::make_unique<TRunningGame>(X, Folder);
        if (!Game->WaitForMainWindow()) {
            const QString shot = QDir::temp().filePath(
                QStringLiteral("stakko_e2e_%1.png")
                    .arg(testing::UnitTest::GetInstance()->current_test_info()->name()));
            X.Screenshot().save(shot);
            FAIL() << "the main window did not come up; the screen is in " << shot.toStdString();
        }
        Corner = Game->Geometry().topLeft();
    }

    [[nodiscard]] QPoint OnScreen(int x, int y) const { return Corner + QPoint(x, y); }
    // The middle of cell (c, r) of the field, on the screen.
    [[nodiscard]] QPoint Cell(int c, int r) const
    {
        return OnScreen(L().FieldX + c * Block + Block / 2, L().FieldY + r * Block + Block / 2);
    }
    [[nodiscard]] const TSkinLayout& L() const { return Skin.Layout; }

    void StartGame()
    {
        Game->ClickAt(OnScreen(L().ButtonsX + L().StartX + 8, L().ButtonsY + L().StartY + 8));
        Pause(800);
    }

    void ClickClose() { Game->ClickAt(OnScreen(L().CloseX + 6, L().CloseY + 6)); }

    // Lays three bars across the bottom row, which goes: ten points. Returns
    // the screen before the first bar and after the second.
    std::pair<QImage, QImage> ClearTheBottomRow()
    {
        const QImage empty = X.Screenshot();
        Game->Key(QStringLiteral("Left"), 6); // the first bar enters at column 6
        Game->Key(QStringLiteral("Down"));
        Pause(1500);
        Game->Key(QStringLiteral("Left")); // later bars enter at column 5
        Game->Key(QStringLiteral("Down"));
        Pause(1500);
        const QImage twoBars = X.Screenshot();
        Game->Key(QStringLiteral("Right"), 3);
        Game->Key(QStringLiteral("Down"));
        Pause(1500);
        return { empty, twoBars };
    }

    // Answers the open question box with a key (its buttons' mnemonics).
    void Answer(const QString& key)
    {
        Pause(800);
        const QStringList windows = X.Run(QStringLiteral("xdotool"),
                                         { QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                             QStringLiteral("--name"), QStringLiteral("^Brikavo$") })
                                        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        for (const QString& window : windows)
            if (window != Game->WindowId())
                X.Run(QStringLiteral("xdotool"), { QStringLiteral("windowfocus"), window });
        Game->Key(key);
        Pause(500);
    }

    // The rightmost column of the score label's area that holds text of the
    // label's colour.
    [[nodiscard]] int ScoreTextRight(const QImage& shot) const
    {
        const QPoint at = OnScreen(L().ScoreX, L().ScoreY);
        const QColor colour(RedOf(L().ScoreColour), GreenOf(L().ScoreColour), BlueOf(L().ScoreColour));
        int right = -1;
        for (int x = 0; x < 140; ++x)
            for (int y = 0; y < 24; ++y) {
                const QColor p = shot.pixelColor(at + QPoint(x, y));
                if (std::abs(p.red() - colour.red()) + std::abs(p.green() - colour.green())
                        + std::abs(p.blue() - colour.blue())
                    < 90)
                    right = x;
            }
        return right;
    }

    // Whether any cell of the field differs between two screens.
    [[nodiscard]] bool FieldChanged(const QImage& before, const QImage& after) const
    {
        for (int r = 0; r < 22; ++r)
            for (int c = 0; c < 12; ++c)
                if (before.pixel(Cell(c, r)) != after.pixel(Cell(c, r)))
                    return true;
        return false;
    }

    TXServer X;
    TGameFolder Folder;
    TSkinFacts Skin = ReadStandardSkin();
    std::unique_ptr<TRunningGame> Game;
    QPoint Corner;
};

// The same with a system tray on the display (trayer, a small panel at the
// bottom right), started before the game so that the game finds it.
class StakkoTrayE2E : public StakkoE2E {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(X.Running()) << "no Xvfb could be started";
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), X.DisplayName());
        Tray.setProcessEnvironment(env);
        Tray.setProcessChannelMode(QProcess::MergedChannels);
        Tray.start(QStringLiteral("trayer"),
            { QStringLiteral("--edge"), QStringLiteral("bottom"), QStringLiteral("--align"),
                QStringLiteral("right"), QStringLiteral("--widthtype"), QStringLiteral("request"),
                QStringLiteral("--height"), QStringLiteral("32"), QStringLiteral("--SetDockType"),
                QStringLiteral("false") });
        ASSERT_TRUE(Tray.waitForStarted(5000)) << "trayer could not be started";
        QElapsedTimer waited;
        waited.start();
        while (Panel.isEmpty() && Tray.state() == QProcess::Running && waited.elapsed() < 20000) {
            Pause(100);
            Panel = X.FindWindow(QStringLiteral("panel"));
        }
        ASSERT_FALSE(Panel.isEmpty())
            << "the tray's panel did not come up; trayer said: " << Tray.readAll().toStdString();
        StakkoE2E::SetUp();
    }
    void TearDown() override
    {
        Game.reset();
        Tray.kill();
        Tray.waitForFinished(5000);
    }

    QProcess Tray;
    QString Panel;
};

TEST_F(StakkoE2E, WindowTakesTheShapeOfTheSkinsRegion)
{
    const QImage shot = X.Screenshot();
    ASSERT_FALSE(shot.isNull());
    const QRect window = Game->Geometry();
    int outside = 0, outsideWhite = 0, inside = 0, insideWhite = 0;
    for (int y = 0; y < window.height(); y += 3)
        for (int x = 0; x < window.width(); x += 3) {
            const bool white = shot.pixel(OnScreen(x, y)) == qRgb(255, 255, 255);
            if (Skin.Shape.contains(QPoint(x, y))) {
                ++inside;
                insideWhite += white ? 1 : 0;
            } else {
                ++outside;
                outsideWhite += white ? 1 : 0;
            }
        }
    ASSERT_GT(outside, 100) << "the skin's region should leave corners out";
    EXPECT_EQ(outsideWhite, outside) << "the white root window shows wherever the region is not";
    EXPECT_LT(insideWhite * 100, inside) << "the skin's picture fills the region";
}

// Three bars across the bottom row fill it; the row goes, ten points are
// scored, and the bottom row shows the background picture again.
TEST_F(StakkoE2E, ArrowKeysPlayUntilARowIsRemoved)
{
    StartGame();
    const QImage beforeAny = X.Screenshot();
    const int scoreRightBefore = ScoreTextRight(beforeAny); // "Score: 0"
    const auto [empty, twoBars] = ClearTheBottomRow();
    for (int c = 0; c < 12; ++c)
        EXPECT_EQ(twoBars.pixel(Cell(c, 21)) != empty.pixel(Cell(c, 21)), c < 8) << "column " << c;

    const QImage cleared = X.Screenshot();
    for (int c = 0; c < 12; ++c)
        EXPECT_EQ(cleared.pixel(Cell(c, 21)), empty.pixel(Cell(c, 21))) << "column " << c;
    EXPECT_GT(ScoreTextRight(cleared), scoreRightBefore + 3) << "\"Score: 0\" became \"Score: 10\"";
}

// Ten points beat the fresh table; bars dropped in the middle then fill the
// field. The new-record window opens at the skin's place with the name box
// offering "noname"; the name typed is what the table keeps.
TEST_F(StakkoE2E, AGameEndingWithARecordAsksForTheNameAtTheSkinsPlace)
{
    StartGame();
    ClearTheBottomRow();
    QString record;
    for (int drop = 0; drop < 40 && record.isEmpty(); ++drop) {
        Game->Key(QStringLiteral("Down"));
        Pause(300);
        record = X.FindWindow(QStringLiteral("RecordForm"));
    }
    ASSERT_FALSE(record.isEmpty()) << "no new-record window after the field filled up";
    Pause(600);
    const QRect at = X.WindowGeometry(record);
    EXPECT_EQ(at.topLeft(), OnScreen(L().RecordFormX, L().RecordFormY));
    KeepShot(X.Screenshot(), QStringLiteral("record"));

    // An emptied name box keeps the window open.
    X.Run(QStringLiteral("xdotool"), { QStringLiteral("windowfocus"), record });
    Game->Key(QStringLiteral("ctrl+a"));
    Game->Key(QStringLiteral("BackSpace"));
    Game->Key(QStringLiteral("Return"));
    Pause(500);
    ASSERT_FALSE(X.FindWindow(QStringLiteral("RecordForm")).isEmpty()) << "closed without a name";
    Game->Type(QStringLiteral("Ann"));
    Game->Key(QStringLiteral("Return"));
    Pause(800);
    EXPECT_TRUE(X.FindWindow(QStringLiteral("RecordForm")).isEmpty());

    TRecordsList table(10, Folder.File(QStringLiteral("records.tbl")).toStdString(), RecordsSeed);
    ASSERT_TRUE(table.OpenResult().Ok()) << table.OpenResult().Message();
    EXPECT_EQ(table.Entries().front().Score, 10);
    EXPECT_EQ(table.Entries().front().Name, "Ann");
}

// The Records button shows the table over the field with the send button;
// the send button starts ScorePost from the game's folder while the table
// stays; Records again brings the field back as it was.
TEST_F(StakkoE2E, TheRecordsViewShowsTheSendButtonWhichStartsScorePost)
{
    const QPoint records = OnScreen(L().ButtonsX + L().RecordsX + 8, L().ButtonsY + L().RecordsY + 8);
    const QRect send(
        OnScreen(L().SendX, L().SendY), QSize(16, 12)); // within the button, whatever its picture
    Game->ClickAt(OnScreen(L().DragLeft + 2, L().DragTop + 2)); // the pointer away from the buttons
    Pause(300);
    const QImage field = X.Screenshot();
    Game->ClickAt(records);
    Pause(800);
    const QImage table = X.Screenshot();
    KeepShot(table, QStringLiteral("records"));
    EXPECT_TRUE(FieldChanged(field, table)) << "the table is drawn over the field";
    bool buttonShown = false;
    for (int y = send.top(); y <= send.bottom(); ++y)
        for (int x = send.left(); x <= send.right(); ++x)
            buttonShown = buttonShown || field.pixel(x, y) != table.pixel(x, y);
    EXPECT_TRUE(buttonShown) << "no send button where the skin places it";

    Game->ClickAt(send.center());
    const QString postTitle = QStringLiteral("Send Brikavo best scores to the Internet");
    const QString post = X.WaitForWindow(postTitle);
    ASSERT_FALSE(post.isEmpty()) << "ScorePost did not start";
    const qint64 pid
        = X.Run(QStringLiteral("xdotool"), { QStringLiteral("getwindowpid"), post }).trimmed().toLongLong();
    QFile cwd(QStringLiteral("/proc/%1/cwd").arg(pid));
    EXPECT_EQ(
        QFileInfo(cwd.symLinkTarget()).canonicalFilePath(), QFileInfo(Folder.Path()).canonicalFilePath())
        << "ScorePost runs in the game's folder, where records.tbl is";
    X.Run(QStringLiteral("kill"), { QString::number(pid) });
    for (int i = 0; i < 50 && !X.FindWindow(postTitle).isEmpty(); ++i)
        Pause(100);
    // The pointer over the background gives the send button its normal
    // picture back, as when the table was first shown.
    Game->MoveTo(QPoint(records.x(), OnScreen(0, L().DragTop + 2).y()));
    Pause(700); // the game paints what the closed window uncovered
    EXPECT_FALSE(FieldChanged(table, X.Screenshot())) << "the table stays while ScorePost runs";

    Game->ClickAt(records);
    Pause(800);
    EXPECT_FALSE(FieldChanged(field, X.Screenshot()))
        << "closing the table brings back what the field showed";
}

TEST_F(StakkoE2E, DraggingTheTitleAreaMovesTheWindow)
{
    const QPoint grip = OnScreen((L().DragLeft + L().DragRight) / 2, (L().DragTop + L().DragBottom) / 2);
    const QString xdotool = QStringLiteral("xdotool");
    Game->MoveTo(grip);
    X.Run(xdotool, { "mousedown", "1" });
    for (int step = 1; step <= 4; ++step)
        Game->MoveTo(grip + QPoint(15 * step, 10 * step));
    X.Run(xdotool, { "mouseup", "1" });
    Pause(500);
    EXPECT_EQ(Game->Geometry().topLeft(), Corner + QPoint(60, 40));
}

// The minimize button hides the window (no taskbar entry, nothing on the
// screen) and pauses the game; a click on the tray icon brings the window
// back with the game still paused.
TEST_F(StakkoTrayE2E, MinimizeHidesToTheTrayAndTheIconBringsTheWindowBackPaused)
{
    // The panel grows to take the game's icon.
    QElapsedTimer waited;
    waited.start();
    QRect panel = X.WindowGeometry(Panel);
    while (panel.width() < 16 && waited.elapsed() < 5000) {
        Pause(100);
        panel = X.WindowGeometry(Panel);
    }
    ASSERT_GE(panel.width(), 16) << "no icon in the tray";

    StartGame();
    Game->ClickAt(OnScreen(L().MinimizeX + 6, L().MinimizeY + 6));
    Pause(800);
    EXPECT_TRUE(X.FindWindow(QStringLiteral("Brikavo")).isEmpty()) << "the window is still shown";
    Pause(1000);

    Game->ClickAt(panel.center());
    ASSERT_FALSE(X.WaitForWindow(QStringLiteral("Brikavo")).isEmpty())
        << "the tray icon did not bring it back";
    EXPECT_EQ(Game->Geometry().topLeft(), Corner) << "the window comes back where it was";
    const QImage shown = X.Screenshot();
    Pause(1500);
    EXPECT_FALSE(FieldChanged(shown, X.Screenshot())) << "the game went on after hiding";
}

TEST_F(StakkoE2E, ClosingDuringPlayAsksAndNoPlaysOnWhileYesQuitsAndCleansUp)
{
    StartGame();
    ClickClose();
    Answer(QStringLiteral("n"));
    ASSERT_TRUE(Game->Running());
    const QImage before = X.Screenshot();
    Pause(1500);
    EXPECT_TRUE(FieldChanged(before, X.Screenshot())) << "after No the game runs on";

    ClickClose();
    Answer(QStringLiteral("y"));
    ASSERT_TRUE(Game->WaitForExit(10000));
    EXPECT_EQ(Game->ExitCode(), 0);
    for (const char* name : { "recform.bmp", "nmb.cfg", "1.jpg", "100.jpg" })
        EXPECT_FALSE(QFile::exists(Folder.File(name))) << name;
    EXPECT_TRUE(QFile::exists(Folder.File("aboutpel.jpg")));
}

} // namespace
