/*
 * Walks the player through one score upload as a small wizard: an address is checked, a proxy may
 * be set, then the body is written to a file, read back and posted. Events from the HTTP client,
 * handed over through UiQueue, then drive the status line, the progress bar and the change to the
 * last page. HTTPPostEnded settles the outcome: an answered post leaves a marker file, an
 * unanswered one puts its body in Queue. Tables queued by earlier runs go out through a separate
 * sender, which shares Queue, the proxy and the status line with this window.
 */
#include "mainform.h"

#include "configurationf.h"
#include "controls.h"
#include "fileio.h"
#include "messagetexts.h"
#include "postdata.h"
#include "postdialogs.h"
#include "proxysettings.h"
#include "reclist.h"
#include "reg7kq.h"
#include "seeds.h"
#include "website.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QUrl>

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace {

constexpr char RecordsFile[] = "records.tbl";
constexpr char BodyFile[] = "temp.txt";
constexpr char HeaderFile[] = "Head.txt";
constexpr char MarkerFile[] = "fmess.txt";
constexpr int RecordsCapacity = 10;
constexpr QColor Navy(0, 0, 128);
constexpr QColor Silver(192, 192, 192);

// The parent owns the label, so no caller deletes it.
QLabel* MakeLabel(const QString& text, const QRect& place, QWidget* parent, const QColor& color = Qt::white)
{
    auto* label = new QLabel(text, parent);
    label->setGeometry(place);
    SetTextColor(label, color);
    return label;
}

void SetBold(QWidget* widget, int pointSize)
{
    QFont font = widget->font();
    font.setBold(true);
    font.setPointSize(pointSize);
    widget->setFont(font);
}

// The error_code overload does not throw, and a file that is already gone is no error. Several
// end-of-post handlers can therefore each call this for the same post.
void RemoveBodyFile()
{
    std::error_code ignored;
    std::filesystem::remove(BodyFile, ignored);
}

// Writes `line` followed by CR LF to `name`, replacing the file.
void WriteLineFile(const char* name, const std::string& line)
{
    // Binary mode keeps the CR LF as written; in text mode Windows would turn it into CR CR LF.
    std::ofstream file(name, std::ios::binary | std::ios::trunc);
    file << line << "\r\n";
    // Closing flushes the buffer, so a write that fails only at that point, as on a full disk,
    // still shows in the stream state tested next.
    file.close();
    if (!file)
        throw std::runtime_error(std::string("Can`t write file: ") + name);
}

// The request body as written: a few hundred bytes, so a limit far above that
// only keeps a stray file from taking the memory.
std::string ReadBodyFile()
{
    // The limit is 1 << 20 = 1048576 bytes.
    TReadResult read = ReadFileBytes(BodyFile, 1u << 20);
    if (!read.Status.Ok())
        throw std::runtime_error(read.Status.Message());
    // Bytes is a member of a local, which a plain return would copy; the move avoids that.
    return std::move(read.Bytes);
}

} // namespace

// The initializers rely on the declaration order in the class: Queue and UiQueue exist before the
// sender and the client that are given them. The controls of all pages are created here once, on
// top of each other, and ShowPage picks the visible ones.
TMainF::TMainF(IMessageBoxes& boxes, IUrlOpener& urls, std::chrono::milliseconds timeOut, QWidget* parent)
    : QWidget(parent, Qt::Tool)
    , Boxes(boxes)
    , Urls(urls)
    , TimeOut(timeOut)
    , HTTP(UiQueue.Runner())
    , Queued(Queue, timeOut)
{
    setObjectName(QStringLiteral("MainF"));
    setWindowTitle(tr("Send Brikavo best scores to the Internet"));
    setFixedSize(311, 149);
    // A tool window does not end the program by default when it closes; this one does.
    setAttribute(Qt::WA_QuitOnClose, true);
    setFont(DefaultFont(QStringLiteral("MS Sans Serif"), 8));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Navy);
    setPalette(palette);
    setAutoFillBackground(true);
    CreateEmailPage();
    CreateOtherPages();
    // The form works on Proxy_ itself, so what its OK applies is what the next StartPost puts into
    // the request.
    ConfigurationForm = new TConfigurationForm(Proxy_, Boxes, this);
    // Must follow the creation of all controls, since it takes the pointers as they are now.
    NameWidgets({ { EmailPromptLabel, "EmailPromptLabel" }, { EmailEdit, "EmailEdit" },
        { EmailNoteLabel, "EmailNoteLabel" }, { AddToMailListCheckBox, "AddToMailListCheckBox" },
        { EmailBtn, "EmailBtn" }, { CancelBtn, "CancelBtn" }, { PageTitleLabel, "PageTitleLabel" },
        { ConnectHintLabel, "ConnectHintLabel" }, { ConfigureButton, "ConfigureButton" },
        { YesBtn, "YesBtn" }, { TransferProgressBar, "TransferProgressBar" }, { OkBtn, "OkBtn" },
        { StatusLabel, "StatusLabel" }, { ConfigurationForm, "ConfigurationForm" } });
    ShowPage(TPage::Email);
    // Without a primary screen the window stays where the platform puts it. Otherwise half the
    // window is taken off the screen's centre: on a free area of 1920 x 1040 at the origin, (959,
    // 519) - (155, 74) = (804, 445).
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

