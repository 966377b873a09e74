/*
 * Drives the upload window through its own widgets, as a player would, and checks what reaches a
 * local HTTP server, what the window shows, and which files and message boxes result. The fixture
 * starts the server and stores its address as the web site setting. The window is created by the
 * first call of Window(), so tests store their settings, tables and time-out before that. An
 * upload runs beside Qt's event loop: StartUpload clicks through the pages into it, and
 * WaitForTheEnd keeps the loop going until it is over and delivers what is still queued. Boxes and
 * links go to recording objects that the tests read.
 */
#include "casename.h"
#include "configurationf.h"
#include "controls.h"
#include "mainform.h"
#include "proxysettings.h"
#include "reclist.h"
#include "reg7kq.h"
#include "seeds.h"
#include "testhttpserver.h"
#include "tinyproxy.h"
#include "website.h"
#include "widgettest.h"

#include <QCheckBox>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <future>

using namespace std::chrono_literals;

namespace {

using TPage = TMainF::TPage;

void SetValue(const char* name, const QString& value)
{
    // The ASSERT stops only this helper. A failed write is reported as a test failure, but the
    // calling test carries on with the old setting.
    ASSERT_TRUE(
        T7KQRegistry(QString::fromLatin1(BrikavoProduct)).WriteValue(QString::fromLatin1(name), value));
}

// Gives an empty array both for a missing file and for an empty one, so tests that care about the
// difference ask QFile::exists. Without the Text flag, "\r\n" is kept as it is.
QByteArray ReadFile(const QString& name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Builds the form fields of the unused places from `from` up to 9. For 9 it gives
// "n[9]=Empty&s[9]=0&" and for 10 an empty string; the closing "&" lets the next field follow
// directly.
std::string EmptyEntries(int from)
{
    std::string text;
    for (int i = from; i < 10; ++i)
        text += "n[" + std::to_string(i) + "]=Empty&s[" + std::to_string(i) + "]=0&";
    return text;
}

class MainFTest : public TScorePostFixture {
protected:
    void SetUp() override
    {
        TScorePostFixture::SetUp();
        // Respond is looked up anew for each request, so a test can set it after the server has
        // started, as long as no request is under way. Left empty, it means a plain 200. The
        // std::optional gives both branches the same type.
        Server = std::make_unique<TTestHttpServer>([this](const TRecordedRequest& request, int index) {
            return Respond ? Respond(request, index) : std::optional(TTestHttpServer::Reply("200 OK"));
        });
        SetValue(WebSiteSetting, QString::fromStdString(Server->Address()));
    }

    // Shows the window with the proxy settings stored so far.
    TMainF& Window()
    {
        // The time-out is handed over here, at creation, so a test has to change it before its
        // first call. After Form.reset() the next call builds a new window, which is how a test
        // plays a restart of the program.
        if (!Form) {
            Form = std::make_unique<TMainF>(Boxes, Urls, TimeOut);
            Form->show();
        }
        return *Form;
    }

    // Goes from the e-mail page through "Yes" into the transfer.
    void StartUpload(const QString& email = {}, bool mailList = true)
    {
        Child<QLineEdit>(Window(), "EmailEdit")->setText(email);
        Child<QCheckBox>(Window(), "AddToMailListCheckBox")->setChecked(mailList);
        Child<QPushButton>(Window(), "EmailBtn")->click();
        // The click has refused the address if the page has not changed. This ASSERT and the one
        // below leave only the helper, so the test itself goes on after a failure.
        ASSERT_EQ(Window().Page(), TPage::Connect);
        Child<QPushButton>(Window(), "YesBtn")->click();
        ASSERT_EQ(Window().Page(), TPage::Transfer);
    }

    // Goes to the connect page, opens the proxy window there, ticks its box,
    // types host and port and presses "Ok".
    void ConfigureProxy(const QString& host, const QString& port)
    {
        Child<QPushButton>(Window(), "EmailBtn")->click();
        // Queued before the button is clicked, because that click runs the proxy window and
        // returns once it is closed. The timer fires in the event loop running meanwhile and fills
        // in the form from there.
        QTimer::singleShot(0, [this, host, port] {
            TConfigurationForm& form = *Child<TConfigurationForm>(Window(), "ConfigurationForm");
            // A click toggles the box, so this ticks it only if it starts out cleared.
            Child<QCheckBox>(form, "UseProxyCheckBox")->click();
            Child<QLineEdit>(form, "ProxyServerEdit")->setText(host);
            Child<QLineEdit>(form, "ProxyPortEdit")->setText(port);
            Child<QPushButton>(form, "OkButton")->click();
        });
        Child<QPushButton>(Window(), "ConfigureButton")->click();
    }

    // Runs the event loop until the transfer is over and its events are
    // handled. The limit only keeps a broken transfer from hanging the test.
    void WaitForTheEnd(std::chrono::milliseconds limit = 60s)
    {
        // qWaitFor handles events while it waits, so the window can react to the transfer's
        // progress. A plain sleep would hold those events back.
        ASSERT_TRUE(
            QTest::qWaitFor([this] { return !Window().Transferring(); }, static_cast<int>(limit.count())));
        HandleQueuedEvents();
    }

    // The worker queues every event before it counts as finished: once it
    // has, this delivers the rest.
    static void HandleQueuedEvents()
    {
        // Delivers what has been posted to objects first, then lets the loop handle whatever that
        // gave rise to.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }

    // The size must include the body's closing "\r\n". The Host line names the test server's own
    // port, so this fits uploads addressed to that server.
    std::string ExpectedHead(std::size_t bodySize) const
    {
        return "POST /shared/sbs.php3 HTTP/1.0\r\nHost: 127.0.0.1:" + std::to_string(Server->Port())
            + "\r\nUser-Agent: SendResults\r\nAccept: */*\r\nReferer: ScorePost\r\n"
              "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: "
            + std::to_string(bodySize) + "\r\n\r\n";
    }

    // Declared before Server, which calls it, and therefore destroyed after it.
    TTestHttpServer::TResponder Respond;
    std::unique_ptr<TTestHttpServer> Server;
    std::chrono::milliseconds TimeOut = 3s;
    // Declared last, so the window goes first, while the server and the time-out are still there.
    std::unique_ptr<TMainF> Form;
};

TEST_F(MainFTest, StartsOnTheEmailPage)
{
    TMainF& window = Window();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Send Brikavo best scores to the Internet"));
    EXPECT_EQ(window.size(), QSize(311, 149));
    EXPECT_EQ(window.Page(), TPage::Email);
    // isVisible() is true only if the parents are visible too, so these checks depend on Window()
    // having shown the form.
    for (const char* shown : { "EmailPromptLabel", "EmailEdit", "EmailNoteLabel", "AddToMailListCheckBox",
             "EmailBtn", "CancelBtn" })
        EXPECT_TRUE(Child<QWidget>(window, shown)->isVisible()) << shown;
    for (const char* hidden : { "PageTitleLabel", "ConnectHintLabel", "ConfigureButton", "YesBtn",
             "TransferProgressBar", "OkBtn", "StatusLabel" })
        EXPECT_FALSE(Child<QWidget>(window, hidden)->isVisible()) << hidden;
    EXPECT_TRUE(Child<QCheckBox>(window, "AddToMailListCheckBox")->isChecked());
}

TEST_F(MainFTest, TheEmailBoxTakesAtMostThirtyCharacters)
{
    // The typed text has 38 characters. The first 30 end with "01", and the remaining eight digits
    // must be dropped.
    QTest::keyClicks(
        Child<QLineEdit>(Window(), "EmailEdit"), QStringLiteral("abcdefghij@klmnopqrst.uvwxyz0123456789"));
    EXPECT_EQ(
        Child<QLineEdit>(Window(), "EmailEdit")->text(), QStringLiteral("abcdefghij@klmnopqrst.uvwxyz01"));
}

// One address with the state of the mailing-list box, whether the address is accepted, and the
// answer that would go into the form's addtomaillist field.
struct TEmailCase {
    const char* Text;
    bool Ticked;
    bool Accepted;
    const char* MailListAnswer;
    friend void PrintTo(const TEmailCase& c, std::ostream* out)
    {
        *out << '"' << c.Text << (c.Ticked ? "\" ticked" : "\" cleared");
    }
};

class EmailCheckTest : public MainFTest, public ::testing::WithParamInterface<TEmailCase> { };

TEST_P(EmailCheckTest, AcceptsEmptyOrAnyTextWithBothAtAndDot)
{
    const TEmailCase& c = GetParam();
    TMainF& window = Window();
    Child<QLineEdit>(window, "EmailEdit")->setText(QString::fromUtf8(c.Text));
    Child<QCheckBox>(window, "AddToMailListCheckBox")->setChecked(c.Ticked);
    Child<QPushButton>(window, "EmailBtn")->click();
    if (c.Accepted) {
        EXPECT_EQ(window.Page(), TPage::Connect);
        EXPECT_EQ(window.EmailAddress(), QString::fromUtf8(c.Text));
        EXPECT_TRUE(Child<QLabel>(window, "PageTitleLabel")->isVisible());
        EXPECT_EQ(Child<QLabel>(window, "PageTitleLabel")->text(),
            QStringLiteral("Are you connecting to the Internet?"));
        EXPECT_TRUE(Child<QPushButton>(window, "YesBtn")->isVisible());
        EXPECT_TRUE(Child<QPushButton>(window, "ConfigureButton")->isVisible());
        EXPECT_FALSE(Child<QLineEdit>(window, "EmailEdit")->isVisible());
    } else {
        EXPECT_EQ(window.Page(), TPage::Email);
        EXPECT_EQ(Child<QLabel>(window, "EmailPromptLabel")->text(),
            QStringLiteral("E-MAIL address error, please input correct e-mail"));
        EXPECT_TRUE(Child<QLineEdit>(window, "EmailEdit")->isVisible());
    }
    // Checked for refused addresses too. The answer is "yes" only for an accepted address that is
    // not empty, with the box ticked: an empty address with a ticked box still gives an empty
    // answer.
    EXPECT_EQ(window.MailListAnswer(), QString::fromLatin1(c.MailListAnswer));
}

// The check asks for an "@" and a dot in any order and nothing else, so "@." and ".@" pass while
// "me@example" fails for want of a dot. The cases are numbered because test names must be unique
// and made of letters, digits and underscores: "@" and "." have none of these, and one address
// occurs twice.
INSTANTIATE_TEST_SUITE_P(Addresses, EmailCheckTest,
    ::testing::Values(TEmailCase { "", true, true, "" }, TEmailCase { "@", true, false, "" },
        TEmailCase { ".", true, false, "" }, TEmailCase { "me@example", true, false, "" },
        TEmailCase { "me.example", true, false, "" }, TEmailCase { "@.", true, true, "yes" },
        TEmailCase { ".@", true, true, "yes" }, TEmailCase { "me@example.org", false, true, "" },
        TEmailCase { "me@example.org", true, true, "yes" }),
    CaseNumberedBy([](const TEmailCase& c) { return testing::PrintToString(c); }));

// A refusal must leave the page usable: the same button checks the new text and moves on.
TEST_F(MainFTest, AnInvalidAddressCanBeCorrected)
{
    Child<QLineEdit>(Window(), "EmailEdit")->setText(QStringLiteral("nobody"));
    Child<QPushButton>(Window(), "EmailBtn")->click();
    Child<QLineEdit>(Window(), "EmailEdit")->setText(QStringLiteral("me@example.org"));
    Child<QPushButton>(Window(), "EmailBtn")->click();
    EXPECT_EQ(Window().Page(), TPage::Connect);
}

TEST_F(MainFTest, UploadsTheFreshTableAndEndsOnTheDonePage)
{
    StartUpload();
    // Checked before the event loop runs again, so this is the page as the click left it. The
    // leading spaces belong to the text.
    EXPECT_EQ(
        Child<QLabel>(Window(), "PageTitleLabel")->text(), QStringLiteral("              Transfer progress"));
    EXPECT_TRUE(Child<QProgressBar>(Window(), "TransferProgressBar")->isVisible());
    WaitForTheEnd();

    // Ten unused places with score 0 give r=0 and nr=10. The mailing-list box is ticked, but
    // without an address its field stays empty.
    const std::string body = "g=Brikavo&" + EmptyEntries(0) + "r=0&nr=10&email=&addtomaillist=\r\n";
    const auto requests = Server->Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].Head, ExpectedHead(body.size()));
    EXPECT_EQ(requests[0].Body, body);

    TMainF& window = Window();
    EXPECT_EQ(window.Page(), TPage::Done);
    EXPECT_EQ(
        Child<QLabel>(window, "PageTitleLabel")->text(), QStringLiteral("             Transfer completed!"));
    EXPECT_TRUE(Child<QPushButton>(window, "OkBtn")->isVisible());
    EXPECT_FALSE(Child<QPushButton>(window, "CancelBtn")->isVisible());
    EXPECT_EQ(Child<QProgressBar>(window, "TransferProgressBar")->value(), 100);
    EXPECT_EQ(Child<QLabel>(window, "StatusLabel")->text(), QStringLiteral("Post Success"));
    // The marker file is written once the post has ended without an error; temp.txt must be gone
    // by then.
    EXPECT_EQ(ReadFile(QStringLiteral("fmess.txt")), QByteArray("1\r\n"));
    EXPECT_FALSE(QFile::exists(QStringLiteral("temp.txt")));
    EXPECT_TRUE(ReadFile(QStringLiteral("Head.txt")).startsWith("HTTP/1.0 200 OK\r\n"));
    EXPECT_TRUE(QFile::exists(QStringLiteral("records.tbl"))) << "a missing table is created fresh";
    EXPECT_TRUE(Boxes.Informations.isEmpty());
    EXPECT_TRUE(Boxes.Errors.isEmpty());

    // "Ok" opens the best-scores page on the same site the table was sent to, then closes the
    // window.
    Child<QPushButton>(window, "OkBtn")->click();
    ASSERT_EQ(Urls.Opened.size(), 1u);
    EXPECT_EQ(Urls.Opened[0].toString(),
        QString::fromStdString(Server->Address()) + QStringLiteral("/brikavo/index.phtml?page=bestscores"));
    EXPECT_FALSE(window.isVisible());
}

TEST_F(MainFTest, UploadsAFilledTableWithTheStructuralCharactersEncoded)
{
    {
        // The inner block ends this table's life before the window opens the same file.
        TRecordsList table(10, "records.tbl", RecordsSeed);
        for (const auto& [score, name] : std::vector<std::pair<int, std::string>> { { 1500, "Ann Lee" },
                 { 1200, "R&D" }, { 900, "x=y" }, { 700, "J\xC3\xBCrgen" }, { 300, "50%+ win" } })
            ASSERT_TRUE(table.Insert(score, name).Ok());
    }
    // The address is encoded like the names: its "&" and "=" are escaped, while "@" and the dot
    // stay as they are.
    StartUpload(QStringLiteral("a&b=c@d.e"), true);
    WaitForTheEnd();
    // Only "&", "=", "%" and "+" are escaped; spaces and the UTF-8 bytes of the umlaut go out raw.
    // The value of r weights each score by its place: 1*1500 + 2*1200 + 3*900 + 4*700 + 5*300 =
    // 10900. The unused places add nothing.
    const std::string body = "g=Brikavo&n[0]=Ann Lee&s[0]=1500&n[1]=R%26D&s[1]=1200&n[2]=x%3Dy&s[2]=900&"
                             "n[3]=J\xC3\xBCrgen&s[3]=700&n[4]=50%25%2B win&s[4]=300&"
        + EmptyEntries(5) + "r=10900&nr=10&email=a%26b%3Dc@d.e&addtomaillist=yes\r\n";
    const auto requests = Server->Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].Head, ExpectedHead(body.size()));
    EXPECT_EQ(requests[0].Body, body);
    EXPECT_EQ(Window().Page(), TPage::Done);
}

