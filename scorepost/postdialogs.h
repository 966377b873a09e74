#pragma once

#include <QString>
#include <QtGlobal>

class QUrl;
class QWidget;

// The title of ScorePost's message boxes.
inline constexpr char ApplicationTitle[] = QT_TRANSLATE_NOOP("TQtMessageBoxes", "Send BV scores");

// Message boxes. Tests replace them with a fake that records the texts.
class IMessageBoxes {
public:
    virtual ~IMessageBoxes() = default;
    // An information box with OK.
    virtual void Information(QWidget* parent, const QString& text) = 0;
    // The box that shows an error that ended a handler; the program goes on.
    virtual void Error(QWidget* parent, const QString& text) = 0;
    // A confirmation box with Yes and No; true for Yes.
    virtual bool Question(QWidget* parent, const QString& text) = 0;
};

// Opens web addresses in the user's browser.
class IUrlOpener {
public:
    virtual ~IUrlOpener() = default;
    virtual void OpenUrl(const QUrl& url) = 0;
};

class TQtMessageBoxes final : public IMessageBoxes {
public:
    void Information(QWidget* parent, const QString& text) override;
    void Error(QWidget* parent, const QString& text) override;
    bool Question(QWidget* parent, const QString& text) override;
};

class TDesktopUrlOpener final : public IUrlOpener {
public:
    void OpenUrl(const QUrl& url) override;
};

// Runs one event handler; an error that escapes it is shown in the error box
// and the program goes on.
template <typename THandler> void Guarded(IMessageBoxes& boxes, QWidget* parent, THandler&& handler)
{
    try {
        handler();
    } catch (const std::exception& error) {
        boxes.Error(parent, QString::fromStdString(error.what()));
    }
}