TMainF::~TMainF()
{
    // Stops a running post while the widgets and UiQueue still exist; the members go only after
    // this body.
    HTTP.Cancel();
}

void TMainF::CreateEmailPage()
{
    EmailPromptLabel = MakeLabel(tr("Please, enter your e-mail address here (it will not be\n"
                                    "used for SPAM sending or published on our website):"),
        { 7, 8, 301, 26 }, this);
    SetBold(EmailPromptLabel, 8);
    SetFittedText(EmailPromptLabel, EmailPromptLabel->text(), EmailPromptLabel->width());
    EmailEdit = new QLineEdit(this);
    EmailEdit->setGeometry(60, 39, 190, 21);
    // Longer input, typed or pasted, is cut to 30 characters, so EmailBtnClick sees no more than
    // that.
    EmailEdit->setMaxLength(30);
    QPalette editPalette = EmailEdit->palette();
    editPalette.setColor(QPalette::Base, Silver);
    EmailEdit->setPalette(editPalette);
    EmailNoteLabel = MakeLabel(tr("(You can leave this blank, but we were unable\n"
                                  "to contact you in case of prize-winning)"),
        { 13, 63, 284, 28 }, this, Silver);
    EmailNoteLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    EmailNoteLabel->setFont(DefaultFont(QStringLiteral("Arial"), 8));
    SetFittedText(EmailNoteLabel, EmailNoteLabel->text(), EmailNoteLabel->width());
    AddToMailListCheckBox
        = new QCheckBox(tr("Would you like to receive news about Korvantix programs"), this);
    // Wider than the layout's 292 pixels: Liberation Sans runs
    // wider than the bitmap font it stands in for, and the text must not be cut.
    AddToMailListCheckBox->setGeometry(2, 91, 306, 17);
    AddToMailListCheckBox->setCursor(Qt::PointingHandCursor);
    AddToMailListCheckBox->setLayoutDirection(Qt::RightToLeft); // the box at the right of the text
    // Ticked from the start, but EmailBtnClick counts it only together with an address.
    AddToMailListCheckBox->setChecked(true);
    SetTextColor(AddToMailListCheckBox, Qt::white);
    // The text gets what the indicator and its spacing leave of the check box: with style metrics
    // of 13 and 6, 306 - 13 - 6 = 287 pixels.
    const QStyle* style = AddToMailListCheckBox->style();
    SetFittedText(AddToMailListCheckBox, AddToMailListCheckBox->text(),
        AddToMailListCheckBox->width() - style->pixelMetric(QStyle::PM_IndicatorWidth)
            - style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing));

    EmailBtn = MakeFlatButton(tr("Ok"), { 29, 112, 81, 25 }, this);
    CancelBtn = MakeFlatButton(tr("Cancel"), { 200, 112, 81, 25 }, this);
    connect(EmailBtn, &QPushButton::clicked, this, [this] { Handle(&TMainF::EmailBtnClick); });
    // Return in the address field does the same as the Ok button.
    connect(EmailEdit, &QLineEdit::returnPressed, this, [this] { Handle(&TMainF::EmailBtnClick); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { Handle(&TMainF::CancelBtnClick); });
}

