#pragma once

#include <QColor>
#include <QString>

class QPushButton;
class QRect;
class QWidget;

// A flat push button with the hand cursor and a small two-state picture: a
// silver arrow, lit up yellow while the pointer is over the button.
QPushButton* MakeFlatButton(
    const QString& text, const QRect& place, QWidget* parent, const QColor& textColor = Qt::white);

// Makes the text of a label, check box or button `color`, and grey while it is
// disabled, keeping the rest of its palette.
void SetTextColor(QWidget* widget, const QColor& color);
