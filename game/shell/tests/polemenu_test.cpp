/*
 * Checks the field's popup menu against fakes, with no real field or dialogs behind it. A test
 * sets the fake field's settings and scripts the dialogs, then calls Popup, which shows the menu
 * and applies the item the script returns before it comes back. The results are then read from the
 * ticks, the fake field's settings and what the dialogs recorded.
 */
#include "fakes.h"
#include "polemenu.h"

#include <gtest/gtest.h>

namespace {

// The members refer to one another, so their order matters: Commands needs the four above it and
// Menu needs Commands. Destruction runs in reverse and removes the menu first.
class PoleMenuTest : public testing::Test {
protected:
    TFakeField Field;
    TRecordingWindow Window;
    TScriptedDialogs Dialogs;
    TQtDropPacer Pacer;
    TMainCommands Commands { Field, Window, Dialogs, Pacer };
    TPoleMenu Menu { Commands, Field, Dialogs, nullptr };
};

TEST_F(PoleMenuTest, OpeningTicksTheItemsFromTheSettingsAndPausesARunningGame)
{
    Field.Settings = { false, true, true, true };
    Menu.Popup({ 0, 0 });
    EXPECT_EQ(Dialogs.MenuShown, &Menu.Menu);
    EXPECT_FALSE(Menu.RotateLeft->isChecked());
    EXPECT_TRUE(Menu.RotateRight->isChecked());
    EXPECT_FALSE(Menu.DownNormal->isChecked());
    EXPECT_TRUE(Menu.DownStepByStep->isChecked());
    // The setting is a stop flag, so its tick is the inverse: StopPictureRotation true shows as no
    // tick.
    EXPECT_FALSE(Menu.PictureRotation->isChecked());
    EXPECT_TRUE(Menu.BottomUpFalling->isChecked());
    EXPECT_FALSE(Menu.ChangePicture->isVisible());
    EXPECT_EQ(Field.State(), TPlayState::Paused);
    Menu.Popup({ 0, 0 });
    EXPECT_EQ(Field.State(), TPlayState::Paused) << "closing the menu does not resume";
}

// The menu holds the field's own items and one way to the options page,
// which holds every option of the game's additions: no second switch for
// any of them.
TEST_F(PoleMenuTest, HoldsTheFieldsItemsAndTheOptionsPageOnly)
{
    QStringList texts;
    for (const QAction* item : Menu.Menu.actions())
        texts << (item->isSeparator() ? QStringLiteral("-") : item->text());
    EXPECT_EQ(texts,
        QStringList({ QStringLiteral("Rotate direction"), QStringLiteral("Change Picture"),
            QStringLiteral("Down"), QStringLiteral("Picture rotation"),
            QStringLiteral("Use bottom-up falling"), QStringLiteral("-"), QStringLiteral("&Options...") }));
    bool shown = false;
    Menu.ShowOptionsPage = [&] { shown = true; };
    Dialogs.PickItem = [this](QMenu&) { return Menu.OptionsPage; };
    Menu.Popup({ 0, 0 });
    EXPECT_TRUE(shown);
}

TEST_F(PoleMenuTest, ItemsChangeTheirSettings)
{
    Dialogs.PickItem = [this](QMenu&) { return Menu.RotateRight; };
    Menu.Popup({ 0, 0 });
    EXPECT_FALSE(Field.Settings.RotDirLeft);
    Dialogs.PickItem = [this](QMenu&) { return Menu.DownStepByStep; };
    Menu.Popup({ 0, 0 });
    EXPECT_TRUE(Field.Settings.StepByStepDown);
    Dialogs.PickItem = [this](QMenu&) { return Menu.PictureRotation; };
    Menu.Popup({ 0, 0 });
    EXPECT_TRUE(Field.Settings.StopPictureRotation);
    EXPECT_FALSE(Menu.PictureRotation->isChecked());
}

TEST_F(PoleMenuTest, RefusedFallDirectionChangePutsTheTickBack)
{
    Field.State_ = TPlayState::Paused;
    // Answer false is the player's No to the question. Qt may already have flipped a checkable
    // item when it was picked, so a refusal must bring the tick back in line with the setting.
    Dialogs.Answer = false;
    Dialogs.PickItem = [this](QMenu&) { return Menu.BottomUpFalling; };
    Menu.Popup({ 0, 0 });
    EXPECT_FALSE(Menu.BottomUpFalling->isChecked());
    EXPECT_FALSE(Field.Settings.BottomUpFalling);
    EXPECT_EQ(Dialogs.Questions.size(), 1U);
}

} // namespace