TEST_F(MainFTest, AnUnreadableTableIsReportedAndTheFreshEntriesAreSent)
{
    // A folder with the table's name cannot be read as a file, whatever rights the user running
    // the test has.
    ASSERT_TRUE(QDir().mkdir(QStringLiteral("records.tbl")));
    StartUpload();
    WaitForTheEnd();
    ASSERT_EQ(Boxes.Informations.size(), 1);
    EXPECT_TRUE(Boxes.Informations[0].contains(QStringLiteral("records.tbl")))
        << Boxes.Informations[0].toStdString();
    const auto requests = Server->Requests();
    ASSERT_EQ(requests.size(), 1u);
    // The unreadable table costs one message, not the upload: the body is the same as for a fresh
    // table.
    EXPECT_EQ(requests[0].Body, "g=Brikavo&" + EmptyEntries(0) + "r=0&nr=10&email=&addtomaillist=\r\n");
    EXPECT_EQ(Window().Page(), TPage::Done);
}

class ErrorStatusTest : public MainFTest, public ::testing::WithParamInterface<const char*> { };

TEST_P(ErrorStatusTest, StaysOnTheTransferPageWithoutAMessage)
{
    const std::string status = GetParam();
    // The status is captured by value because Respond is a member and outlives this local string.
    Respond = [status](const TRecordedRequest&, int) { return TTestHttpServer::Reply(status); };
    StartUpload();
    WaitForTheEnd();
    EXPECT_EQ(Server->Requests().size(), 1u);
    EXPECT_EQ(Window().Page(), TPage::Transfer);
    // The failed upload leaves Cancel as the button to close the window; "Ok" belongs to the
    // finished page.
    EXPECT_TRUE(Child<QPushButton>(Window(), "CancelBtn")->isVisible());
    EXPECT_FALSE(Child<QPushButton>(Window(), "OkBtn")->isVisible());
    EXPECT_EQ(Child<QLabel>(Window(), "StatusLabel")->text(), QStringLiteral("Post Failed"));
    EXPECT_TRUE(Boxes.Informations.isEmpty());
    EXPECT_TRUE(Boxes.Errors.isEmpty());
    EXPECT_FALSE(QFile::exists(QStringLiteral("temp.txt")));
    EXPECT_FALSE(QFile::exists(QStringLiteral("sendqueue.txt")))
        << "the server answered: nothing to send again";
    // The post call itself returned normally, so the marker is written as after a success.
    EXPECT_TRUE(QFile::exists(QStringLiteral("fmess.txt")));
}