void TMainF::CreateOtherPages()
{
    // One label serves as heading for the three later pages. It starts as the question;
    // YesBtnClick and HTTPSuccess replace the text.
    PageTitleLabel = MakeLabel(tr("Are you connecting to the Internet?"), { 36, 18, 238, 16 }, this);
    SetBold(PageTitleLabel, 10);
    SetFittedText(PageTitleLabel, PageTitleLabel->text(), PageTitleLabel->width());
    ConnectHintLabel = MakeLabel(
        //: "Yes" is the button below this text.
        tr(" (If you are not connected to the Net,\nplease connect now and press \"Yes\")"),
        { 68, 37, 179, 26 }, this, Silver);
    ConnectHintLabel->setFont(DefaultFont(QStringLiteral("MS Sans Serif"), 6));
    SetFittedText(ConnectHintLabel, ConnectHintLabel->text(), ConnectHintLabel->width());
    ConfigureButton = MakeFlatButton(tr("Proxy configuration"), { 136, 80, 145, 25 }, this, Silver);
    YesBtn = MakeFlatButton(tr("Yes"), { 29, 112, 81, 25 }, this);
    TransferProgressBar = new QProgressBar(this);
    TransferProgressBar->setGeometry(10, 40, 289, 16);
    // HTTPPacketSent and HTTPSuccess count on this scale, with 100 as the full bar.
    TransferProgressBar->setRange(0, 100);
    TransferProgressBar->setValue(0);
    TransferProgressBar->setTextVisible(false);
    OkBtn = MakeFlatButton(tr("Go to global records table"), { 40, 112, 225, 25 }, this);
    // Wide enough for the client's error texts, between the bar and the buttons.
    StatusLabel = MakeLabel(QString(), { 10, 62, 291, 46 }, this, Silver);
    StatusLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    StatusLabel->setWordWrap(true);
    connect(ConfigureButton, &QPushButton::clicked, this, [this] { Handle(&TMainF::ConfigureButtonClick); });
    connect(YesBtn, &QPushButton::clicked, this, [this] { Handle(&TMainF::YesBtnClick); });
    connect(OkBtn, &QPushButton::clicked, this, [this] { Handle(&TMainF::OkBtnClick); });
}

// Entry for the button, timer and first-show handlers. A std::exception ends the handler where it
// was thrown and is shown in the error box; what the handler had already changed, such as the
// page, stays changed.
void TMainF::Handle(void (TMainF::*handler)())
{
    Guarded(Boxes, this, [this, handler] { (this->*handler)(); });
}

// Works out the visibility of every paged control from the page alone, so it gives the same result
// whichever page was shown before. A new control needs a line here, or it shows on all pages.
void TMainF::ShowPage(TPage page)
{
    Page_ = page;
    const bool email = page == TPage::Email;
    const bool connect = page == TPage::Connect;
    const bool transfer = page == TPage::Transfer;
    const bool done = page == TPage::Done;
    // The casts give the braced list a single element type, without which the loop would not
    // compile.
    for (QWidget* control : { static_cast<QWidget*>(EmailPromptLabel), static_cast<QWidget*>(EmailEdit),
             static_cast<QWidget*>(EmailNoteLabel), static_cast<QWidget*>(AddToMailListCheckBox),
             static_cast<QWidget*>(EmailBtn) })
        control->setVisible(email);
    ConnectHintLabel->setVisible(connect);
    ConfigureButton->setVisible(connect);
    YesBtn->setVisible(connect);
    PageTitleLabel->setVisible(!email);
    CancelBtn->setVisible(!done);
    TransferProgressBar->setVisible(transfer || done);
    StatusLabel->setVisible(transfer || done);
    OkBtn->setVisible(done);
}

void TMainF::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Qt sends a show event each time the window is shown again; the flag lets the start-up work
    // run once.
    if (!Shown) {
        Shown = true;
        Handle(&TMainF::FormShow);
    }
}

void TMainF::closeEvent(QCloseEvent* event)
{
    // Only a running post is cancelled here, and it is stopped before its body file is removed.
    if (HTTP.Busy()) {
        // Closing ends the running transfer; none of its events arrive later.
        HTTP.Cancel();
        RemoveBodyFile();
    }
    QWidget::closeEvent(event);
}

void TMainF::FormShow()
{
    // Read before the offer below is scheduled, because OfferQueuedUploads passes Proxy_ to the
    // sender.
    Proxy_ = StoredProxy(T7KQRegistry(QString::fromLatin1(BrikavoProduct)));
    // Once the window is on the screen, so the question has it as its parent.
    if (!Queue.Bodies().empty())
        QTimer::singleShot(0, this, [this] { Handle(&TMainF::OfferQueuedUploads); });
}

