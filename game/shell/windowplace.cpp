/*
 * Corrects and stores the main window's corner and removes unpacked files. Check handles a window
 * that was dragged, ClampOntoScreen fits a corner to a given screen, and the saved corner travels
 * through QSettings as two texts.
 */
#include "windowplace.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QWidget>

namespace {

QSettings PositionSettings()
{
    return QSettings(QStringLiteral("7kq"), QStringLiteral("Brikavo"));
}

const QString LeftKey = QStringLiteral("MainForm/Left");
const QString TopKey = QStringLiteral("MainForm/Top");

} // namespace

bool InDragRectangle(const TDragRectangle& rect, QPoint point)
{
    return rect.Left < point.x() && point.x() < rect.Right && rect.Top < point.y() && point.y() < rect.Bottom;
}

std::optional<QPoint> TKeepOnScreen::Check(const QRect& frame, QSize screen)
{
    if (frame.top() == LastTop)
        return std::nullopt;
    int left = frame.left();
    int top = frame.top();
    if (left + frame.width() > screen.width())
        left = screen.width() - frame.width();
    // The lower limit comes last and wins when the window is wider than the screen. On a screen
    // 1000 wide, a frame of 300 at 900 is moved to 700.
    if (left < 1)
        left = 1;
    if (top + frame.height() > screen.height())
        top = screen.height() - frame.height();
    if (top < 1)
        top = 1;
    // Remembers the corrected top, so a window moved there passes the next check at once.
    LastTop = top;
    if (left == frame.left() && top == frame.top())
        return std::nullopt;
    return QPoint(left, top);
}

QPoint ClampOntoScreen(QPoint corner, QSize size, const QRect& screen)
{
    // right() is the last column inside, hence the + 1: for columns 0 to 1919 a window 400 wide
    // gets at most x = 1520.
    const int x = std::max(screen.left(), std::min(corner.x(), screen.right() + 1 - size.width()));
    const int y = std::max(screen.top(), std::min(corner.y(), screen.bottom() + 1 - size.height()));
    return { x, y };
}

void DeleteTemporaryFiles(const QString& folder, int pictureCount)
{
    const QDir dir(folder);
    for (int i = 1; i <= pictureCount; ++i)
        QFile::remove(dir.filePath(QString::number(i) + QStringLiteral(".jpg")));
    for (const char* name : { "100.jpg", "nmb.cfg", "recform.bmp" })
        QFile::remove(dir.filePath(QString::fromLatin1(name)));
}

void SaveWindowPosition(const QWidget& window)
{
    QSettings settings = PositionSettings();
    settings.setValue(LeftKey, QString::number(window.x()));
    settings.setValue(TopKey, QString::number(window.y()));
}

std::optional<QPoint> LoadWindowPosition()
{
    const QSettings settings = PositionSettings();
    bool leftOk = false;
    bool topOk = false;
    const int left = settings.value(LeftKey).toString().toInt(&leftOk);
    const int top = settings.value(TopKey).toString().toInt(&topOk);
    // A key never saved reads as empty text, which toInt refuses, so the caller gets no position
    // rather than 0, 0.
    if (!leftOk || !topOk)
        return std::nullopt;
    return QPoint(left, top);
}
