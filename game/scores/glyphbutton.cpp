/*
 * Paints one image at its top left corner and passes mouse events on to two optional callbacks.
 */
#include "glyphbutton.h"

#include <QMouseEvent>
#include <QPainter>

TGlyphButton::TGlyphButton(QWidget* parent)
    : QWidget(parent)
{
    // Without tracking, Qt reports moves only while a button is held, and hovering would go
    // unnoticed.
    setMouseTracking(true);
}

void TGlyphButton::SetGlyph(const QImage& glyph)
{
    Glyph_ = glyph;
    update();
}

void TGlyphButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(0, 0, Glyph_);
}

void TGlyphButton::mouseMoveEvent(QMouseEvent* event)
{
    if (OnMouseMove)
        OnMouseMove();
    event->accept();
}

void TGlyphButton::mousePressEvent(QMouseEvent* event)
{
    Pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void TGlyphButton::mouseReleaseEvent(QMouseEvent* event)
{
    const bool click
        = Pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    // The press is cleared before OnClick runs, so the handler finds the button at rest.
    Pressed = false;
    event->accept();
    if (click && OnClick)
        OnClick();
}
