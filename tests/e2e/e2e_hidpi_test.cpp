// The game on a high-density screen: at scale factor 2 every pixel of the
// skin, the field's picture and the window's shape is a 2 x 2 square of the
// same colour as at scale 1 (nearest neighbour, no smoothing); a fractional
// factor draws as the whole factor below it.
#include "xsession.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>

namespace {

// The window and a frame of the root around it, which shows the shape.
constexpr int Margin = 6;

class HiDpiE2E : public testing::Test {
protected:
    // screen: the Xvfb's width x height x depth.
    explicit HiDpiE2E(const QString& screen = QStringLiteral("1920x1600x24"))
        : X(screen)
    {
    }

    void SetUp() override
    {
        ASSERT_TRUE(X.Running()) << "no Xvfb could be started";
        ASSERT_TRUE(Folder.Ready());
        ASSERT_TRUE(Skin.Ready) << "the standard skin could not be read";
    }

    // Starts the game at a scale factor and keeps its window with a margin of
    // the root around it; the game is ended (not closed, so that the picture
    // behind the field stays unpacked for the next run).
    // variable: QT_SCALE_FACTOR, or QT_SCREEN_SCALE_FACTORS for the screen's own.
    QImage WindowAt(const QString& factor, int width, const QString& name,
        const QString& variable = QStringLiteral("QT_SCALE_FACTOR"))
    {
        QProcessEnvironment extra;
        if (!factor.isEmpty())
            extra.insert(variable, factor);
        TRunningGame game(X, Folder, extra);
        if (!game.WaitForMainWindow(width)) {
            const QImage screen = X.Screenshot();
            KeepShot(screen, name + QStringLiteral("-failed"));
            ADD_FAILURE() << "no main window " << width << " pixels wide at scale " << factor.toStdString();
            return {};
        }
        game.MoveTo({ 1, 1 });
        const int m = Margin * width / 400;
        const QRect area = game.Geometry().adjusted(-m, -m, m, m);
        // The window is done painting (the pointer's leaving included) when
        // two screenshots in a row agree.
        QImage screen = X.Screenshot();
        for (int i = 0; i < 20; ++i) {
            QImage again = X.Screenshot();
            const bool settled = again.copy(area) == screen.copy(area);
            screen = std::move(again);
            if (settled)
                break;
        }
        KeepShot(screen, name);
        return screen.copy(area);
    }

    // Places the text labels take: fonts are drawn anew at each size, so
    // their pixels are not the 1x pixels enlarged. The next-figure box shows
    // a figure chosen at random.
    [[nodiscard]] QRegion NotCompared() const
    {
        const TSkinLayout& l = Skin.Layout;
        QRegion skip;
        skip += QRect(l.CaptionX - 4, l.CaptionY - 4, 200, 40);
        skip += QRect(l.ScoreX - 4, l.ScoreY - 4, 140, 26);
        skip += QRect(l.LevelX - 4, l.LevelY - 4, 140, 26);
        skip += QRect(l.PreviewX, l.PreviewY, 68, 68);
        return skip.translated(Margin, Margin);
    }

    // Expects `big` to be `one`, every pixel a k x k square, outside the
    // labels.
    void ExpectEnlarged(const QImage& one, const QImage& big, int k) const
    {
        ASSERT_FALSE(one.isNull());
        ASSERT_FALSE(big.isNull());
        ASSERT_EQ(big.size(), one.size() * k);
        const QRegion skip = NotCompared();
        int compared = 0;
        int differing = 0;
        QPoint first(-1, -1);
        for (int y = 0; y < big.height(); ++y) {
            for (int x = 0; x < big.width(); ++x) {
                if (skip.contains(QPoint(x / k, y / k)))
                    continue;
                ++compared;
                if (big.pixel(x, y) != one.pixel(x / k, y / k)) {
                    if (differing++ == 0)
                        first = QPoint(x, y);
                }
            }
        }
        EXPECT_GT(compared, big.width() * big.height() * 3 / 4);
        EXPECT_EQ(differing, 0) << "first at " << first.x() << ", " << first.y() << " of the " << k
                                << "x window";
    }

    // Writes options.cfg of the game folder.
    [[nodiscard]] bool WriteOptions(const QByteArray& text) const
    {
        QFile options(Folder.File(QStringLiteral("options.cfg")));
        return options.open(QIODevice::WriteOnly | QIODevice::Truncate) && options.write(text) == text.size();
    }