INSTANTIATE_TEST_SUITE_P(
    Statuses, ErrorStatusTest, ::testing::Values("404 Not Found", "500 Internal Server Error"), TCaseName {});

TEST_F(MainFTest, FollowsAMoveAndPostsTheBodyAgain)
{
    // The first request is sent elsewhere and the second is accepted, so a client that did not
    // follow the move would leave one request and a failed upload.
    Respond = [](const TRecordedRequest&, int index) {
        return index == 0 ? TTestHttpServer::Reply("302 Found", "Location: /shared/new/sbs.php3\r\n")
                          : TTestHttpServer::Reply("200 OK");
    };
    StartUpload();
    WaitForTheEnd();
    const auto requests = Server->Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].RequestLine(), "POST /shared/new/sbs.php3 HTTP/1.0");
    EXPECT_EQ(requests[1].Body, requests[0].Body);
    EXPECT_EQ(Window().Page(), TPage::Done);
}

TEST_F(MainFTest, RefusedConnectionShowsConnectionFailedThenTheClientsError)
{
    // Replaces the address stored by SetUp. It has to come before StartUpload, which creates the
    // window.
    SetValue(WebSiteSetting, QStringLiteral("http://127.0.0.1:%1").arg(UnusedLocalPort()));
    StartUpload(QStringLiteral("me@example.org"));
    WaitForTheEnd();
    // The failure gives two boxes: a fixed text as information, then the client's own error text
    // as an error.
    EXPECT_EQ(Boxes.Informations, QStringList { QStringLiteral("Connection Failed") });
    ASSERT_EQ(Boxes.Errors.size(), 1);
    EXPECT_TRUE(Boxes.Errors[0].contains(QStringLiteral("onnect"))) << Boxes.Errors[0].toStdString();
    EXPECT_EQ(Window().Page(), TPage::Transfer);
    EXPECT_FALSE(QFile::exists(QStringLiteral("temp.txt")));
    // The marker is missing here because the post ended with an error. After an error status from
    // the server it is written, as there the post itself ended normally.
    EXPECT_FALSE(QFile::exists(QStringLiteral("fmess.txt")));
}

