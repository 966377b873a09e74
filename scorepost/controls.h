#pragma once

#include <QColor>
#include <QFont>
#include <QString>

#include <initializer_list>
#include <utility>

class QObject;
class QPushButton;
class QRect;
class QWidget;

// A flat push button with the hand cursor and a small two-state picture: a
// silver arrow, yellow while the button has the keyboard focus.
QPushButton* MakeFlatButton(
    const QString& text, const QRect& place, QWidget* parent, const QColor& textColor = Qt::white);

// Gives each widget its name (objectName): windows keep their widgets to
// themselves, and tests find them by these names.
void NameWidgets(std::initializer_list<std::pair<QObject*, const char*>> widgets);

// Makes the text of a label, check box or button `color`, and grey while it is
// disabled, keeping the rest of its palette.
void SetTextColor(QWidget* widget, const QColor& color);

// `family` at `pointSize`; Liberation Sans stands in where the family is not
// installed: it has Arial's metrics and is nearer to "MS Sans Serif" than
// fontconfig's own pick.
[[nodiscard]] QFont DefaultFont(const QString& family, int pointSize);

// `text` with each line wider than `width` pixels in `font` cut short with
// "...".
[[nodiscard]] QString FittedLines(const QFont& font, const QString& text, int width);
// Gives a label or a button of the design's fixed places `text`, each line
// fitted to `width` pixels in the widget's font (set it first); a shortened
// text is the widget's whole tool tip. A translation may outgrow the place
// the English text was laid out for: it is shortened, never drawn over the
// next control.
void SetFittedText(QWidget* widget, const QString& text, int width);
