#include "trayicon.h"

#include "picturefile.h"

#include <QDir>
#include <QPainter>
#include <QPixmap>

namespace {

constexpr int IconSize = 32;
constexpr int AnimationStep = 400;

// A square of four blocks whose lit block walks clockwise, frame by frame.
QIcon DrawFrame(int frame)
{
    QPixmap picture(IconSize, IconSize);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    const std::array<QPoint, 4> corners { QPoint(2, 2), QPoint(17, 2), QPoint(17, 17), QPoint(2, 17) };
    for (int i = 0; i < 4; ++i) {
        const QColor colour = i == frame ? QColor(255, 200, 0) : QColor(40, 90, 200);
        const QRect block(corners[static_cast<std::size_t>(i)], QSize(13, 13));
        painter.fillRect(block, colour);
        painter.setPen(colour.lighter(150));
        painter.drawRect(block.adjusted(0, 0, -1, -1));
    }
    return QIcon(picture);
}

QIcon PictureOr(const QString& path, int frame)
{
    const QImage picture = ReadPictureFile(path);
    return picture.isNull() ? DrawFrame(frame) : QIcon(QPixmap::fromImage(picture));
}

} // namespace

QIcon GameIcon(const QString& appDir)
{
    return PictureOr(QDir(appDir).filePath(QStringLiteral("IMAGES/brikavo.png")), 0);
}

TTrayIcon::TTrayIcon(std::function<void()> onClick, const QString& appDir, QObject* parent)
    : QObject(parent)
    , Icon(this)
    , Animation(this)
{
    // Without a tray nothing would show the pictures: none is read and no
    // timer wakes the program every 400 ms for nothing.
    if (!Available())
        return;
    const QDir folder(appDir);
    for (int i = 0; i < 4; ++i)
        Frames[static_cast<std::size_t>(i)]
            = PictureOr(folder.filePath(QStringLiteral("IMAGES/tray%1.png").arg(i + 1)), i);
    Icon.setIcon(Frames[0]);
    Icon.setToolTip(QStringLiteral("Brikavo"));
    QObject::connect(&Icon, &QSystemTrayIcon::activated, this,
        [onClick = std::move(onClick)](QSystemTrayIcon::ActivationReason reason) {
            if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick)
                onClick();
        });
    QObject::connect(&Animation, &QTimer::timeout, this, [this] { NextFrame(); });
    Animation.start(AnimationStep);
    Icon.show();
}

bool TTrayIcon::Available()
{
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void TTrayIcon::NextFrame()
{
    Frame_ = (Frame_ + 1) % 4;
    Icon.setIcon(Frames[static_cast<std::size_t>(Frame_)]);
}