TEST_F(MainFTest, ATableTheNetworkStoppedIsKeptAndSentAtTheNextStart)
{
    {
        // The table exists before the first start. With one score in first place, r is 1*2500 =
        // 2500.
        TRecordsList table(10, "records.tbl", RecordsSeed);
        ASSERT_TRUE(table.Insert(2500, "Offline").Ok());
    }
    SetValue(WebSiteSetting, QStringLiteral("http://127.0.0.1:%1").arg(UnusedLocalPort()));
    StartUpload(QStringLiteral("me@example.org"));
    WaitForTheEnd();
    // Kept without its line end, because it is compared twice below: with the queue file now and
    // with the request sent two starts later.
    const std::string body = "g=Brikavo&n[0]=Offline&s[0]=2500&" + EmptyEntries(1)
        + "r=2500&nr=10&email=me@example.org&addtomaillist=yes";
    // The file's whole content is compared, so the one table must have been queued exactly once.
    EXPECT_EQ(ReadFile(QStringLiteral("sendqueue.txt")), QByteArray::fromStdString(body + "\r\n"));
    // It holds the player's e-mail address: nobody else may read it.
    EXPECT_EQ(QFile::permissions(QStringLiteral("sendqueue.txt"))
            & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
        QFileDevice::Permissions {});
    EXPECT_TRUE(Child<QLabel>(Window(), "StatusLabel")
                    ->text()
                    .endsWith(QStringLiteral("\nThe table is kept and offered again at the next start.")))
        << Child<QLabel>(Window(), "StatusLabel")->text().toStdString();
    // Closing the window and building another stands for leaving the program and starting it
    // again; the files in the folder stay.
    Form.reset();

    // The next start, the network back, but the player says no: the table stays queued.
    SetValue(WebSiteSetting, QString::fromStdString(Server->Address()));
    // Decides how the recording boxes answer questions, so it must be set before the new window
    // can ask.
    Boxes.Answer = false;
    // Called for its effect: creating the window leads to the question about the kept table.
    Window();
    // The question need not be there when the window is created, so the event loop runs until it
    // has been asked.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !Boxes.Questions.isEmpty(); }, 5000));
    EXPECT_EQ(Boxes.Questions[0], QStringLiteral("1 score table could not be sent earlier. Send now?"));
    EXPECT_TRUE(QFile::exists(QStringLiteral("sendqueue.txt")));
    Form.reset();

    // And the start after that, the player says yes: it goes, exactly as it would have.
    Boxes.Answer = true;
    // "Connection Failed" from the first start is still recorded. Left in place, it would end the
    // wait below at once.
    Boxes.Informations.clear();
    Window();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !Boxes.Informations.isEmpty(); }, 10000));
    // The count covers the server's whole life, so it also proves that nothing was sent at the
    // start where the player said no.
    ASSERT_EQ(Server->Requests().size(), 1u);
    EXPECT_EQ(Server->Requests()[0].Body, body + "\r\n");
    EXPECT_EQ(Boxes.Informations, QStringList { QStringLiteral("Sent 1 table(s) kept from earlier.") });
    EXPECT_FALSE(QFile::exists(QStringLiteral("sendqueue.txt")));
    EXPECT_EQ(Window().Page(), TPage::Email) << "the player's own upload is still to come";
}

