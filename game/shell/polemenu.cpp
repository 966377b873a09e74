/*
 * Builds the field's context menu, opens it and turns the chosen item into a command. The ticks
 * are copied from the field's settings before each opening, and the choice goes back through the
 * commands object, so the menu keeps no settings of its own. The options page is reached through a
 * callback that the owner may leave unset.
 */
#include "polemenu.h"

#include "fieldcontrol.h"
#include "gamedialogs.h"
#include "maincommands.h"

#include <QActionGroup>

namespace {

QAction* AddTickItem(QMenu& menu, const QString& text)
{
    QAction* item = menu.addAction(text);
    item->setCheckable(true);
    return item;
}

} // namespace

TPoleMenu::TPoleMenu(TMainCommands& commands, IFieldControl& field, IDialogs& dialogs, QWidget* parent)
    : Menu(parent)
    , Commands(commands)
    , Field(field)
    , Dialogs(dialogs)
    , Parent(parent)
{
    RotateDirection = Menu.addMenu(tr("Rotate direction"));
    //: The direction figures turn in.
    RotateLeft = AddTickItem(*RotateDirection, tr("Left"));
    RotateRight = AddTickItem(*RotateDirection, tr("Right"));
    // An action group is exclusive by default, so ticking one direction unticks the other. The
    // menu owns the group.
    auto* rotateGroup = new QActionGroup(&Menu);
    rotateGroup->addAction(RotateLeft);
    rotateGroup->addAction(RotateRight);

    ChangePicture = Menu.addAction(tr("Change Picture"));
    ChangePicture->setVisible(false);

    //: A submenu: how a figure drops.
    Down = Menu.addMenu(tr("Down"));
    //: The figure drops to the bottom at once.
    DownNormal = AddTickItem(*Down, tr("Normal"));
    //: The figure drops one row at a time.
    DownStepByStep = AddTickItem(*Down, tr("Step by Step"));
    auto* downGroup = new QActionGroup(&Menu);
    downGroup->addAction(DownNormal);
    downGroup->addAction(DownStepByStep);

    //: The background picture changes every hundred points.
    PictureRotation = AddTickItem(Menu, tr("Picture rotation"));
    BottomUpFalling = AddTickItem(Menu, tr("Use bottom-up falling"));
    Menu.addSeparator();
    OptionsPage = Menu.addAction(tr("&Options..."));
    // This must come last, since it touches the tick items created above.
    SetTicks();
}

void TPoleMenu::SetItemImages(const QIcon& rotate, const QIcon& down)
{
    RotateDirection->setIcon(rotate);
    Down->setIcon(down);
}

// Two settings are stored in the opposite sense to their items: StopPictureRotation true means
// that Picture rotation is unticked, and StepByStepDown false ticks Normal.
void TPoleMenu::SetTicks()
{
    const TControlSettings controls = Field.Controls();
    RotateLeft->setChecked(controls.RotDirLeft);
    RotateRight->setChecked(!controls.RotDirLeft);
    DownNormal->setChecked(!controls.StepByStepDown);
    DownStepByStep->setChecked(controls.StepByStepDown);
    PictureRotation->setChecked(!controls.StopPictureRotation);
    BottomUpFalling->setChecked(controls.BottomUpFalling);
}

void TPoleMenu::Popup(const QPoint& globalPos)
{
    SetTicks();
    Commands.MenuAboutToOpen();
    Run(Dialogs.ExecMenu(Menu, globalPos));
}

// Qt flips a checkable item before reporting it as chosen, so isChecked() is already the state the
// player wants. A null item matches no branch and does nothing.
void TPoleMenu::Run(QAction* item)
{
    if (item == RotateLeft || item == RotateRight) {
        Commands.SetRotDirLeft(item == RotateLeft);
    } else if (item == DownNormal || item == DownStepByStep) {
        Commands.SetStepByStepDown(item == DownStepByStep);
    } else if (item == PictureRotation) {
        Commands.SetPictureRotation(PictureRotation->isChecked());
    } else if (item == BottomUpFalling) {
        // If the change is not carried out, the tick that Qt has already flipped is turned back.
        if (!Commands.ChangeFallDirection(Parent, BottomUpFalling->isChecked()))
            BottomUpFalling->setChecked(!BottomUpFalling->isChecked());
    } else if (item == OptionsPage && ShowOptionsPage) {
        ShowOptionsPage();
    }
}
