// The options of modern games, played in a real X server with the bars-only
// figure file: the landing shadow in the skin's colour, a kick off the right
// wall, soft drop beside the hard drop, and the new-game keys.
#include "xsession.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <memory>

namespace {

bool WriteText(const QString& path, const QByteArray& text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size();
}

// A quarter of the shadow colour over what lies beneath, per channel.
QRgb ShadowOver(QRgb under, TColorRef colour)
{
    const auto mix = [](int a, int b) { return (a * 3 + b) / 4; };
    return qRgb(mix(qRed(under), RedOf(colour)), mix(qGreen(under), GreenOf(colour)),
        mix(qBlue(under), BlueOf(colour)));
}

class ModernE2E : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(X.Running()) << "no Xvfb could be started";
        ASSERT_TRUE(Folder.Ready());
        ASSERT_TRUE(Skin.Ready) << "the standard skin could not be read";
    }

    // Starts the game with these lines in options.cfg (and keys.cfg).
    void Start(const QByteArray& options, const QByteArray& keys = {})
    {
        ASSERT_TRUE(WriteText(Folder.File(QStringLiteral("options.cfg")), options));
        if (!keys.isEmpty()) {
            ASSERT_TRUE(WriteText(Folder.File(QStringLiteral("keys.cfg")), keys));
        }
        Game = std::make_unique<TRunningGame>(X, Folder);
        ASSERT_TRUE(Game->WaitForMainWindow()) << "the main window did not come up";
        Corner = Game->Geometry().topLeft();
        Game->MoveTo({ 1, 1 });
        Empty = X.WaitForPainted(Game->Geometry());
        ASSERT_FALSE(Empty.isNull());
    }

    [[nodiscard]] TFieldPlay Play() const { return { X, *Game, Skin.Layout, Corner }; }
    [[nodiscard]] QPoint Cell(int c, int r) const { return Play().Cell(c, r); }

    // Whether the cells first to last of row r show the shadow, and the
    // cells beside them the empty field.
    [[nodiscard]] bool ShadowAt(const QImage& shot, int r, int first, int last) const
    {
        for (int c = 0; c < 12; ++c) {
            const QRgb under = Empty.pixel(Cell(c, r));
            const QRgb want
                = c >= first && c <= last ? ShadowOver(under, Skin.Layout.CaptionHighlight) : under;
            if ((shot.pixel(Cell(c, r)) & RGB_MASK) != (want & RGB_MASK))
                return false;
        }
        return true;
    }

    // Waits until the screen shows what `holds` looks for; false (and the
    // screen kept under `name`) when it never does.
    bool WaitForScreen(const QString& name, const std::function<bool(const QImage&)>& holds)
    {
        QImage shot;
        if (WaitUntil([&] { return holds(shot = X.Screenshot()); }))
            return true;
        KeepShot(shot, name);
        return false;
    }

    TXServer X;
    TGameFolder Folder;
    TSkinFacts Skin = ReadStandardSkin();
    std::unique_ptr<TRunningGame> Game;
    QPoint Corner;
    QImage Empty;
};

// F2 starts the game; the bar's shadow lies on the bottom row under it, in
// the skin's caption colour, and follows it to the left.
TEST_F(ModernE2E, ShadowShowsWhereTheBarLandsAndFollowsIt)
{
    Start("LandingShadow=1\r\n");
    Game->Key(QStringLiteral("F2"));
    ASSERT_TRUE(WaitForScreen(QStringLiteral("modern-shadow-failed"), [&](const QImage& shot) {
        return ShadowAt(shot, 21, 6, 9);
    })) << "no shadow under the first bar (columns 6 to 9)";
    Game->Key(QStringLiteral("Left"));
    EXPECT_TRUE(WaitForScreen(QStringLiteral("modern-shadow-left-failed"), [&](const QImage& shot) {
        return ShadowAt(shot, 21, 5, 8);
    })) << "the shadow did not follow the bar";
}

class KickE2E : public ModernE2E, public testing::WithParamInterface<bool> { };

