#pragma once

#include <QIcon>
#include <QObject>
#include <QSystemTrayIcon>
#include <QTimer>

#include <array>
#include <functional>

// The game's tray icon: four pictures shown in turn every 400 ms for the whole
// run, the hint "Brikavo", and a click that brings the main window back. The
// pictures are "IMAGES/tray1.png" to "IMAGES/tray4.png" of the program folder; a missing one
// is drawn instead. Where the desktop has no tray when the game starts, the
// icon is never shown and costs nothing.
class TTrayIcon final : public QObject {
public:
    TTrayIcon(std::function<void()> onClick, const QString& appDir, QObject* parent = nullptr);

    // Whether the desktop shows tray icons at all; where it does not, the main
    // window minimizes instead of hiding, so it can always be brought back.
    [[nodiscard]] static bool Available();

private:
    void NextFrame();

    std::array<QIcon, 4> Frames;
    QSystemTrayIcon Icon;
    QTimer Animation;
    int Frame_ = 0;
};

// The window icon: "IMAGES/brikavo.png" of the program folder, else the first drawn
// picture of the tray animation. It hands out its picture without Qt's pixmap
// cache, so showing it leaves no timer behind to wake the game.
[[nodiscard]] QIcon GameIcon(const QString& appDir);
