#pragma once

#include <QImage>
#include <QWidget>

#include <functional>

// A flat push button that shows one picture from the skin (its glyph) and
// nothing else; the owner swaps the glyph for hover pictures. Clicked runs on
// the release of the left button over the button.
class TGlyphButton final : public QWidget {
public:
    explicit TGlyphButton(QWidget* parent = nullptr);

    // Shows glyph; a button that has no size yet takes the glyph's size.
    void SetGlyph(const QImage& glyph);
    [[nodiscard]] const QImage& Glyph() const { return Glyph_; }

    std::function<void()> OnClick;
    std::function<void()> OnMouseMove;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QImage Glyph_;
    bool Pressed = false;
};
