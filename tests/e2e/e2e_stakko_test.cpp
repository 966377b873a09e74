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

// Whether two looks at a text box show different text: more pixels differ
// than the blinking text cursor covers.
bool TextChanged(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return true;
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            differing += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    return differing > 40;
}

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
    [[nodiscard]] QPoint Cell(int c, int r) const { return Play().Cell(c, r); }
    [[nodiscard]] const TSkinLayout& L() const { return Skin.Layout; }
    [[nodiscard]] TFieldPlay Play() const { return { X, *Game, L(), Corner }; }

    void StartGame() { ASSERT_TRUE(Play().StartGame()) << "no game started"; }

    void ClickClose() { Game->ClickAt(OnScreen(L().CloseX + 6, L().CloseY + 6)); }

    // Waits for the question box, answers it with a key (its buttons'
    // mnemonics) and waits for it to go.
    void Answer(const QString& key)
    {
        QStringList boxes;
        ASSERT_TRUE(WaitUntil([&] { return !(boxes = Play().Boxes()).isEmpty(); }))
            << "no question was asked";
        ASSERT_FALSE(X.WaitForPainted(X.WindowGeometry(boxes.front())).isNull());
        X.Run(QStringLiteral("xdotool"),
            { QStringLiteral("windowfocus"), QStringLiteral("--sync"), boxes.front() });
        Game->Key(key);
        ASSERT_TRUE(WaitUntil([&] { return Play().Boxes().isEmpty(); })) << "the question stayed";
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
        (void)WaitUntil([&] {
            Panel = X.FindWindow(QStringLiteral("panel"));
            return !Panel.isEmpty() || Tray.state() != QProcess::Running;
        });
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
    const auto [empty, twoBars, cleared, failure] = Play().ClearTheBottomRow();
    EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
    for (int c = 0; c < 12; ++c)
        EXPECT_EQ(twoBars.pixel(Cell(c, 21)) != empty.pixel(Cell(c, 21)), c < 8) << "column " << c;
    for (int c = 0; c < 12; ++c)
        EXPECT_EQ(cleared.pixel(Cell(c, 21)), empty.pixel(Cell(c, 21))) << "column " << c;
    EXPECT_GT(Play().ScoreTextRight(cleared), Play().ScoreTextRight(empty) + 3) << "\"Score: 0\" became \"Score: 10\"";
}

// Ten points beat the fresh table; bars dropped in the middle then fill the
// field. The new-record window opens at the skin's place with the name box
// offering "noname"; the name typed is what the table keeps.
TEST_F(StakkoE2E, AGameEndingWithARecordAsksForTheNameAtTheSkinsPlace)
{
    StartGame();
    const auto cleared = Play().ClearTheBottomRow();
    EXPECT_TRUE(cleared.Failure.isEmpty()) << cleared.Failure.toStdString();
    QString failure;
    const QString record = Play().FillTheFieldToARecord(cleared.Empty, failure);
    ASSERT_FALSE(record.isEmpty()) << failure.toStdString();
    const QRect at = X.WindowGeometry(record);
    EXPECT_EQ(at.topLeft(), OnScreen(L().RecordFormX, L().RecordFormY));
    const QImage offered = X.WaitForPainted(at);
    ASSERT_FALSE(offered.isNull()) << "the new-record window was not painted";
    KeepShot(offered, QStringLiteral("record"));

    // An emptied name box keeps the window open: the name typed after Enter
    // still reaches its box.
    const QRect nameBox(at.topLeft() + QPoint(L().RecordNameX, L().RecordNameY), QSize(107, 22));
    X.Run(QStringLiteral("xdotool"), { QStringLiteral("windowfocus"), QStringLiteral("--sync"), record });
    Game->Key(QStringLiteral("ctrl+a"));
    Game->Key(QStringLiteral("BackSpace"));
    QImage emptied;
    ASSERT_TRUE(WaitUntil([&] {
        emptied = X.Screenshot().copy(nameBox);
        return TextChanged(emptied, offered.copy(nameBox));
    })) << "the name box was not emptied";
    Game->Key(QStringLiteral("Return"));
    Game->Type(QStringLiteral("Ann"));
    ASSERT_TRUE(WaitUntil([&] { return TextChanged(X.Screenshot().copy(nameBox), emptied); }))
        << "the window closed without a name";
    EXPECT_FALSE(X.FindWindow(QStringLiteral("RecordForm")).isEmpty()) << "closed without a name";
    Game->Key(QStringLiteral("Return"));
    EXPECT_TRUE(X.WaitForNoWindow(QStringLiteral("RecordForm")));

    const std::string tableFile = Folder.File(QStringLiteral("records.tbl")).toStdString();
    EXPECT_TRUE(WaitUntil([&] {
        TRecordsList table(10, tableFile, RecordsSeed);
        return table.OpenResult().Ok() && table.Entries().front().Score == 10;
    })) << "the record was not stored";
    TRecordsList table(10, tableFile, RecordsSeed);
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
    const auto buttonShown = [&](const QImage& field, const QImage& shot) {
        for (int y = send.top(); y <= send.bottom(); ++y)
            for (int x = send.left(); x <= send.right(); ++x)
                if (field.pixel(x, y) != shot.pixel(x, y))
                    return true;
        return false;
    };
    Game->MoveTo(OnScreen(L().DragLeft + 2, L().DragTop + 2)); // the pointer away from the buttons
    const QImage field = X.WaitForPainted(Game->Geometry());
    ASSERT_FALSE(field.isNull());
    Game->ClickAt(records);
    QImage table;
    EXPECT_TRUE(WaitUntil([&] {
        table = X.Screenshot();
        return Play().FieldChanged(field, table) && buttonShown(field, table);
    }));
    KeepShot(table, QStringLiteral("records"));
    EXPECT_TRUE(Play().FieldChanged(field, table)) << "the table is drawn over the field";
    EXPECT_TRUE(buttonShown(field, table)) << "no send button where the skin places it";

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
    EXPECT_TRUE(X.WaitForNoWindow(postTitle));
    // The pointer over the background gives the send button its normal
    // picture back, as when the table was first shown; the game paints what
    // the closed window uncovered.
    Game->MoveTo(QPoint(records.x(), OnScreen(0, L().DragTop + 2).y()));
    EXPECT_TRUE(WaitUntil([&] { return !Play().FieldChanged(table, X.Screenshot()); }))
        << "the table stays while ScorePost runs";

    Game->ClickAt(records);
    EXPECT_TRUE(WaitUntil([&] { return !Play().FieldChanged(field, X.Screenshot()); }))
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
    EXPECT_TRUE(WaitUntil([&] { return Game->Geometry().topLeft() == Corner + QPoint(60, 40); }))
        << "the window is at " << Game->Geometry().x() << "," << Game->Geometry().y();
}

