#pragma once

#include "httpclient.h"

#include <QCoreApplication>
#include <QDialog>

class IMessageBoxes;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The proxy window: whether to use a proxy, its host and its port. "Ok"
// applies them to the HTTP client at once and stores them for the next start.
class TConfigurationForm final : public QDialog {
    Q_DECLARE_TR_FUNCTIONS(TConfigurationForm)

public:
    // `clientProxy` is the proxy the main window's HTTP client posts through.
    TConfigurationForm(THttpProxy& clientProxy, IMessageBoxes& boxes, QWidget* parent = nullptr);

    void FormShow();
    void UseProxyCheckBoxClick();
    void OkButtonClick();
    void HelpButtonClick();
    void CancelButtonClick();

    void EnableProxyFields();
    void DisableProxyFields();

    // The colours of the text boxes while they are enabled and disabled.
    [[nodiscard]] static QColor WindowColor();
    [[nodiscard]] static QColor MenuColor();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void SetProxyFields(bool enabled);
    void CreateControls();

    // The widgets, each named (objectName) as its member is, for tests to find.
    QGroupBox* ProxyGroupBox = nullptr;
    QCheckBox* UseProxyCheckBox = nullptr; // in the gap of the group box's caption
    QLabel* ProxyServerLabel = nullptr;
    QLabel* ProxyPortLabel = nullptr;
    QLineEdit* ProxyServerEdit = nullptr;
    QLineEdit* ProxyPortEdit = nullptr;
    QPushButton* OkButton = nullptr;
    QPushButton* HelpButton = nullptr;
    QPushButton* CancelButton = nullptr;

    THttpProxy& ClientProxy;
    IMessageBoxes& Boxes;
};
