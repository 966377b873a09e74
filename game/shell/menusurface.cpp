#include "menusurface.h"

#include <QMouseEvent>
#include <QPainter>

TMenuSurface::TMenuSurface(QWidget* parent)
    : QWidget(parent)
{
    setMouseTracking(true);
}

// A menu's set has no backdrop: its yellow is always the window showing
// through, in the first, keyed showing and in every later one.
void TMenuSurface::ShowImage(const QImage& image, TDraw)
{
    QImage source = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < source.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(source.scanLine(y));
        for (int x = 0; x < source.width(); ++x)
            if ((line[x] | 0xFF000000U) == TButtonSet::TransparentKey)
                line[x] = 0;
    }
    Shown_ = std::move(source);
    update();
}

void TMenuSurface::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(0, 0, Shown_);
}

void TMenuSurface::mouseMoveEvent(QMouseEvent* event)
{
    if (OnMouseMove)
        OnMouseMove(event->position().toPoint().x(), event->position().toPoint().y());
}

void TMenuSurface::mousePressEvent(QMouseEvent* event)
{
    if (OnMouseDown)
        OnMouseDown(event->position().toPoint().x(), event->position().toPoint().y());
}

void TMenuSurface::mouseReleaseEvent(QMouseEvent* event)
{
    if (OnMouseUp)
        OnMouseUp(event->button());
}
