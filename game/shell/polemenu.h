#pragma once

#include <QCoreApplication>
#include <QMenu>

#include <functional>

class IDialogs;
class IFieldControl;
class TMainCommands;
class QAction;
class QWidget;

// The playing field's context menu: rotate direction, drop mode, picture
// rotation and bottom-up falling, each ticked from the field's settings when
// the menu opens. Every choice is written to the settings file at once.
class TPoleMenu {
    Q_DECLARE_TR_FUNCTIONS(TPoleMenu)

public:
    TPoleMenu(TMainCommands& commands, IFieldControl& field, IDialogs& dialogs, QWidget* parent);

    // Opens the menu at a screen point (a running game pauses) and runs the
    // chosen item.
    void Popup(const QPoint& globalPos);
    // The pictures of the "Rotate direction" and "Down" items.
    void SetItemImages(const QIcon& rotate, const QIcon& down);

    // The menu and its items, for the settings menu that opens it too.
    QMenu Menu;
    QMenu* RotateDirection;
    QMenu* Down;
    QAction* RotateLeft;
    QAction* RotateRight;
    QAction* ChangePicture;
    QAction* DownNormal;
    QAction* DownStepByStep;
    QAction* PictureRotation;
    QAction* BottomUpFalling;
    // The game's own additions, below a separator: the options page holds
    // them all, the keys page among them.
    QAction* OptionsPage;
    std::function<void()> ShowOptionsPage;

private:
    void SetTicks();
    void Run(QAction* item);

    TMainCommands& Commands;
    IFieldControl& Field;
    IDialogs& Dialogs;
    QWidget* Parent;
};
