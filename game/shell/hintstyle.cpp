/*
 * Takes over the display of hints for the whole application. An event filter on the application
 * object catches tooltip requests and shows the widget's hint wrapped to the fixed width. When a
 * hint changes, HintChanged hides the old text and starts a timer, after which Reshow shows the
 * new one if the pointer is still there.
 */
#include "hintstyle.h"

#include <QApplication>
#include <QCursor>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QStringList>
#include <QToolTip>
#include <QWidget>

namespace {
THintStyle* Instance = nullptr;
}

THintStyle::THintStyle()
{
    // Starting a running timer restarts it, so a quick run of changes ends in one display, for the
    // last widget named.
    ReshowTimer.setSingleShot(true);
    ReshowTimer.setInterval(ReshowDelayMs);
    connect(&ReshowTimer, &QTimer::timeout, this, [this] { Reshow(); });
}

void THintStyle::Install()
{
    if (Instance)
        return;
    Instance = new THintStyle();
    Instance->setParent(qApp);
    qApp->installEventFilter(Instance);
    QPalette palette = QToolTip::palette();
    palette.setColor(QPalette::ToolTipBase, Qt::white);
    palette.setColor(QPalette::ToolTipText, Qt::black);
    QToolTip::setPalette(palette);
}

void THintStyle::HintChanged(QWidget* widget)
{
    if (!Instance || !widget)
        return;
    QToolTip::hideText();
    Instance->Pending = widget;
    Instance->ReshowTimer.start();
}

// Fills each line greedily and breaks when the next word would not fit. At 10 pixels a character
// and a width of 120, "Go to Internet BEST SCORES page" becomes "Go to", "Internet", "BEST SCORES"
// and "page". Runs of spaces shrink to one; an empty hint stays empty.
QString THintStyle::WrapHint(const QString& hint, const QFontMetrics& metrics, int maxWidth)
{
    QStringList lines;
    QString line;
    for (const QString& word : hint.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString candidate = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        if (line.isEmpty() || metrics.horizontalAdvance(candidate) <= maxWidth) {
            line = candidate;
            continue;
        }
        lines << line;
        line = word;
    }
    if (!line.isEmpty())
        lines << line;
    return lines.join(QLatin1Char('\n'));
}

bool THintStyle::eventFilter(QObject* watched, QEvent* event)
{
    // The filter sees events of every kind, so all but widgets' tooltip requests pass on
    // untouched.
    if (event->type() != QEvent::ToolTip || !watched->isWidgetType())
        return QObject::eventFilter(watched, event);
    auto* widget = static_cast<QWidget*>(watched);
    const QString hint = widget->toolTip();
    if (hint.isEmpty()) {
        QToolTip::hideText();
        // Left unaccepted, the request goes on to the parent widget, whose hint may then show.
        event->ignore();
        return true;
    }
    const auto* help = static_cast<QHelpEvent*>(event);
    QToolTip::showText(
        help->globalPos(), WrapHint(hint, QFontMetrics(QToolTip::font()), MaxHintWidth), widget);
    return true;
}

void THintStyle::Reshow()
{
    QWidget* widget = Pending;
    Pending = nullptr;
    // The pointer may have left, or the widget been hidden or deleted, during the delay; a deleted
    // widget reads as null through the QPointer.
    if (!widget || !widget->isVisible() || !widget->underMouse() || widget->toolTip().isEmpty())
        return;
    QToolTip::showText(
        QCursor::pos(), WrapHint(widget->toolTip(), QFontMetrics(QToolTip::font()), MaxHintWidth), widget);
}
