#pragma once

#include <QImage>
#include <QRect>
#include <QSize>

#include <functional>

// One of the two screen boxes the drawing object puts finished pictures into:
// the playing field and the next-figure box. The drawing object writes
// rectangles into Image() and then says which rectangle changed; the window's
// paint box paints from the same image.
class IGraphicView {
public:
    virtual ~IGraphicView() = default;
    // Makes the box (and its image) this many pixels wide and high.
    virtual void SetViewSize(QSize size) = 0;
    // What the box shows, Format_RGB32.
    virtual QImage& Image() = 0;
    // The rectangle of Image() that the drawing object has just rewritten.
    virtual void UpdateRect(const QRect& rect) = 0;
};

// A box that keeps its picture in a plain image; the window's paint box holds
// one and repaints the changed rectangle when OnUpdate is called.
class TImageView final : public IGraphicView {
public:
    void SetViewSize(QSize size) override;
    QImage& Image() override { return Image_; }
    void UpdateRect(const QRect& rect) override;

    std::function<void(const QRect&)> OnUpdate;

private:
    QImage Image_;
};
