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
    void SpeedButton1Click();
    void SpeedButton2Click();
    void CancelButtonClick();

    void EnableProxyFields();
    void DisableProxyFields();

    // The colours of the text boxes while they are enabled and disabled.
    [[nodiscard]] static QColor WindowColor();
    [[nodiscard]] static QColor MenuColor();

    QGroupBox* GroupBox1;
    QCheckBox* UseProxyCheckBox;
    QLabel* Label1;
    QLabel* Label2;
    QLineEdit* ProxyServerEdit;
    QLineEdit* ProxyPortEdit;
    QPushButton* SpeedButton1;
    QPushButton* SpeedButton2;
    QPushButton* CancelButton;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void SetProxyFields(bool enabled);
    void CreateControls();

    THttpProxy& ClientProxy;
    IMessageBoxes& Boxes;
};