void TMainF::OfferQueuedUploads()
{
    const auto count = static_cast<int>(Queue.Bodies().size());
    // Checked again although FormShow has looked, as this method is public and runs later from a
    // timer. A run in progress is not joined by a second one.
    if (count == 0 || Queued.Busy())
        return;
    // With three bodies queued the question reads "3 score tables could not be sent earlier. Send
    // now?"; a single one has its own wording.
    const QString tables = count == 1 ? tr("1 score table") : tr("%1 score tables").arg(count);
    //: %1 is "1 score table" or "N score tables".
    if (!Boxes.Question(this, tr("%1 could not be sent earlier. Send now?").arg(tables)))
        return;
    // The label normally belongs to the transfer and done pages; it is shown early here, whatever
    // the page.
    StatusLabel->setVisible(true);
    StatusLabel->setText(tr("Sending the tables kept from earlier..."));
    const std::string url
        = UploadUrl(WebSiteAddress(T7KQRegistry(QString::fromLatin1(BrikavoProduct)))).toStdString();
    // The call does not wait for the transfers; the callback runs when the whole run is over. It
    // may capture this because Queued is a member and cancels its client when destroyed.
    Queued.Start(url, Proxy_, [this](int sent, int kept, const std::string& error) {
        // The player may have changed pages during the run, so the label returns to what the
        // current page calls for.
        StatusLabel->setVisible(Page_ == TPage::Transfer || Page_ == TPage::Done);
        if (kept == 0) {
            Boxes.Information(this, tr("Sent %1 table(s) kept from earlier.").arg(sent));
            return;
        }
        // If the second of three bodies gets no answer, the callback receives sent = 1 and kept =
        // 2, and the text names 2 tables and the reason.
        Boxes.Information(this,
            //: %1 is a number of tables, %2 the reason.
            tr("%1 table(s) kept from earlier could not be sent (%2); they are offered again at the next "
               "start.")
                .arg(kept)
                .arg(TranslatedMessage(error)));
    });
}

// A blank field is accepted and clears the address. Text with both '@' and '.' somewhere in it is
// stored, with "yes" when the box is ticked. Anything else, such as "abc", replaces the prompt
// with an error and stays on the page, leaving the stored address as it was.
void TMainF::EmailBtnClick()
{
    // Cleared first, so the answer is "yes" only when the branch below sets it in this very call.
    MailListAnswer_.clear();
    const QString text = EmailEdit->text();
    if (text.isEmpty()) {
        EmailAddress_.clear();
    } else if (text.contains(QLatin1Char('@')) && text.contains(QLatin1Char('.'))) {
        EmailAddress_ = text;
        if (AddToMailListCheckBox->isChecked())
            MailListAnswer_ = QStringLiteral("yes");
    } else {
        SetFittedText(EmailPromptLabel, tr("E-MAIL address error, please input correct e-mail"),
            EmailPromptLabel->width());
        return;
    }
    ShowPage(TPage::Connect);
}

void TMainF::ConfigureButtonClick()
{
    // exec() returns only when the form is closed, so the proxy is settled before Yes can be
    // pressed.
    ConfigurationForm->exec();
}

// Switches to the transfer page before any file is touched, so message boxes from the steps below
// appear over that page. The body must be written before StartPost, which reads it back from the
// file. If either step throws, Handle shows the error.
void TMainF::YesBtnClick()
{
    //: The leading spaces centre the heading; keep them about as wide as the text needs.
    SetFittedText(PageTitleLabel, tr("              Transfer progress"), PageTitleLabel->width());
    QPalette palette = TransferProgressBar->palette();
    palette.setColor(QPalette::Base, QColor(128, 128, 128));
    palette.setColor(QPalette::Window, QColor(128, 128, 128));
    TransferProgressBar->setPalette(palette);
    ShowPage(TPage::Transfer);
    Records = std::make_unique<TRecordsList>(RecordsCapacity, RecordsFile, RecordsSeed);
    // A records file that cannot be opened properly is reported, but the upload goes on with what
    // the list holds.
    if (!Records->OpenResult().Ok())
        Boxes.Information(this, TranslatedMessage(Records->OpenResult().Message()));
    WriteRequestBody();
    StartPost();
}