TEST_F(MainFTest, UnknownHostIsReportedAsAnInvalidHost)
{
    SetValue(WebSiteSetting, QStringLiteral("http://scores.brikavo.invalid"));
    StartUpload();
    WaitForTheEnd();
    // The status label holds more than one line. The first names the kind of failure, and only
    // that part is fixed here.
    EXPECT_TRUE(Child<QLabel>(Window(), "StatusLabel")->text().startsWith(QStringLiteral("Invalid Host\n")))
        << Child<QLabel>(Window(), "StatusLabel")->text().toStdString();
    // Unlike a refused connection, an unknown host gives no information box, just the error.
    EXPECT_TRUE(Boxes.Informations.isEmpty());
    EXPECT_EQ(Boxes.Errors.size(), 1);
    EXPECT_EQ(Window().Page(), TPage::Transfer);
    EXPECT_FALSE(QFile::exists(QStringLiteral("temp.txt")));
    EXPECT_FALSE(QFile::exists(QStringLiteral("fmess.txt")));
    EXPECT_TRUE(QFile::exists(QStringLiteral("sendqueue.txt")))
        << "a host that cannot be found loses no table";
}

// The server holds the connection open for good: only the time-out ends the
// upload, and the error says so.
TEST_F(MainFTest, ServerThatNeverAnswersEndsWithinTheTimeOut)
{
    Respond = [](const TRecordedRequest&, int) { return std::nullopt; };
    // Must be set before StartUpload, since the window takes the time-out when it is created.
    TimeOut = 700ms;
    StartUpload();
    WaitForTheEnd();
    EXPECT_EQ(Boxes.Informations, QStringList { QStringLiteral("Connection Failed") });
    ASSERT_EQ(Boxes.Errors.size(), 1);
    EXPECT_TRUE(Boxes.Errors[0].contains(QStringLiteral("timed out"))) << Boxes.Errors[0].toStdString();
    EXPECT_EQ(Window().Page(), TPage::Transfer);
}