// Ctrl+N starts the game. The bar stood upright against the right wall turns
// flat three cells back from it with kicks; without them the turn is
// refused as designed and the bar lands upright in the last column.
TEST_P(KickE2E, UprightBarAgainstTheRightWallTurns)
{
    const bool kicks = GetParam();
    Start(kicks ? "Kicks=1\r\n" : "Kicks=0\r\n");
    Game->Key(QStringLiteral("ctrl+n"));
    ASSERT_TRUE(WaitUntil([&] { return Play().FieldChanged(Empty, X.Screenshot()); }))
        << "Ctrl+N started no game";
    Game->Key(QStringLiteral("Up"));
    Game->Key(QStringLiteral("Right"), 5);
    Game->Key(QStringLiteral("Up"));
    Game->Key(QStringLiteral("Down"));
    if (kicks)
        EXPECT_TRUE(WaitForScreen(QStringLiteral("modern-kick-failed"), [&](const QImage& shot) {
            return Play().CellsFilled(Empty, shot, 21, 8, 11)
                && shot.pixel(Cell(7, 21)) == Empty.pixel(Cell(7, 21));
        })) << "the bar did not land flat in columns 8 to 11";
    else
        EXPECT_TRUE(WaitForScreen(QStringLiteral("modern-nokick-failed"), [&](const QImage& shot) {
            for (int r = 18; r < 22; ++r)
                if (!Play().CellsFilled(Empty, shot, r, 11, 11))
                    return false;
            return shot.pixel(Cell(10, 21)) == Empty.pixel(Cell(10, 21));
        })) << "the bar did not land upright in column 11";
}

// With Escape pausing, Escape pauses the running game (the paused picture
// shows) and a second Escape plays on, where the designed key would only
// minimize the window again.
TEST_F(ModernE2E, EscapePausesAndPlaysOn)
{
    Start("EscapePauses=1\r\n");
    Game->Key(QStringLiteral("F2"));
    ASSERT_TRUE(WaitUntil([&] { return Play().FieldChanged(Empty, X.Screenshot()); }))
        << "F2 started no game";
    Game->Key(QStringLiteral("Escape"));
    ASSERT_TRUE(WaitForScreen(QStringLiteral("modern-escape-pause-failed"), [&](const QImage& shot) {
        return Play().ShowsStatus(shot, Skin.PausedPicture);
    })) << "Escape did not pause the game";
    EXPECT_FALSE(X.FindWindow(QStringLiteral("Brikavo")).isEmpty()) << "the window went";
    Game->Key(QStringLiteral("Escape"));
    EXPECT_TRUE(WaitForScreen(QStringLiteral("modern-escape-resume-failed"), [&](const QImage& shot) {
        return !Play().ShowsStatus(shot, Skin.PausedPicture);
    })) << "the second Escape did not play on";
}

INSTANTIATE_TEST_SUITE_P(Options, KickE2E, testing::Bool(),
    [](const testing::TestParamInfo<bool>& info) { return std::string(info.param ? "Kicks" : "Designed"); });

// With soft drop, Down moves the bar a row per press and does not land it
// (as the drop, which Space now is, would at once); Space lands it.
TEST_F(ModernE2E, SoftDropStepsAndSpaceDrops)
{
    Start("SoftDrop=1\r\n", "SoftDrop=Down\r\nDrop=Space\r\n");
    const auto barRow = [&](const QImage& shot) {
        for (int r = 0; r < 22; ++r)
            if (Play().CellsFilled(Empty, shot, r, 6, 9))
                return r;
        return -1;
    };
    Game->Key(QStringLiteral("F2"));
    int before = -1;
    ASSERT_TRUE(WaitUntil([&] { return (before = barRow(X.Screenshot())) >= 0; })) << "F2 started no game";
    Game->Key(QStringLiteral("Down"), 8);
    // The first screen on which the bar is eight rows on or more.
    int after = -1;
    ASSERT_TRUE(WaitForScreen(QStringLiteral("modern-softdrop-failed"),
        [&](const QImage& shot) {
            after = barRow(shot);
            return after - before >= 8;
        }))
        << "the bar stayed at row " << after;
    EXPECT_LT(after, 21) << "Down dropped the bar to the bottom row";
    Game->Key(QStringLiteral("space"));
    EXPECT_TRUE(WaitForScreen(QStringLiteral("modern-harddrop-failed"), [&](const QImage& s) {
        return Play().CellsFilled(Empty, s, 21, 6, 9);
    })) << "Space did not drop the bar to the bottom row";
}

} // namespace
