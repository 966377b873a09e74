/*
 * Checks where the main window may be dragged and placed, how its position is stored, and which
 * temporary files are deleted. The geometry tests pass plain points, rectangles and sizes, so they
 * need no visible window. TKeepOnScreen remembers the top it saw last, so the order of Check calls
 * within a test matters. The remaining tests touch real storage: a temporary folder of their own,
 * or settings that are cleared before and after use.
 */
#include "windowplace.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

struct TDragCase {
    QPoint Point;
    bool Inside;
};

class DragRectangleTest : public testing::TestWithParam<TDragCase> { };

// The rectangle's edges belong to the controls under it; only points strictly
// inside start a move.
TEST_P(DragRectangleTest, OnlyPointsStrictlyInsideMoveTheWindow)
{
    // The numbers are left, top, right and bottom, so x from 11 to 109 and y from 21 to 39 lie
    // inside. The cases pair each edge with the pixel just within it.
    const TDragRectangle rect { 10, 20, 110, 40 };
    EXPECT_EQ(InDragRectangle(rect, GetParam().Point), GetParam().Inside);
}

INSTANTIATE_TEST_SUITE_P(Edges, DragRectangleTest,
    testing::Values(TDragCase { { 10, 30 }, false }, TDragCase { { 11, 30 }, true },
        TDragCase { { 110, 30 }, false }, TDragCase { { 109, 30 }, true }, TDragCase { { 50, 20 }, false },
        TDragCase { { 50, 21 }, true }, TDragCase { { 50, 40 }, false }, TDragCase { { 50, 39 }, true },
        TDragCase { { 0, 0 }, false }),
    [](const testing::TestParamInfo<TDragCase>& info) {
        // Test names allow no minus sign and must differ, so each case needs its own point with no
        // negative coordinate.
        return "At" + std::to_string(info.param.Point.x()) + "x" + std::to_string(info.param.Point.y());
    });

// A new object corrects at its first check. The right edge would be at 900 + 300 = 1200, so x
// becomes 724 and y stays.
TEST(KeepOnScreenTest, WindowHalfOffTheRightEdgeComesBackAtTheNextCheck)
{
    TKeepOnScreen keep;
    const auto corrected = keep.Check(QRect(900, 100, 300, 500), QSize(1024, 768));
    ASSERT_TRUE(corrected.has_value());
    EXPECT_EQ(*corrected, QPoint(1024 - 300, 100));
}

// The first check records the top, 100. The second finds it unchanged and skips the correction;
// the third sees 101 and corrects x.
TEST(KeepOnScreenTest, WindowMovedOnlySidewaysIsLeftUntilItsTopChanges)
{
    TKeepOnScreen keep;
    EXPECT_FALSE(keep.Check(QRect(100, 100, 300, 500), QSize(1024, 768)).has_value());
    EXPECT_FALSE(keep.Check(QRect(900, 100, 300, 500), QSize(1024, 768)).has_value());
    const auto corrected = keep.Check(QRect(900, 101, 300, 500), QSize(1024, 768));
    ASSERT_TRUE(corrected.has_value());
    EXPECT_EQ(*corrected, QPoint(724, 101));
}

// The smallest corrected coordinate is 1, whereas ClampOntoScreen goes down to 0.
TEST(KeepOnScreenTest, WindowAboveAndLeftOfTheScreenIsPutAtOneOne)
{
    TKeepOnScreen keep;
    const auto corrected = keep.Check(QRect(-50, -30, 300, 500), QSize(1024, 768));
    ASSERT_TRUE(corrected.has_value());
    EXPECT_EQ(*corrected, QPoint(1, 1));
}

// The lowest top that fits is 768 - 500 = 268.
TEST(KeepOnScreenTest, WindowBelowTheScreenIsLiftedToItsBottomEdge)
{
    TKeepOnScreen keep;
    const auto corrected = keep.Check(QRect(10, 700, 300, 500), QSize(1024, 768));
    ASSERT_TRUE(corrected.has_value());
    EXPECT_EQ(*corrected, QPoint(10, 268));
}

// The largest x that fits is 1024 - 483 = 541, and -40 rises to 0. A corner that already fits is
// returned unchanged.
TEST(ClampOntoScreenTest, SavedCornerOffAShrunkScreenIsPulledBack)
{
    EXPECT_EQ(ClampOntoScreen({ 3000, -40 }, { 483, 579 }, QRect(0, 0, 1024, 768)), QPoint(541, 0));
    EXPECT_EQ(ClampOntoScreen({ 200, 100 }, { 483, 579 }, QRect(0, 0, 1024, 768)), QPoint(200, 100));
}

TEST(DeleteTemporaryFilesTest, RemovesThePicturesOfTheSetAndTheSkinFilesAndNothingElse)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The set has pictures 1 to 20, so 0.jpg and 21.jpg sit just outside it and must survive.
    QStringList kept { "21.jpg", "0.jpg", "aboutpel.jpg", "backgrns.msk", "brikavo.cfg", "records.tbl" };
    QStringList removed { "100.jpg", "nmb.cfg", "recform.bmp" };
    for (int i = 1; i <= 20; ++i)
        removed << QString::number(i) + ".jpg";
    for (const QString& name : kept + removed) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    DeleteTemporaryFiles(dir.path(), 20);
    QStringList left = QDir(dir.path()).entryList(QDir::Files);
    left.sort();
    kept.sort();
    EXPECT_EQ(left, kept);
}

TEST(DeleteTemporaryFilesTest, MissingFilesAreIgnored)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    DeleteTemporaryFiles(dir.path(), 5);
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

TEST(WindowPositionTest, PositionSurvivesBetweenRuns)
{
    QStandardPaths::setTestModeEnabled(true);
    // A position left by an earlier run would break the check that none is stored yet.
    QSettings(QStringLiteral("7kq"), QStringLiteral("Brikavo")).clear();
    EXPECT_FALSE(LoadWindowPosition().has_value());
    QWidget window;
    window.move(123, 45);
    SaveWindowPosition(window);
    const auto position = LoadWindowPosition();
    ASSERT_TRUE(position.has_value());
    EXPECT_EQ(*position, QPoint(123, 45));
    QSettings(QStringLiteral("7kq"), QStringLiteral("Brikavo")).clear();
}

} // namespace