// Builds one line: the score fields, then email and addtomaillist. Both keys are sent even when
// the player left the address blank. The typed value is encoded because a raw '&' in it would
// start a new field. WriteLineFile adds the CR LF that becomes part of the posted body.
void TMainF::WriteRequestBody()
{
    WriteLineFile(BodyFile,
        BuildPostData(*Records, "Brikavo") + "&email=" + EncodeFormValue(EmailAddress_.toStdString())
            + "&addtomaillist=" + EncodeFormValue(MailListAnswer_.toStdString()));
}

void TMainF::StartPost()
{
    THttpPostRequest request;
    // The site address is looked up in the settings for each post and not kept.
    request.Url = UploadUrl(WebSiteAddress(T7KQRegistry(QString::fromLatin1(BrikavoProduct)))).toStdString();
    request.Body = ReadBodyFile();
    // Copied before the request is moved into the client; HTTPPostEnded needs the text if no
    // answer comes.
    SentBody = request.Body;
    request.Referer = "ScorePost";
    request.LocalProgram = "SendResults";
    request.HeaderFile = HeaderFile;
    request.Proxy = Proxy_;
    request.TimeOut = TimeOut;
    HTTP.Post(std::move(request), *this);
}

void TMainF::CancelBtnClick()
{
    // Goes through closeEvent, which cancels a running post and removes its body file.
    close();
}

void TMainF::OkBtnClick()
{
    Urls.OpenUrl(QUrl(BestScoresUrl(WebSiteAddress(T7KQRegistry(QString::fromLatin1(BrikavoProduct))))));
    // Lets pending events run before the close, which can end the program since the window has
    // WA_QuitOnClose set.
    QCoreApplication::processEvents();
    close();
}

// This and the following client events arrive through UiQueue, not straight from the worker, so
// they may touch widgets directly.
void TMainF::HTTPHostResolved()
{
    StatusLabel->setText(tr("Host Resolved"));
}

void TMainF::HTTPConnect()
{
    StatusLabel->setText(tr("Connected"));
}

void TMainF::HTTPStatus(const std::string& text)
{
    StatusLabel->setText(TranslatedMessage(text));
}

void TMainF::HTTPPacketSent()
{
    // The number of packets is not known, so each adds a fixed step: 0, 40, 80, then 100, where
    // the cap holds.
    TransferProgressBar->setValue(std::min(TransferProgressBar->value() + 40, 100));
}

void TMainF::HTTPSuccess()
{
    StatusLabel->setText(tr("Post Success"));
    //: The leading spaces centre the heading; keep them about as wide as the text needs.
    SetFittedText(PageTitleLabel, tr("             Transfer completed!"), PageTitleLabel->width());

    // Fills the bar even if few packets were reported, for example from 40.
    TransferProgressBar->setValue(100);
    ShowPage(TPage::Done);
}

// The page stays at Transfer, so Cancel remains the way out.
void TMainF::HTTPFailure()
{
    StatusLabel->setText(tr("Post Failed"));
    RemoveBodyFile();
}

void TMainF::HTTPConnectionFailed()
{
    Boxes.Information(this, tr("Connection Failed"));
    RemoveBodyFile();
}

void TMainF::HTTPInvalidHost()
{
    StatusLabel->setText(tr("Invalid Host"));
    RemoveBodyFile();
}

// An empty error means the server answered. Guarded is called directly because Handle takes only
// handlers without arguments.
void TMainF::HTTPPostEnded(const std::string& error)
{
    Guarded(Boxes, this, [this, &error] {
        RemoveBodyFile();
        if (!error.empty()) {
            // No answer came from the server: a missing network loses no table.
            std::string line = SentBody;
            // The queue holds the bare line and the sender appends CR LF again: "a=1\r\n" is kept
            // as "a=1" and later sent as "a=1\r\n".
            while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
                line.pop_back();
            const TResult queued = Queue.Add(line);
            // Appended below the present status, so the cause of the failure stays readable above
            // it.
            StatusLabel->setText(StatusLabel->text() + QLatin1Char('\n')
                + (queued.Ok() ? tr("The table is kept and offered again at the next start.")
                               : TranslatedMessage(queued.Message())));
            // Comes last because the box blocks until it is closed; by then the table has already
            // been handed to the queue.
            Boxes.Error(this, TranslatedMessage(error));
            return;
        }
        WriteLineFile(MarkerFile, "1");
    });
}
