#pragma once

#include "httpclient.h"
#include "queuesender.h"
#include "uiqueue.h"
#include "uploadqueue.h"

#include <QCoreApplication>
#include <QWidget>

#include <memory>

class IMessageBoxes;
class IUrlOpener;
class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class TConfigurationForm;
class TRecordsList;

// ScorePost's window. Its controls make four pages: the e-mail address, the
// question whether the computer is online, the transfer and its end. All
// files are read and written by bare name in the working folder.
class TMainF final : public QWidget, private IHttpEvents {
    Q_DECLARE_TR_FUNCTIONS(TMainF)

public:
    enum class TPage { Email, Connect, Transfer, Done };

    TMainF(IMessageBoxes& boxes, IUrlOpener& urls, std::chrono::milliseconds timeOut = DefaultPostTimeOut,
        QWidget* parent = nullptr);
    ~TMainF() override;

    void FormShow();
    // Offers the uploads kept from earlier runs; sends them when the player agrees.
    void OfferQueuedUploads();
    void EmailBtnClick();
    void ConfigureButtonClick();
    void YesBtnClick();
    void CancelBtnClick();
    void OkBtnClick();

    [[nodiscard]] TPage Page() const { return Page_; }
    [[nodiscard]] const QString& EmailAddress() const { return EmailAddress_; }
    [[nodiscard]] const QString& MailListAnswer() const { return MailListAnswer_; }
    // The proxy the HTTP client posts through; the proxy window sets it.
    [[nodiscard]] const THttpProxy& Proxy() const { return Proxy_; }
    [[nodiscard]] bool Transferring() const { return HTTP.Busy() || Queued.Busy(); }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateEmailPage();
    void CreateOtherPages();
    void ShowPage(TPage page);
    void WriteRequestBody();
    void StartPost();
    // Runs a handler inside the error guard.
    void Handle(void (TMainF::*handler)());

    void HTTPHostResolved() override;
    void HTTPConnect() override;
    void HTTPStatus(const std::string& text) override;
    void HTTPPacketSent() override;
    void HTTPSuccess() override;
    void HTTPFailure() override;
    void HTTPConnectionFailed() override;
    void HTTPInvalidHost() override;
    void HTTPPostEnded(const std::string& error) override;

    // The widgets, each named (objectName) as its member is, for tests to find.
    // The e-mail page.
    QLabel* EmailPromptLabel = nullptr; // asks for the address; tells an invalid one
    QLineEdit* EmailEdit = nullptr;
    QLabel* EmailNoteLabel = nullptr; // that the address may be left blank
    QCheckBox* AddToMailListCheckBox = nullptr;
    QPushButton* EmailBtn = nullptr;
    // Every page but the last.
    QPushButton* CancelBtn = nullptr;
    // The connect, transfer and done pages: the question, then the transfer's progress.
    QLabel* PageTitleLabel = nullptr;
    // The connect page.
    QLabel* ConnectHintLabel = nullptr; // to connect now and press "Yes"
    QPushButton* ConfigureButton = nullptr;
    QPushButton* YesBtn = nullptr;
    // The transfer and done pages.
    QProgressBar* TransferProgressBar = nullptr;
    QPushButton* OkBtn = nullptr;
    // What the transfer is doing; shown from the transfer page on.
    QLabel* StatusLabel = nullptr;
    TConfigurationForm* ConfigurationForm = nullptr;

    IMessageBoxes& Boxes;
    IUrlOpener& Urls;
    std::chrono::milliseconds TimeOut;
    TPage Page_ = TPage::Email;
    bool Shown = false;
    QString EmailAddress_;
    QString MailListAnswer_;
    THttpProxy Proxy_;
    std::unique_ptr<TRecordsList> Records;
    // The body of the running post, kept for the queue should the network fail.
    std::string SentBody;
    TUploadQueue Queue;
    // Declared before the client so that the client, whose worker hands
    // events to it, goes first.
    TUiThreadQueue UiQueue;
    THttpClient HTTP;
    TQueueSender Queued;
};
