#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

class QFontMetrics;
class QWidget;

// The application-wide hint style: every hint is shown on a white
// background, broken into lines no wider than MaxHintWidth pixels; when a
// widget's hint changes while the pointer rests on it (the painted button
// surfaces change their hint from button to button), the new hint is shown
// again after ReshowDelayMs.
class THintStyle final : public QObject {
public:
    static constexpr int MaxHintWidth = 120;
    static constexpr int ReshowDelayMs = 1500;

    // Installs the style on the running application; call once after the
    // QApplication exists.
    static void Install();
    // Tells the style that a widget's hint has just changed.
    static void HintChanged(QWidget* widget);

    // Breaks a hint at spaces into lines no wider than maxWidth pixels; a
    // single word wider than that stands on a line of its own.
    [[nodiscard]] static QString WrapHint(const QString& hint, const QFontMetrics& metrics, int maxWidth);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    THintStyle();
    void Reshow();

    QTimer ReshowTimer;
    QPointer<QWidget> Pending;
};
