#pragma once

#include "gamekeys.h"

#include <QColor>
#include <QCoreApplication>
#include <QDialog>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QRegion>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

// What the current skin lends the keys page: the main colour of its window
// picture, the colours of its score and level texts and its caption
// highlight.
struct TKeysFormLook {
    QColor Base = QColor(0x20, 0x30, 0x60);
    QColor Text = Qt::white;
    QColor Title = Qt::white;
    QColor Highlight = QColor(0x80, 0x80, 0xFF);
    int FontPixels = 13;
};

// The colour most of a picture is painted in (colours closer than 1/16 of
// each channel count as one), looking only inside `shape` when it is not
// empty; black for an empty picture.
[[nodiscard]] QColor MainColourOf(const QImage& picture, const QRegion& shape = {});

// The pages in the skin's look (keys, options) share their frame: a shaded
// background with a rounded border and the title, and their push buttons.
void PaintPageFrame(
    QPainter& painter, const QRect& page, const TKeysFormLook& look, const QString& title, int titleHeight);
void PaintPageButton(QPainter& painter, const QRect& box, const QString& text, const TKeysFormLook& look);

// A modal, frameless page in the skin's look and font: Escape leaves it,
// Return keeps what it shows.
class TSkinPage : public QDialog {
public:
    TSkinPage(const QString& title, TKeysFormLook look, QWidget* parent);

    // The whole texts of those drawn shortened, each with its box.
    [[nodiscard]] const std::vector<std::pair<QRect, QString>>& ElidedTexts() const { return Elided_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // Shows the whole text of a shortened one as the tool tip over its box.
    bool event(QEvent* event) override;
    // Draws `text` in `box` with the painter's font, cut short with "..." to
    // the box's width when it does not fit (a translation longer than the
    // page's place); the whole text then becomes the box's tool tip.
    void PaintFittedText(QPainter& painter, const QRect& box, int flags, const QString& text) const;
    // PaintPageButton with its text fitted as PaintFittedText does.
    void PaintButton(QPainter& painter, const QRect& box, const QString& text) const;

    TKeysFormLook Look;

private:
    mutable std::vector<std::pair<QRect, QString>> Elided_;
};

// The keys page: every keyboard action with its two keys. A click on a key
// box waits for the next key, which is bound there unless another action
// uses it (the page says so and keeps the old key); a right click empties
// the box. "Defaults" brings back the game's own keys, "OK" keeps the page's
// keys, "Cancel" and Escape (while no box waits) leave them as they were.
class TKeysForm final : public TSkinPage {
    Q_DECLARE_TR_FUNCTIONS(TKeysForm)

public:
    TKeysForm(const TKeyBindings& keys, TKeysFormLook look, QWidget* parent = nullptr);

    [[nodiscard]] const TKeyBindings& Keys() const { return Keys_; }
    // The last refusal or note shown at the foot of the page.
    [[nodiscard]] const QString& Message() const { return Message_; }

    // Where things are on the page, for the pointer and for tests.
    [[nodiscard]] QRect KeyBox(TKeyCommand command, int place) const;
    [[nodiscard]] QRect DefaultsButton() const;
    [[nodiscard]] QRect OkButton() const;
    [[nodiscard]] QRect CancelButton() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    struct TPlace {
        TKeyCommand Command;
        int Index;
    };
    [[nodiscard]] std::optional<TPlace> PlaceAt(const QPoint& point) const;
    void TakeKey(int key);

    TKeyBindings Keys_;
    std::optional<TPlace> Waiting;
    QString Message_;
};
