// The keys page on the offscreen platform, driven by the pointer and the
// keyboard as a player drives it.
#include "keysform.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

class KeysFormTest : public testing::Test {
protected:
    void Click(const QRect& box, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(&Page, button, Qt::NoModifier, box.center());
    }
    void Bind(TKeyCommand command, int place, Qt::Key key)
    {
        Click(Page.KeyBox(command, place));
        QTest::keyClick(&Page, key);
    }

    TKeysForm Page { TKeyBindings::Defaults(), TKeysFormLook {} };
};

TEST_F(KeysFormTest, AClickedBoxTakesTheNextKey)
{
    Bind(TKeyCommand::Drop, 1, Qt::Key_Space);
    EXPECT_EQ(Page.Keys().Key(TKeyCommand::Drop, 1), Qt::Key_Space);
    // Tab, which would move the focus, is a key like any other here.
    Bind(TKeyCommand::StartStop, 0, Qt::Key_Tab);
    EXPECT_EQ(Page.Keys().CommandOf(Qt::Key_Tab), TKeyCommand::StartStop);
    EXPECT_EQ(Page.Message(), "");
    EXPECT_EQ(Page.result(), 0);
}

TEST_F(KeysFormTest, AKeyOfAnotherActionIsRefusedWithAMessage)
{
    Bind(TKeyCommand::Left, 0, Qt::Key_P);
    EXPECT_EQ(Page.Keys(), TKeyBindings::Defaults());
    EXPECT_EQ(Page.Message(), "The key P is already used for \"Set/Unset pause\".");
    // Neither does a key the game cannot name take a place.
    Bind(TKeyCommand::Left, 1, Qt::Key_Shift);
    EXPECT_EQ(Page.Keys(), TKeyBindings::Defaults());
    EXPECT_EQ(Page.Message(), "This key cannot be used in the game.");
}

TEST_F(KeysFormTest, RightClickEmptiesAndDefaultsBringTheGamesKeysBack)
{
    Click(Page.KeyBox(TKeyCommand::Pause, 0), Qt::RightButton);
    Bind(TKeyCommand::Rotate, 0, Qt::Key_P);
    EXPECT_EQ(Page.Keys().CommandOf(Qt::Key_P), TKeyCommand::Rotate);
    EXPECT_EQ(Page.Keys().Key(TKeyCommand::Pause, 0), NoKey);
    Click(Page.DefaultsButton());
    EXPECT_EQ(Page.Keys(), TKeyBindings::Defaults());
}

TEST_F(KeysFormTest, EscapeWhileWaitingIsAKeyAndOtherwiseCancels)
{
    Click(Page.KeyBox(TKeyCommand::Minimize, 0), Qt::RightButton);
    Bind(TKeyCommand::Pause, 1, Qt::Key_Escape);
    EXPECT_EQ(Page.Keys().Key(TKeyCommand::Pause, 1), Qt::Key_Escape);
    Page.show();
    QTest::keyClick(&Page, Qt::Key_Escape);
    EXPECT_EQ(Page.result(), QDialog::Rejected);
    Page.show();
    Click(Page.OkButton());
    EXPECT_EQ(Page.result(), QDialog::Accepted);
}

TEST(KeysFormLook, TheMainColourIsTheOneMostOfThePictureHas)
{
    QImage picture(30, 30, QImage::Format_RGB32);
    picture.fill(QColor(0x22, 0x33, 0x99));
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 30; ++x)
            picture.setPixelColor(x, y, Qt::white);
    // Shades a little apart count as one colour.
    picture.setPixelColor(0, 27, QColor(0x25, 0x36, 0x9C));
    const QColor main = MainColourOf(picture);
    EXPECT_LE(std::abs(main.red() - 0x22) + std::abs(main.green() - 0x33) + std::abs(main.blue() - 0x99), 24);
    EXPECT_EQ(MainColourOf(QImage()), QColor(Qt::black));
    // Outside the window's shape nothing counts.
    EXPECT_EQ(MainColourOf(picture, QRegion(0, 0, 30, 9)).rgb() & 0xF0F0F0, 0xF0F0F0u);
}

} // namespace

namespace {

// Ctrl held with a key binds the Ctrl+ form; Ctrl alone keeps the box
// waiting.
TEST_F(KeysFormTest, CtrlWithAKeyIsAKeyOfItsOwn)
{
    Click(Page.KeyBox(TKeyCommand::StartStop, 0));
    QTest::keyClick(&Page, Qt::Key_Control, Qt::ControlModifier);
    QTest::keyClick(&Page, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(Page.Keys().Key(TKeyCommand::StartStop, 0), CtrlModifier | 'S');
    EXPECT_EQ(Page.Keys().CommandOf('S'), std::nullopt);
}

} // namespace
