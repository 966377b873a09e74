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
    RotateDirection = Menu.addMenu(QStringLiteral("Rotate direction"));
    RotateLeft = AddTickItem(*RotateDirection, QStringLiteral("Left"));
    RotateRight = AddTickItem(*RotateDirection, QStringLiteral("Right"));
    auto* rotateGroup = new QActionGroup(&Menu);
    rotateGroup->addAction(RotateLeft);
    rotateGroup->addAction(RotateRight);

    ChangePicture = Menu.addAction(QStringLiteral("Change Picture"));
    ChangePicture->setVisible(false);

    Down = Menu.addMenu(QStringLiteral("Down"));
    DownNormal = AddTickItem(*Down, QStringLiteral("Normal"));
    DownStepByStep = AddTickItem(*Down, QStringLiteral("Step by Step"));
    auto* downGroup = new QActionGroup(&Menu);
    downGroup->addAction(DownNormal);
    downGroup->addAction(DownStepByStep);

    PictureRotation = AddTickItem(Menu, QStringLiteral("Picture rotation"));
    BottomUpFalling = AddTickItem(Menu, QStringLiteral("Use bottom-up falling"));
    Menu.addSeparator();
    OptionsPage = Menu.addAction(QStringLiteral("&Options..."));
    SetTicks();
}

void TPoleMenu::SetItemImages(const QIcon& rotate, const QIcon& down)
{
    RotateDirection->setIcon(rotate);
    Down->setIcon(down);
}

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

void TPoleMenu::Run(QAction* item)
{
    if (item == RotateLeft || item == RotateRight) {
        Commands.SetRotDirLeft(item == RotateLeft);
    } else if (item == DownNormal || item == DownStepByStep) {
        Commands.SetStepByStepDown(item == DownStepByStep);
    } else if (item == PictureRotation) {
        Commands.SetPictureRotation(PictureRotation->isChecked());
    } else if (item == BottomUpFalling) {
        if (!Commands.ChangeFallDirection(Parent, BottomUpFalling->isChecked()))
            BottomUpFalling->setChecked(!BottomUpFalling->isChecked());
    } else if (item == OptionsPage && ShowOptionsPage) {
        ShowOptionsPage();
    }
}
