#pragma once

#include "buttonset.h"

#include <QImage>
#include <QWidget>

#include <functional>

// The paint box of a menu window that its painted button set draws on. Its
// yellow pixels show the window's own background; the hint is the widget's tool tip. A release reports the
// mouse button, which some menu buttons tell apart.
class TMenuSurface final : public QWidget, public IButtonSurface {
public:
    explicit TMenuSurface(QWidget* parent);

    void ShowImage(const QImage& image, TDraw draw) override;
    void SetHint(const QString& hint) override { setToolTip(hint); }
    // What the surface shows now; transparent where nothing was drawn.
    [[nodiscard]] const QImage& Shown() const { return Shown_; }

    std::function<void(int x, int y)> OnMouseMove;
    std::function<void(int x, int y)> OnMouseDown;
    std::function<void(Qt::MouseButton button)> OnMouseUp;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QImage Shown_;
};