// The minimize button hides the window (no taskbar entry, nothing on the
// screen) and pauses the game; a click on the tray icon brings the window
// back with the game still paused: the field shows the paused picture.
TEST_F(StakkoTrayE2E, MinimizeHidesToTheTrayAndTheIconBringsTheWindowBackPaused)
{
    // The panel grows to take the game's icon.
    QRect panel;
    EXPECT_TRUE(WaitUntil([&] { return (panel = X.WindowGeometry(Panel)).width() >= 16; }));
    ASSERT_GE(panel.width(), 16) << "no icon in the tray";

    StartGame();
    ASSERT_FALSE(Skin.PausedPicture.isNull());
    const QRect status(OnScreen(L().FieldX + 27, L().FieldY + 110), Skin.PausedPicture.size());
    const QImage running = X.Screenshot().copy(status);
    Game->ClickAt(OnScreen(L().MinimizeX + 6, L().MinimizeY + 6));
    EXPECT_TRUE(X.WaitForNoWindow(QStringLiteral("Brikavo"))) << "the window is still shown";

    Game->ClickAt(panel.center());
    ASSERT_FALSE(X.WaitForWindow(QStringLiteral("Brikavo")).isEmpty())
        << "the tray icon did not bring it back";
    EXPECT_EQ(Game->Geometry().topLeft(), Corner) << "the window comes back where it was";
    // The paused picture covers the status place, where the running game
    // showed the field.
    EXPECT_TRUE(WaitUntil([&] {
        const QImage shown = X.Screenshot().copy(status);
        int differing = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                differing += shown.pixel(x, y) != running.pixel(x, y) ? 1 : 0;
        return differing * 2 > shown.width() * shown.height();
    })) << "the game went on after hiding: the field does not show the paused picture";
    KeepShot(X.Screenshot(), QStringLiteral("back_from_tray"));
}

TEST_F(StakkoE2E, ClosingDuringPlayAsksAndNoPlaysOnWhileYesQuitsAndCleansUp)
{
    StartGame();
    ClickClose();
    Answer(QStringLiteral("n"));
    ASSERT_TRUE(Game->Running());
    const QImage before = X.Screenshot();
    EXPECT_TRUE(WaitUntil([&] { return Play().FieldChanged(before, X.Screenshot()); }))
        << "after No the game runs on";

    ClickClose();
    Answer(QStringLiteral("y"));
    ASSERT_TRUE(Game->WaitForExit(WaitLimitMs));
    EXPECT_EQ(Game->ExitCode(), 0);
    for (const char* name : { "recform.bmp", "nmb.cfg", "1.jpg", "100.jpg" })
        EXPECT_FALSE(QFile::exists(Folder.File(name))) << name;
    EXPECT_TRUE(QFile::exists(Folder.File("aboutpel.jpg")));
}

} // namespace
