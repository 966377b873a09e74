/*
 * Builds the look shared by the windows' controls: flat buttons with an arrow icon, text colours,
 * fonts with a fallback, and texts shortened to a given width. MakeFlatButton combines the cached
 * icon with SetTextColor, and SetFittedText puts the result of FittedLines on the widget. Apart
 * from that icon, which is built once, nothing is kept between calls.
 */
#include "controls.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QIcon>
#include <QLabel>

#include <QPainter>
#include <QPixmap>
#include <QPushButton>

namespace {

QPixmap Arrow(const QColor& color)
{
    QPixmap picture(10, 10);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawPolygon(QPolygonF({ QPointF(2, 1), QPointF(9, 5), QPointF(2, 9) }));
    return picture;
}

const QIcon& ButtonIcon()
{
    // Built on the first call rather than at program start, because a QPixmap needs the
    // application object to exist.
    static const QIcon icon = [] {
        QIcon result;
        result.addPixmap(Arrow(QColor(192, 192, 192)), QIcon::Normal);
        result.addPixmap(Arrow(QColor(255, 255, 0)), QIcon::Active);
        result.addPixmap(Arrow(QColor(96, 96, 96)), QIcon::Disabled);
        return result;
    }();
    return icon;
}

} // namespace

QPushButton* MakeFlatButton(const QString& text, const QRect& place, QWidget* parent, const QColor& textColor)
{
    auto* button = new QPushButton(text, parent);
    button->setGeometry(place);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setIcon(ButtonIcon());
    button->setIconSize(QSize(10, 10));
    // Reached with Tab only, so a mouse click leaves the focus where it was.
    button->setFocusPolicy(Qt::TabFocus);
    SetTextColor(button, textColor);
    return button;
}

void SetTextColor(QWidget* widget, const QColor& color)
{
    QPalette palette = widget->palette();
    for (const auto role : { QPalette::WindowText, QPalette::ButtonText }) {
        // Set group by group, since the short form of setColor would give the disabled text
        // `color` too.
        palette.setColor(QPalette::Active, role, color);
        palette.setColor(QPalette::Inactive, role, color);
        palette.setColor(QPalette::Disabled, role, QColor(128, 128, 128));
    }
    widget->setPalette(palette);
}

QFont DefaultFont(const QString& family, int pointSize)
{
    QFont font;
    font.setFamilies({ family, QStringLiteral("Liberation Sans") });
    font.setPointSize(pointSize);
    return font;
}

QString FittedLines(const QFont& font, const QString& text, int width)
{
    const QFontMetrics metrics(font);
    // elidedText works on a single line, so the text is split first and the number of lines stays
    // the same.
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines)
        line = metrics.elidedText(line, Qt::ElideRight, width);
    return lines.join(QLatin1Char('\n'));
}

void SetFittedText(QWidget* widget, const QString& text, int width)
{
    const QString fitted = FittedLines(widget->font(), text, width);
    if (auto* label = qobject_cast<QLabel*>(widget))
        label->setText(fitted);
    else if (auto* button = qobject_cast<QAbstractButton*>(widget))
        button->setText(fitted);
    // An empty tool tip removes one left from an earlier, longer text.
    widget->setToolTip(fitted == text ? QString() : text);
}

void NameWidgets(std::initializer_list<std::pair<QObject*, const char*>> widgets)
{
    for (const auto& [widget, name] : widgets)
        widget->setObjectName(QLatin1String(name));
}
