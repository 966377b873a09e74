#include "trayicon.h"

#include "picturefile.h"

#include <QDir>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>

namespace {

constexpr int IconSize = 32;
constexpr int AnimationStep = 400;

// An icon of one picture that gives the picture itself, and a copy scaled
// down where a smaller size is asked for, as Qt's icon of a picture does, but
// without Qt's pixmap cache: a picture put there starts the cache's 30 s
// upkeep timer, which wakes a still game for nothing. Every mode and state
// shows the same picture.
class TPictureIconEngine final : public QIconEngine {
public:
    explicit TPictureIconEngine(QPixmap picture)
        : Picture(std::move(picture))
    {
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        const QSize given = actualSize(size, mode, state);
        if (given == Picture.size())
            return Picture;
        return Picture.scaled(given, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }

    // The picture's own size where it fits, else scaled down to fit, keeping its shape.
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        const QSize own = Picture.size();
        return own.boundedTo(size) == own ? own : own.scaled(size, Qt::KeepAspectRatio);
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        const QSize size = actualSize(rect.size(), mode, state);
        QRect place(QPoint(), size);
        place.moveCenter(rect.center());
        painter->drawPixmap(place, pixmap(size, mode, state));
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return { Picture.size() }; }

    QIconEngine* clone() const override { return new TPictureIconEngine(Picture); }

    bool isNull() override { return Picture.isNull(); }

private:
    QPixmap Picture;
};

// A square of four blocks whose lit block walks clockwise, frame by frame.
QPixmap DrawFrame(int frame)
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
    painter.end();
    return picture;
}

QPixmap PictureOr(const QString& path, int frame)
{
    const QImage picture = ReadPictureFile(path);
    return picture.isNull() ? DrawFrame(frame) : QPixmap::fromImage(picture);
}

} // namespace

QIcon GameIcon(const QString& appDir)
{
    return QIcon(
        new TPictureIconEngine(PictureOr(QDir(appDir).filePath(QStringLiteral("IMAGES/brikavo.png")), 0)));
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
            = QIcon(PictureOr(folder.filePath(QStringLiteral("IMAGES/tray%1.png").arg(i + 1)), i));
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
