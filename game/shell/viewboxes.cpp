/*
 * Paints pictures composed elsewhere and passes Qt's mouse events on to optional callbacks. A
 * drawing object writes straight into the paint box's image and names the changed rectangle; the
 * paint comes later from the event loop and lays the texts on top. The button surface instead
 * merges each image it is given into a picture of its own.
 */
#include "viewboxes.h"

#include "hintstyle.h"

#include <QMouseEvent>
#include <QPainter>

TPaintBox::TPaintBox(QWidget* parent)
    : QWidget(parent)
{
    setMouseTracking(true);
    // Qt no longer clears the background, so paintEvent has to fill the whole exposed area from
    // Image_.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TPaintBox::SetViewSize(QSize size)
{
    // A call with the same size keeps the picture; a new size starts white.
    if (Image_.size() != size) {
        Image_ = QImage(size, QImage::Format_RGB32);
        Image_.fill(Qt::white);
    }
    resize(size);
    update();
}

void TPaintBox::UpdateRect(const QRect& rect)
{
    update(rect);
    if (OnUpdateRequested)
        OnUpdateRequested();
}

namespace {

constexpr int CornerTextPixels = 11;
constexpr int NotePixels = 12;

QFont OverlayFont(int pixels)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(pixels);
    font.setBold(true);
    return font;
}

void DrawBoxedText(QPainter& painter, const QRect& box, const QString& text, int pixels)
{
    painter.fillRect(box, QColor(0, 0, 0, 170));
    painter.setPen(QColor(255, 255, 160));
    painter.setFont(OverlayFont(pixels));
    painter.drawText(box, Qt::AlignCenter | Qt::TextWordWrap, text);
}

} // namespace

QRect TPaintBox::CornerRect() const
{
    const int width = QFontMetrics(OverlayFont(CornerTextPixels)).horizontalAdvance(CornerText_) + 8;
    // An advance of 40 in a box 200 wide gives a strip 48 wide and 17 high that starts at x 150,
    // two pixels short of the right edge.
    return { this->width() - width - 2, 2, width, CornerTextPixels + 6 };
}

QRect TPaintBox::NoteRect() const
{
    // Room for three lines: 3 * 12 + 10 = 46, so in a box 300 high the note starts at y 250.
    const int height = 3 * NotePixels + 10;
    return { 4, this->height() - height - 4, width() - 8, height };
}

void TPaintBox::SetCornerText(const QString& text)
{
    if (text == CornerText_)
        return;
    // The strip's width follows the text, so both the old and the new strip are repainted;
    // otherwise a shorter text would leave the ends of a longer one.
    update(CornerRect());
    CornerText_ = text;
    update(CornerRect());
}

void TPaintBox::SetNote(const QString& text)
{
    if (text == Note_)
        return;
    Note_ = text;
    update(NoteRect());
}

void TPaintBox::paintEvent(QPaintEvent* event)
{
    {
        // The block ends the painter before OnPainted runs.
        QPainter painter(this);
        painter.drawImage(event->rect(), Image_, event->rect());
        if (!CornerText_.isEmpty() && event->rect().intersects(CornerRect()))
            DrawBoxedText(painter, CornerRect(), CornerText_, CornerTextPixels);
        if (!Note_.isEmpty() && event->rect().intersects(NoteRect()))
            DrawBoxedText(painter, NoteRect(), Note_, NotePixels);
    }
    if (OnPainted)
        OnPainted();
}

void TPaintBox::mousePressEvent(QMouseEvent* event)
{
    if (OnMousePress)
        OnMousePress(event);
}

void TPaintBox::mouseMoveEvent(QMouseEvent*)
{
    if (OnMouseMove)
        OnMouseMove();
}

TButtonSurface::TButtonSurface(QWidget* parent)
    : QWidget(parent)
{
    setMouseTracking(true);
}

void TButtonSurface::ShowImage(const QImage& image, TDraw draw)
{
    if (Shown_.size() != image.size()) {
        Shown_ = QImage(image.size(), QImage::Format_ARGB32);
        Shown_.fill(Qt::transparent);
    }
    const QImage source = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < source.height(); ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        auto* to = reinterpret_cast<QRgb*>(Shown_.scanLine(y));
        for (int x = 0; x < source.width(); ++x) {
            // A skipped key pixel keeps what an earlier image left there. Shown_ has an alpha
            // channel, so 0x00102030 would be stored as the opaque 0xFF102030.
            if (draw == TDraw::Plain || from[x] != TButtonSet::TransparentKey)
                to[x] = from[x] | 0xFF000000U;
        }
    }
    update();
}

void TButtonSurface::SetHint(const QString& hint)
{
    if (hint == toolTip())
        return;
    setToolTip(hint);
    THintStyle::HintChanged(this);
}

void TButtonSurface::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(0, 0, Shown_);
}

void TButtonSurface::mouseMoveEvent(QMouseEvent* event)
{
    if (OnMouseMove)
        OnMouseMove(event->position().toPoint().x(), event->position().toPoint().y());
}

void TButtonSurface::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && OnMouseDown)
        OnMouseDown(event->position().toPoint().x(), event->position().toPoint().y());
}

void TButtonSurface::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && OnMouseUp)
        OnMouseUp();
}

TEffectLabel::TEffectLabel(QWidget* parent)
    : THoverLabel(parent)
{
}

void TEffectLabel::SetHighlight(const QColor& colour)
{
    Highlight = colour;
    update();
}

void TEffectLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setFont(font());
    // One pixel is given up at the right and bottom so that the shifted highlight still fits: a
    // label 100 wide gives an area of 99, moved to columns 1 to 99.
    const QRect area = rect().adjusted(0, 0, -1, -1);
    painter.setPen(Highlight);
    painter.drawText(area.translated(1, 1), Qt::AlignCenter, text());
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(area, Qt::AlignCenter, text());
}

THoverLabel::THoverLabel(QWidget* parent)
    : QLabel(parent)
{
    setMouseTracking(true);
}

void THoverLabel::mouseMoveEvent(QMouseEvent*)
{
    if (OnMouseMove)
        OnMouseMove();
}
