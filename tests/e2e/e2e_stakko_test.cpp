// The game as a player meets it, in a real X server: the skinned window's
// shape, play with the arrow keys until a row goes, dragging by the title
// area, and the quit question.
#include "xsession.h"

#include <QDir>
#include <QFile>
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
        ASSERT_TRUE(Game->WaitForMainWindow()) << "the main window did not come up";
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
        Pause(400);
    }

    void ClickClose() { Game->ClickAt(OnScreen(L().CloseX + 6, L().CloseY + 6)); }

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

    TXServer X;
    TGameFolder Folder;
    TStandardSkin Skin = ReadStandardSkin();
    std::unique_ptr<TRunningGame> Game;
    QPoint Corner;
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
    const QImage empty = X.Screenshot();
    const int scoreRightBefore = ScoreTextRight(empty);

    Game->Key(QStringLiteral("Left"), 6); // the first bar enters at column 6
    Game->Key(QStringLiteral("Down"));
    Pause(1500);
    Game->Key(QStringLiteral("Left")); // later bars enter at column 5
    Game->Key(QStringLiteral("Down"));
    Pause(1500);
    const QImage twoBars = X.Screenshot();
    for (int c = 0; c < 12; ++c)
        EXPECT_EQ(twoBars.pixel(Cell(c, 21)) != empty.pixel(Cell(c, 21)), c < 8) << "column " << c;

    Game->Key(QStringLiteral("Right"), 3);
    Game->Key(QStringLiteral("Down"));
    Pause(1500);
    const QImage cleared = X.Screenshot();
    for (int c = 0; c < 12; ++c)
        EXPECT_EQ(cleared.pixel(Cell(c, 21)), empty.pixel(Cell(c, 21))) << "column " << c;
    EXPECT_GT(ScoreTextRight(cleared), scoreRightBefore + 3) << "\"Score: 0\" became \"Score: 10\"";
}

TEST_F(StakkoE2E, DraggingTheTitleAreaMovesTheWindow)
{
    const QPoint grip = OnScreen((L().DragLeft + L().DragRight) / 2, (L().DragTop + L().DragBottom) / 2);
    const QString xdotool = QStringLiteral("xdotool");
    X.Run(xdotool, { "mousemove", "--sync", QString::number(grip.x()), QString::number(grip.y()) });
    X.Run(xdotool, { "mousedown", "1" });
    for (int step = 1; step <= 4; ++step)
        X.Run(xdotool,
            { "mousemove", "--sync", QString::number(grip.x() + 15 * step),
                QString::number(grip.y() + 10 * step) });
    X.Run(xdotool, { "mouseup", "1" });
    Pause(500);
    EXPECT_EQ(Game->Geometry().topLeft(), Corner + QPoint(60, 40));
}

TEST_F(StakkoE2E, ClosingDuringPlayAsksAndNoPlaysOnWhileYesQuitsAndCleansUp)
{
    StartGame();
    ClickClose();
    Answer(QStringLiteral("n"));
    ASSERT_TRUE(Game->Running());
    const QImage before = X.Screenshot();
    Pause(1500);
    const QImage later = X.Screenshot();
    bool fell = false;
    for (int r = 0; r < 22 && !fell; ++r)
        for (int c = 0; c < 12 && !fell; ++c)
            fell = before.pixel(Cell(c, r)) != later.pixel(Cell(c, r));
    EXPECT_TRUE(fell) << "after No the game runs on";

    ClickClose();
    Answer(QStringLiteral("y"));
    ASSERT_TRUE(Game->WaitForExit(10000));
    EXPECT_EQ(Game->ExitCode(), 0);
    for (const char* name : { "recform.bmp", "nmb.cfg", "1.jpg", "100.jpg" })
        EXPECT_FALSE(QFile::exists(Folder.File(name))) << name;
    EXPECT_TRUE(QFile::exists(Folder.File("aboutpel.jpg")));
}

} // namespace