    TXServer X;
    TGameFolder Folder;
    TSkinFacts Skin = ReadStandardSkin();
};

class DoubleSize : public HiDpiE2E, public testing::WithParamInterface<const char*> { };

// Scale factor 2, and the window size 2x of the options page (which the next
// start takes): each the 1x window, every pixel a 2 x 2 square.
TEST_P(DoubleSize, IsScaleOneEnlargedByNearestNeighbour)
{
    const bool option = std::string(GetParam()) == "WindowScale";
    const QImage one = WindowAt({}, 400, QStringLiteral("hidpi-scale1"));
    if (option) {
        ASSERT_TRUE(WriteOptions("WindowScale=2\r\n"));
    }
    const QImage two = option ? WindowAt({}, 800, QStringLiteral("hidpi-window2x"))
                              : WindowAt(QStringLiteral("2"), 800, QStringLiteral("hidpi-scale2"));
    ExpectEnlarged(one, two, 2);
}

INSTANTIATE_TEST_SUITE_P(Ways, DoubleSize, testing::Values("QT_SCALE_FACTOR", "WindowScale"),
    [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

// The 3x window, 1200 x 1500 from the game's first place, needs a taller
// screen.
class TripleSize : public HiDpiE2E {
protected:
    TripleSize()
        : HiDpiE2E(QStringLiteral("2048x2048x24"))
    {
    }
};

TEST_F(TripleSize, IsScaleOneEnlargedByNearestNeighbour)
{
    const QImage one = WindowAt({}, 400, QStringLiteral("hidpi-scale1"));
    ASSERT_TRUE(WriteOptions("WindowScale=3\r\n"));
    ExpectEnlarged(one, WindowAt({}, 1200, QStringLiteral("hidpi-window3x")), 3);
}

// A screen of 1280 x 1024 holds the 400 x 500 skin twice over, not three
// times.
class FullScreenE2E : public HiDpiE2E {
protected:
    FullScreenE2E()
        : HiDpiE2E(QStringLiteral("1280x1024x24"))
    {
    }
};

bool Near(QRgb a, QRgb b, int within)
{
    return std::abs(qRed(a) - qRed(b)) <= within && std::abs(qGreen(a) - qGreen(b)) <= within
        && std::abs(qBlue(a) - qBlue(b)) <= within;
}

// Full screen: the window covers the screen, the game in its middle as the
// 1x window enlarged by nearest neighbour at the largest whole factor that
// fits (2 here), and everything else, the corners outside the skin's shape
// included, in one colour: the skin's own, that of its title area.
TEST_F(FullScreenE2E, CentresTheGameAtTheLargestWholeFactorInTheSkinsColour)
{
    const QImage one = WindowAt({}, 400, QStringLiteral("fullscreen-scale1"));
    ASSERT_FALSE(one.isNull());
    ASSERT_TRUE(WriteOptions("FullScreen=1\r\n"));
    TRunningGame game(X, Folder);
    ASSERT_TRUE(game.WaitForMainWindow(1280)) << "no window as wide as the screen";
    EXPECT_EQ(game.Geometry(), QRect(0, 0, 1280, 1024));
    // Away from every button, so that none is hovered.
    game.MoveTo({ 0, 0 });
    const QRect screenArea(0, 0, 1280, 1024);
    QImage screen = X.WaitForPainted(screenArea);
    ASSERT_FALSE(screen.isNull());
    KeepShot(screen, QStringLiteral("fullscreen"));

    constexpr int k = 2;
    const QPoint corner((1280 / k - 400) / 2 * k, (1024 / k - 500) / 2 * k);
    const QRect game2x(corner, QSize(400, 500) * k);
    const TSkinLayout& l = Skin.Layout;
    const QRect title
        = QRect(QPoint(l.DragLeft, l.DragTop), QPoint(l.DragRight, l.DragBottom)).adjusted(2, 2, -2, -2);
    const QRgb surround = screen.pixel(0, 0) & RGB_MASK;
    // The title area shades its colour: a good part of it lies close to the
    // surround's.
    int near = 0;
    for (int y = title.top(); y <= title.bottom(); ++y)
        for (int x = title.left(); x <= title.right(); ++x)
            near += Near(one.pixel(QPoint(x, y) + QPoint(Margin, Margin)), surround, 8) ? 1 : 0;
    EXPECT_GE(near * 5, title.width() * title.height())
        << std::hex << surround << " is not the colour of the skin's title area";

    const QRegion skip = NotCompared();
    int differing = 0;
    int surroundOther = 0;
    QPoint first(-1, -1);
    for (int y = 0; y < screen.height(); ++y) {
        for (int x = 0; x < screen.width(); ++x) {
            const QPoint onScreen(x, y);
            const QPoint onSkin((x - corner.x()) / k, (y - corner.y()) / k);
            const bool inGame = game2x.contains(onScreen) && Skin.Shape.contains(onSkin);
            if (inGame && skip.contains(onSkin + QPoint(Margin, Margin)))
                continue;
            const QRgb want = inGame ? one.pixel(onSkin + QPoint(Margin, Margin)) & RGB_MASK : surround;
            if ((screen.pixel(onScreen) & RGB_MASK) == want)
                continue;
            ++(inGame ? differing : surroundOther);
            if (first.x() < 0)
                first = onScreen;
        }
    }
    EXPECT_EQ(differing, 0) << "first at " << first.x() << ", " << first.y();
    EXPECT_EQ(surroundOther, 0) << "first at " << first.x() << ", " << first.y();
}

class FractionalScale : public HiDpiE2E, public testing::WithParamInterface<const char*> { };

// Both the application's factor and a screen's own factor of 1.5 draw at 1x.
TEST_P(FractionalScale, DrawsAtTheWholeFactorBelow)
{
    const QString variable = QString::fromLatin1(GetParam());
    const QImage one = WindowAt({}, 400, QStringLiteral("hidpi-scale1"));
    const QImage fraction
        = WindowAt(QStringLiteral("1.5"), 400, QStringLiteral("hidpi-scale1.5-") + variable, variable);
    ASSERT_FALSE(one.isNull());
    ASSERT_FALSE(fraction.isNull());
    ASSERT_EQ(fraction.size(), one.size());
    const QRegion skip = NotCompared();
    int differing = 0;
    for (int y = 0; y < one.height(); ++y)
        for (int x = 0; x < one.width(); ++x)
            if (!skip.contains(QPoint(x, y)) && fraction.pixel(x, y) != one.pixel(x, y))
                ++differing;
    EXPECT_EQ(differing, 0);
}

INSTANTIATE_TEST_SUITE_P(Variables, FractionalScale,
    testing::Values("QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS"),
    [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

} // namespace