// The server never answers and the time-out lies far beyond the test's: a
// Cancel that waited for the reply would still be waiting when the watchdog
// below takes the server away; Cancel breaks the wait off instead.
TEST_F(MainFTest, CancelDuringTheTransferEndsItCleanly)
{
    Respond = [](const TRecordedRequest&, int) { return std::nullopt; };
    TimeOut = std::chrono::hours(1);
    StartUpload(QStringLiteral("me@example.org"));
    // Waits until the request has arrived, so that Cancel meets a transfer in progress. The Qt
    // event loop stands still during this call; the post goes on in its own thread.
    ASSERT_TRUE(Server->WaitForRequests(1, 60s));
    // The body went out: the bar has moved while the window kept handling events.
    EXPECT_TRUE(QTest::qWaitFor(
        [this] { return Child<QProgressBar>(Window(), "TransferProgressBar")->value() == 40; }, 60000));
    EXPECT_TRUE(Child<QPushButton>(Window(), "CancelBtn")->isVisible());
    // Widgets must be used from the main thread, so the click stays here and the second thread
    // keeps the time. The promise tells it that the click has returned.
    std::promise<void> clicked;
    auto watchdog = std::async(std::launch::async, [this, done = clicked.get_future()] {
        // False means that the click returned in time; true means that the server had to be taken
        // away to free it.
        if (done.wait_for(60s) == std::future_status::ready)
            return false;
        // The test thread is still inside the click at this point, so it does not touch Server at
        // the same moment.
        Server.reset(); // the connection closes, which ends the transfer
        return true;
    });
    Child<QPushButton>(Window(), "CancelBtn")->click();
    // Reached only when the click has returned. If Cancel hangs, the promise stays unset and the
    // watchdog steps in after its 60 seconds.
    clicked.set_value();
    // get() also waits for the watchdog to finish, so nothing else uses the fixture from here on.
    EXPECT_FALSE(watchdog.get()) << "Cancel waited for a reply that never comes";
    EXPECT_FALSE(Window().isVisible());
    EXPECT_FALSE(Window().Transferring());
    // Events queued before the cancel are delivered now. They must have no effect any more, which
    // the checks on boxes and files below confirm.
    HandleQueuedEvents();
    EXPECT_TRUE(Boxes.Informations.isEmpty());
    EXPECT_TRUE(Boxes.Errors.isEmpty());
    EXPECT_FALSE(QFile::exists(QStringLiteral("temp.txt")));
    EXPECT_FALSE(QFile::exists(QStringLiteral("fmess.txt")));
}

