#pragma once

#include <QString>

class QMenu;
class QPoint;
class QWidget;
class QAction;

// Every question, notice and popup menu of the game's windows goes through
// this interface, so that tests can answer them by script instead of a person.
class IDialogs {
public:
    virtual ~IDialogs() = default;
    // A confirmation box with Yes and No; true only for Yes.
    [[nodiscard]] virtual bool AskYesNo(QWidget* parent, const QString& text) = 0;
    // An information box with one OK button.
    virtual void Inform(QWidget* parent, const QString& text) = 0;
    // An information box with Yes and No, for an offer rather than a
    // question; true only for Yes.
    [[nodiscard]] virtual bool OfferYesNo(QWidget* parent, const QString& text) = 0;
    // The error box shown for a failed command; the program goes on after it.
    virtual void ShowError(QWidget* parent, const QString& text) = 0;
    // Shows a popup menu at a screen point and waits for it to close; the
    // chosen item, or nullptr when the menu was dismissed.
    virtual QAction* ExecMenu(QMenu& menu, const QPoint& globalPos) = 0;
};

// The real boxes and menus of Qt.
class TQtDialogs final : public IDialogs {
public:
    [[nodiscard]] bool AskYesNo(QWidget* parent, const QString& text) override;
    void Inform(QWidget* parent, const QString& text) override;
    [[nodiscard]] bool OfferYesNo(QWidget* parent, const QString& text) override;
    void ShowError(QWidget* parent, const QString& text) override;
    QAction* ExecMenu(QMenu& menu, const QPoint& globalPos) override;
};
