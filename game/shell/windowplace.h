#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <optional>

class QWidget;

// The skin's drag rectangle, in pixels relative to the main picture's
// top-left corner. A press strictly inside it moves the window.
struct TDragRectangle {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
};

// True when `point` (relative to the main picture) lies strictly inside the
// rectangle: a point on an edge belongs to the controls under it.
[[nodiscard]] bool InDragRectangle(const TDragRectangle& rect, QPoint point);

// Pulls the main window back onto the screen after it was dragged away. The
// check runs only when the window's top moved since the last check, so a window
// moved only sideways is left where it is until its top changes.
class TKeepOnScreen {
public:
    // The corrected top-left corner of `frame`, or nothing when the window may
    // stay where it is.
    [[nodiscard]] std::optional<QPoint> Check(const QRect& frame, QSize screen);

private:
    int LastTop = 0;
};

// The corner at which a window of `size` lies inside `screen` whatever its
// saved corner was (a screen that shrank since the last run).
[[nodiscard]] QPoint ClampOntoScreen(QPoint corner, QSize size, const QRect& screen);

// Removes the files that the picture set and the skin unpacked into `folder`:
// "1.jpg" .. "<pictureCount>.jpg", "100.jpg", "nmb.cfg" and "recform.bmp".
// Missing files are skipped.
void DeleteTemporaryFiles(const QString& folder, int pictureCount);

// The main window's position between runs, kept with QSettings under the
// organisation "7kq" and the application "Brikavo". Only the position is kept.
void SaveWindowPosition(const QWidget& window);
[[nodiscard]] std::optional<QPoint> LoadWindowPosition();
