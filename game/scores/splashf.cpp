#include "splashf.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>

namespace {

constexpr int Width = 440;
constexpr int Height = 220;
const QRect SkinPictureRect(322, 114, 100, 90);

} // namespace

TSplashForm::TSplashForm(QString workFolder, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
    , WorkFolder(std::move(workFolder))
{
    setWindowTitle(QStringLiteral("Brikavo starting"));
    setFixedSize(Width, Height);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    move(screen.center() - QPoint(Width / 2, Height / 2));
    Picture = QImage(QDir(WorkFolder).filePath(QStringLiteral("IMAGES/about.jpg")));
}

void TSplashForm::showEvent(QShowEvent* event)
{
    const QString picture = QDir(WorkFolder).filePath(QStringLiteral("aboutpel.jpg"));
    if (QFile::exists(picture)) {
        QImage loaded(picture);
        if (!loaded.isNull())
            SkinPicture_ = std::move(loaded);
    }
    QWidget::showEvent(event);
}

void TSplashForm::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (Picture.isNull())
        DrawOwnPicture(painter);
    else
        painter.drawImage(rect(), Picture);
    QFont version(QStringLiteral("Arial"));
    version.setPointSize(10);
    painter.setFont(version);
    painter.setPen(Qt::white);
    painter.drawText(QPoint(149, 145), QStringLiteral("Version 2.2"));
    if (!SkinPicture_.isNull())
        painter.drawImage(SkinPictureRect, SkinPicture_);
}

void TSplashForm::DrawOwnPicture(QPainter& painter)
{
    QLinearGradient sky(0, 0, 0, Height);
    sky.setColorAt(0, QColor(20, 30, 90));
    sky.setColorAt(1, QColor(0, 0, 20));
    painter.fillRect(rect(), sky);
    const std::array<QColor, 4> colours { QColor(230, 60, 60), QColor(60, 200, 90), QColor(250, 200, 40),
        QColor(70, 140, 240) };
    for (int i = 0; i < 4; ++i)
        painter.fillRect(QRect(30 + i * 26, 40 + (i % 2) * 26, 24, 24), colours[static_cast<std::size_t>(i)]);
    QFont title(QStringLiteral("Arial"));
    title.setPixelSize(44);
    title.setBold(true);
    painter.setFont(title);
    painter.setPen(Qt::white);
    painter.drawText(QRect(150, 30, 280, 60), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Brikavo"));
}

void TSplashForm::mousePressEvent(QMouseEvent*)
{
    close();
}
