#pragma once

#include "buttonset.h"
#include "graphicview.h"

#include <QImage>
#include <QLabel>
#include <QWidget>

#include <functional>

// A paint box of the main window that shows what the drawing object composed:
// the playing field or the next-figure box. Only the rectangles the drawing
// object reports are repainted.
class TPaintBox final : public QWidget, public IGraphicView {
public:
    explicit TPaintBox(QWidget* parent);

    void SetViewSize(QSize size) override;
    QImage& Image() override { return Image_; }
    void UpdateRect(const QRect& rect) override;

    // The window's handlers of this box.
    std::function<void(QMouseEvent*)> OnMousePress;
    std::function<void()> OnMouseMove;
    // Told when the drawing object asks for a repaint, and when a paint is
    // over (the latency readout's marks).
    std::function<void()> OnUpdateRequested;
    std::function<void()> OnPainted;

    // Texts drawn over the picture, never into it: a small one in the top
    // right corner (the latency readout) and a note across the bottom. An
    // empty text shows nothing.
    void SetCornerText(const QString& text);
    void SetNote(const QString& text);
    [[nodiscard]] const QString& CornerText() const { return CornerText_; }
    [[nodiscard]] const QString& Note() const { return Note_; }
    // Where they are drawn, in the box's pixels; the corner text's strip has
    // its height whatever the text.
    [[nodiscard]] QRect CornerRect() const;
    [[nodiscard]] QRect NoteRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QImage Image_;
    QString CornerText_;
    QString Note_;
};

// The surface a painted button set draws on. Pixels the set draws with the
// yellow key keep what lay under the surface (the main picture shows through);
// its hint is the widget's tool tip.
class TButtonSurface final : public QWidget, public IButtonSurface {
public:
    explicit TButtonSurface(QWidget* parent);

    void ShowImage(const QImage& image, TDraw draw) override;
    void SetHint(const QString& hint) override;
    // What the surface shows now; transparent where nothing was drawn.
    [[nodiscard]] const QImage& Shown() const { return Shown_; }

    std::function<void(int x, int y)> OnMouseMove;
    std::function<void(int x, int y)> OnMouseDown;
    std::function<void()> OnMouseUp;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QImage Shown_;
};

// A plain label that reports the pointer moving over it.
class THoverLabel : public QLabel {
public:
    explicit THoverLabel(QWidget* parent);
    std::function<void()> OnMouseMove;

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
};

// A label whose text stands out with a highlight one pixel down and right of
// it (the caption of the main window).
class TEffectLabel final : public THoverLabel {
public:
    explicit TEffectLabel(QWidget* parent);
    void SetHighlight(const QColor& colour);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor Highlight = Qt::white;
};