TEST_F(MainFTest, CancelOnTheFirstPagesClosesTheWindow)
{
    Child<QPushButton>(Window(), "CancelBtn")->click();
    EXPECT_FALSE(Window().isVisible());
    EXPECT_TRUE(Server->Requests().empty());
}

TEST_F(MainFTest, TheProxyWindowOpensFromTheConnectPageAndAppliesAtOnce)
{
    ConfigureProxy(QStringLiteral("127.0.0.1"), QStringLiteral("3128"));
    // Read from the window that was already open, so the new proxy applies without a restart.
    EXPECT_EQ(Window().Proxy(), (THttpProxy { "127.0.0.1", 3128 }));
    EXPECT_EQ(Window().Page(), TPage::Connect);
}

// Ticked with an empty port, the proxy window stores "0"; the upload then
// says plainly that the port is missing instead of trying curl's own default
// port, one the user never gave.
TEST_F(MainFTest, AProxyWithoutAPortIsReportedAsMissing)
{
    ConfigureProxy(QStringLiteral("127.0.0.1"), QString());
    EXPECT_EQ(Window().Proxy(), (THttpProxy { "127.0.0.1", 0 }));
    // "Yes" is clicked directly because ConfigureProxy has already moved to the connect page;
    // StartUpload would begin again from the e-mail page.
    Child<QPushButton>(Window(), "YesBtn")->click();
    WaitForTheEnd();
    EXPECT_TRUE(Boxes.Informations.isEmpty()) << "no connection was tried";
    ASSERT_EQ(Boxes.Errors.size(), 1);
    EXPECT_TRUE(Boxes.Errors[0].contains(QStringLiteral("proxy port is missing")))
        << Boxes.Errors[0].toStdString();
    // The server at the target is running, so an upload that ignored the incomplete proxy would
    // have left a request here.
    EXPECT_TRUE(Server->Requests().empty());
    EXPECT_EQ(Window().Page(), TPage::Transfer);
    EXPECT_FALSE(QFile::exists(QStringLiteral("temp.txt")));
}

// The text stored for the setting and whether the upload must then go through the proxy. It is
// text, not a flag, so that odd values can be tried.
struct TProxyUseCase {
    const char* UseProxy;
    bool ThroughProxy;
    friend void PrintTo(const TProxyUseCase& c, std::ostream* out) { *out << '"' << c.UseProxy << '"'; }
};

