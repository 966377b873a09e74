#pragma once

#include "threadedtimer.h"
#include "uithreadqueue.h"

#include <QDialog>
#include <QString>

class ISkinMessages;
class TMenuSurface;

// What the settings and help menu windows share: a borderless modal window
// shaped by a region file of the skin, a paint box covering it on which a
// painted button set draws, and the one-shot timer that draws the buttons
// after the window itself has been painted.
class TMenuWindow : public QDialog {
public:
    // regionFile: the skin's shape of this window, in workFolder.
    TMenuWindow(ISkinMessages& messages, QString workFolder, QString regionFile, QSize designSize,
        QPoint designPlace, QWidget* parent);
    ~TMenuWindow() override;

    // Shapes the window from its region file; a missing or damaged file is
    // reported and the window keeps its size and shape.
    void ApplyShape();
    // Places the window at (x, y) of the screen and shows it modally.
    void ShowAt(int x, int y);

    [[nodiscard]] TMenuSurface& Surface() { return *ButtonPaintBox; }

protected:
    void paintEvent(QPaintEvent* event) override;
    // The button set's ShowSurface, run by the timer.
    virtual void ShowButtons() = 0;

    TMenuSurface* ButtonPaintBox = nullptr;
    QString WorkFolder;

private:
    ISkinMessages& Messages;
    QString RegionFile;
    TQtUiThreadQueue UiQueue; // outlives the timer
    TThreadedTimer ThreadedTimer1 { UiQueue };
};
