// The game on a high-density screen: at scale factor 2 every pixel of the
// skin, the field's picture and the window's shape is a 2 x 2 square of the
// same colour as at scale 1 (nearest neighbour, no smoothing); a fractional
// factor draws as the whole factor below it.
#include "xsession.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <memory>

namespace {

// The window and a frame of the root around it, which shows the shape.
constexpr int Margin = 6;

class HiDpiE2E : public testing::Test {
protected:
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

    TXServer X { QStringLiteral("1920x1600x24") };
    TGameFolder Folder;
    TSkinFacts Skin = ReadStandardSkin();
};

class DoubleSize : public HiDpiE2E, public testing::WithParamInterface<const char*> { };

// Scale factor 2, and the window size 2x of the options page (which the
// next start takes): each the 1x window, every pixel a 2 x 2 square.
TEST_P(DoubleSize, IsScaleOneEnlargedByNearestNeighbour)
{
    const bool option = std::string(GetParam()) == "WindowScale";
    const QImage one = WindowAt({}, 400, QStringLiteral("hidpi-scale1"));
    if (option) {
        QFile options(Folder.File(QStringLiteral("options.cfg")));
        ASSERT_TRUE(options.open(QIODevice::WriteOnly) && options.write("WindowScale=2\r\n") > 0);
    }
    const QImage two = option ? WindowAt({}, 800, QStringLiteral("hidpi-window2x"))
                              : WindowAt(QStringLiteral("2"), 800, QStringLiteral("hidpi-scale2"));
    ASSERT_FALSE(one.isNull());
    ASSERT_FALSE(two.isNull());
    ASSERT_EQ(two.size(), one.size() * 2);
    const QRegion skip = NotCompared();
    int compared = 0;
    int differing = 0;
    QPoint first(-1, -1);
    for (int y = 0; y < two.height(); ++y) {
        for (int x = 0; x < two.width(); ++x) {
            if (skip.contains(QPoint(x / 2, y / 2)))
                continue;
            ++compared;
            if (two.pixel(x, y) != one.pixel(x / 2, y / 2)) {
                if (differing++ == 0)
                    first = QPoint(x, y);
            }
        }
    }
    EXPECT_GT(compared, two.width() * two.height() * 3 / 4);
    EXPECT_EQ(differing, 0) << "first at " << first.x() << ", " << first.y() << " of the 2x window";
}

INSTANTIATE_TEST_SUITE_P(Ways, DoubleSize, testing::Values("QT_SCALE_FACTOR", "WindowScale"),
    [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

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