class ProxyUseTest : public MainFTest, public ::testing::WithParamInterface<TProxyUseCase> { };

TEST_P(ProxyUseTest, UploadGoesThroughTheStoredProxyOnlyWhenUseProxyIsOne)
{
    TTinyProxy tinyproxy;
    // Checked first because the cases that expect no proxy would prove nothing if the proxy had
    // not been running.
    ASSERT_TRUE(tinyproxy.Running()) << "tinyproxy did not start";
    SetValue(ProxyValue, QStringLiteral("127.0.0.1"));
    SetValue(ProxyPortValue, QString::number(tinyproxy.Port()));
    // The proxy's host and port are valid in all the cases, so this value alone decides the route.
    SetValue(UseProxyValue, QString::fromLatin1(GetParam().UseProxy));
    StartUpload();
    WaitForTheEnd();
    const auto requests = Server->Requests();
    ASSERT_EQ(requests.size(), 1u);
    // A client sends a proxy the full address in the request line, so this is how a relayed upload
    // appears in the log.
    const std::string proxyLine = "POST " + Server->Address() + "/shared/sbs.php3 HTTP/1.0";
    if (GetParam().ThroughProxy) {
        EXPECT_NE(requests[0].Header("Via").find("tinyproxy"), std::string::npos) << requests[0].Head;
        EXPECT_NE(tinyproxy.Log().find(proxyLine), std::string::npos) << tinyproxy.Log();
    } else {
        EXPECT_EQ(requests[0].Header("Via"), "");
        // The server has received the upload by now, so a log without any POST shows that it took
        // the direct way.
        EXPECT_EQ(tinyproxy.Log().find("POST "), std::string::npos);
    }
    EXPECT_EQ(Window().Page(), TPage::Done);
}

// Only the exact text "1" switches the proxy on; "true" counts as off.
INSTANTIATE_TEST_SUITE_P(Values, ProxyUseTest,
    ::testing::Values(
        TProxyUseCase { "1", true }, TProxyUseCase { "0", false }, TProxyUseCase { "true", false }),
    CaseNamedBy([](const TProxyUseCase& c) { return c.UseProxy; }));

} // namespace

namespace {

// A translation longer than its fixed place is shortened line by line with
// "..." and kept whole in the tool tip; a text that fits is left alone.
TEST(FittedText, ALineTooWideIsShortenedAndTheWholeTextIsTheTooltip)
{
    QLabel label;
    label.setFont(DefaultFont(QStringLiteral("Arial"), 8));
    // The width holds for each line separately, so a text of several short lines fits however long
    // it is in total.
    SetFittedText(&label, QStringLiteral("short\nline"), 120);
    EXPECT_EQ(label.text(), QStringLiteral("short\nline"));
    EXPECT_TRUE(label.toolTip().isEmpty());
    const QString wordy
        = QStringLiteral("a line far longer than one hundred and twenty pixels can hold\nshort");
    // The same label is used again, so the tool tip checked below comes from this call: the first
    // one left it empty.
    SetFittedText(&label, wordy, 120);
    const QStringList lines = label.text().split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 2);
    // The mark is the single character U+2026, not three separate dots.
    EXPECT_TRUE(lines[0].endsWith(QChar(0x2026))) << lines[0].toStdString();
    // The width is measured with the mark included, so the shortened line as a whole has to fit
    // the 120 pixels.
    EXPECT_LE(QFontMetrics(label.font()).horizontalAdvance(lines[0]), 120);
    EXPECT_EQ(lines[1], QStringLiteral("short"));
    EXPECT_EQ(label.toolTip(), wordy);
}

} // namespace

// The design's English texts fit their places: none is shortened.
TEST_F(MainFTest, TheEnglishTextsFitTheirPlaces)
{
    TMainF& window = Window();
    for (const char* name : { "PageTitleLabel", "ConnectHintLabel", "EmailPromptLabel", "EmailNoteLabel",
             "AddToMailListCheckBox" }) {
        // An empty tool tip is the sign that the text was not shortened, as the fitted-text test
        // above establishes. It can be read from hidden widgets too, so labels not shown on the
        // first page are checked without going there.
        const QWidget* widget = Child<QWidget>(window, name);
        EXPECT_TRUE(widget->toolTip().isEmpty()) << name << ": " << widget->toolTip().toStdString();
    }
}
