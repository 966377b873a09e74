// The real main window on the offscreen platform, in a copy of the program
// folder: keys become clicks on the skin's painted buttons and reach the field
// through the button set, as a player's clicks do.
#include "mainformfixture.h"

#include <QElapsedTimer>
#include <QLabel>

namespace {

TEST_F(MainFormTest, StartButtonClickedThroughItsSurfaceStartsAGame)
{
    EXPECT_EQ(Form->Field().GetState(), psStopped);
    ClickStart();
    EXPECT_EQ(Form->Field().GetState(), psPlaying);
}

TEST_F(MainFormTest, ArrowKeysMoveTheFigureThroughThePaintedButtons)
{
    ClickStart();
    const int x = Form->Field().FigX;
    Press(Qt::Key_Left);
    EXPECT_EQ(Form->Field().FigX, x - 1);
    Press(Qt::Key_Right);
    Press(Qt::Key_Right);
    EXPECT_EQ(Form->Field().FigX, x + 1);
}

// A paused field accepts no move: the key's click lands on a button that is
// not active, and its release runs nothing.
TEST_F(MainFormTest, ArrowKeysDoNothingWhilePaused)
{
    ClickStart();
    Press(Qt::Key_P);
    ASSERT_EQ(Form->Field().GetState(), psPaused);
    const int x = Form->Field().FigX;
    Press(Qt::Key_Left);
    EXPECT_EQ(Form->Field().FigX, x);
    Press(Qt::Key_P);
    EXPECT_EQ(Form->Field().GetState(), psPlaying);
}

TEST_F(MainFormTest, DownKeyDropsTheBarOntoTheBottomRow)
{
    ClickStart();
    Press(Qt::Key_Down);
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 5000 && Form->Commands().DropActive)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    int filled = 0;
    for (int c = 0; c < 12; ++c)
        filled += Form->Field().Cell(c, 21);
    EXPECT_EQ(filled, 4);
}

TEST_F(MainFormTest, ClosingDuringPlayAsksAndNoPlaysOn)
{
    ClickStart();
    Dialogs.Answer = false;
    EXPECT_FALSE(Form->close());
    ASSERT_EQ(Dialogs.Questions.size(), 1U);
    EXPECT_EQ(Dialogs.Questions[0], "Do you really want to quit?");
    EXPECT_EQ(Form->Field().GetState(), psPlaying);
}

// The close and minimize buttons show their hover pictures while the pointer
// is on them; moving over the window's picture puts the normal ones back.
TEST_F(MainFormTest, MovingOverTheWindowsPictureUnhoversTheImageButtons)
{
    const TSkinLayout& l = Form->SkinLayout();
    // A point where only the window's own picture lies, between the field
    // and the button surfaces.
    const QPoint picture(l.FieldX + 12 * 17 + 4, l.ButtonsY - 4);
    const auto* under = qobject_cast<QLabel*>(Form->childAt(picture));
    ASSERT_TRUE(under && under->pixmap().size() == Form->size()) << "the point must lie on the window's picture";
    for (const QPoint button : { QPoint(l.CloseX, l.CloseY), QPoint(l.MinimizeX, l.MinimizeY) }) {
        const QRect area(button, QSize(12, 12));
        const QImage normal = Form->grab(area).toImage();
        QTest::mouseMove(Form.get(), button + QPoint(6, 6));
        Settle();
        EXPECT_NE(Form->grab(area).toImage(), normal) << "no hover picture at " << button.x() << "," << button.y();
        QTest::mouseMove(Form.get(), picture);
        Settle();
        EXPECT_EQ(Form->grab(area).toImage(), normal) << "still hovered at " << button.x() << "," << button.y();
    }
}

} // namespace
