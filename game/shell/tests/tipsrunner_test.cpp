// The tips and the update offer of the first activation, with the counter
// file and the update program's settings in a scratch folder.
#include "tipsrunner.h"

#include "fakes.h"
#include "testfiles.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QSettings>
#include <QTimer>

#include <gtest/gtest.h>

#include <fstream>

namespace {

// Reports every start as failed, so the update tests show that accepting an offer ends the game
// even when StartProgram answers false.
class TRecordingStarter final : public IProgramStarter {
public:
    bool StartProgram(const QString& path) override
    {
        Started << path;
        return false; // the game ends all the same
    }
    QStringList Started;
};

constexpr int Today = 46006;

// Member order matters: Folder comes first because the counter file and the settings file lie in
// it, and Dialogs and Starter precede Tips_, which keeps references to them. No counter file is
// made here; a test that needs one writes it.
class TipsRunnerTest : public ::testing::Test {
protected:
    TipsRunnerTest()
    {
        // CheckForUpdates makes an offer only when a regular file stands at the updater's path.
        // The starter merely records that path, so the script never runs.
        std::filesystem::create_directories(Folder.Path() / "updrix");
        std::ofstream(Folder.Path() / "updrix" / "updrix") << "#!/bin/sh\n";
    }
    [[nodiscard]] std::string Tip(int i) const { return Tips[static_cast<std::size_t>(i)].Text; }
    void Install(const QString& lastUpdate, bool trailingSlash = false)
    {
        QString folder = QString::fromStdString((Folder.Path() / "updrix").string());
        if (trailingSlash)
            folder += QLatin1Char('/');
        Updrix.setValue(QStringLiteral("InstallPath"), folder);
        if (!lastUpdate.isNull())
            Updrix.setValue(QStringLiteral("LastUpdate"), lastUpdate);
    }
    [[nodiscard]] QString LastUpdate() const { return Updrix.value(QStringLiteral("LastUpdate")).toString(); }

    TScratchFolder Folder;
    TScriptedDialogs Dialogs;
    TRecordingStarter Starter;
    TTips Tips_ { Dialogs, nullptr, QString::fromStdString(Folder.File("fmess1.txt")), Starter };
    QSettings Updrix { QString::fromStdString(Folder.File("updrix.ini")), QSettings::IniFormat };
};

// Updrix has no InstallPath here, so each run passes both tips and then ends in CheckForUpdates
// without an offer.
TEST_F(TipsRunnerTest, ThreeRunsFromAFreshStartShowTip0ThenTip1ThenNothing)
{
    for (int run = 0; run < 3; ++run)
        EXPECT_FALSE(Tips_.RunAtStartUp(Updrix, Today));
    EXPECT_EQ(Dialogs.Notices, (std::vector<std::string> { Tip(0), Tip(1) }));
    EXPECT_TRUE(Dialogs.Offers.empty());
    // The six characters are the first two lines, a digit and CR LF each: both tips have counted
    // all three runs. What follows is left unchecked.
    EXPECT_EQ(ReadAll(Folder.File("fmess1.txt")).substr(0, 6), "3\r\n3\r\n");
}

// The second line holds no number. Install leaves LastUpdate out, which would make an offer due,
// so the empty Offers shows that the failed tip ended the run before CheckForUpdates.
TEST_F(TipsRunnerTest, AnUnreadableCounterFileShowsItsErrorAndSkipsTheUpdateOffer)
{
    std::ofstream(Folder.File("fmess1.txt")) << "1\r\nlots\r\n0\r\n";
    Install(QString());
    EXPECT_FALSE(Tips_.RunAtStartUp(Updrix, Today));
    ASSERT_EQ(Dialogs.Errors.size(), 1u);
    EXPECT_NE(Dialogs.Errors[0].find("fmess1.txt\", line 2"), std::string::npos) << Dialogs.Errors[0];
    EXPECT_TRUE(Dialogs.Offers.empty());
}

// ShowTip starts counting when the file is missing, but marking a tip needs a file that exists.
TEST_F(TipsRunnerTest, MarkingATipOnAMissingCounterFileShowsTheError)
{
    Tips_.MarkTipUsed(1);
    ASSERT_EQ(Dialogs.Errors.size(), 1u);
    EXPECT_NE(Dialogs.Errors[0].find("fmess1.txt"), std::string::npos);
}

struct TUpdateCase {
    const char* Name;
    QString LastUpdate; // null: none stored
    bool TrailingSlash;
    bool Offer;
};

class UpdateOfferTest : public TipsRunnerTest, public ::testing::WithParamInterface<TUpdateCase> { };

// The started path must be the same with and without a trailing slash in InstallPath, and
// LastUpdate must stay as it was: only a refusal writes it.
TEST_P(UpdateOfferTest, AcceptingStartsTheUpdaterAndEndsTheGame)
{
    Install(GetParam().LastUpdate, GetParam().TrailingSlash);
    Dialogs.Answer = true;
    EXPECT_EQ(Tips_.CheckForUpdates(Updrix, Today), GetParam().Offer);
    EXPECT_EQ(Dialogs.Offers.size(), GetParam().Offer ? 1u : 0u);
    const QString program = QString::fromStdString((Folder.Path() / "updrix" / "updrix").string());
    EXPECT_EQ(Starter.Started, GetParam().Offer ? QStringList { program } : QStringList {});
    EXPECT_EQ(LastUpdate(), GetParam().LastUpdate.isNull() ? QString() : GetParam().LastUpdate);
}

// The limit lies between 20 and 21 days: with Today at 46006, a last update on 45986 brings no
// offer and one on 45985 does. A missing date counts as due.
INSTANTIATE_TEST_SUITE_P(Dates, UpdateOfferTest,
    ::testing::Values(TUpdateCase { "Minus20", QString::number(Today - 20), false, false },
        TUpdateCase { "Minus21", QString::number(Today - 21), false, true },
        TUpdateCase { "Minus21TrailingSlash", QString::number(Today - 21), true, true },
        TUpdateCase { "NoLastUpdate", QString(), false, true }),
    [](const auto& info) { return std::string(info.param.Name); });

// A refusal stores Today - 17, here 45989. On day 46009 that is 20 days old and brings no offer;
// on day 46010 it is 21 days old and the offer returns.
TEST_F(TipsRunnerTest, ARefusalComesBackOnTheFourthDay)
{
    Install(QString::number(Today - 30));
    Dialogs.Answer = false;
    EXPECT_FALSE(Tips_.CheckForUpdates(Updrix, Today));
    EXPECT_EQ(Dialogs.Offers,
        std::vector<std::string> { "Do you want to check for the last updates of Brikavo with Updrix?" });
    EXPECT_EQ(LastUpdate(), QString::number(Today - 17));
    EXPECT_FALSE(Tips_.CheckForUpdates(Updrix, Today + 3));
    EXPECT_EQ(Dialogs.Offers.size(), 1u);
    EXPECT_FALSE(Tips_.CheckForUpdates(Updrix, Today + 4));
    EXPECT_EQ(Dialogs.Offers.size(), 2u);
    EXPECT_TRUE(Starter.Started.isEmpty());
}

// The offer is made in an information box with Yes and No, not in a
// question box: the real box of the game, answered No.
TEST_F(TipsRunnerTest, TheUpdateOfferIsAnInformationBoxWithYesAndNo)
{
    Install(QString());
    TQtDialogs boxes;
    TTips tips(boxes, nullptr, QString::fromStdString(Folder.File("fmess1.txt")), Starter);
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString text;
    QMessageBox::StandardButtons buttons;
    QTimer lookForTheBox;
    // CheckForUpdates blocks until the box is answered, so the timer is started before the call
    // and this handler runs inside the box's own event loop. A tick that finds no box yet leaves
    // the search to the next one.
    QObject::connect(&lookForTheBox, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        // Stopped before the click, so no later tick searches again. The values are copied out
        // first because the box may be gone once it is answered.
        lookForTheBox.stop();
        icon = box->icon();
        text = box->text();
        buttons = box->standardButtons();
        box->button(QMessageBox::No)->click();
    });
    lookForTheBox.start(10);
    EXPECT_FALSE(tips.CheckForUpdates(Updrix, Today));
    EXPECT_EQ(icon, QMessageBox::Information);
    EXPECT_EQ(text, QStringLiteral("Do you want to check for the last updates of Brikavo with Updrix?"));
    EXPECT_EQ(buttons, QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(LastUpdate(), QString::number(Today - 17));
}

// First there is no InstallPath at all, then one that leads to no program. Both end quietly: a
// missing updater is not an error.
TEST_F(TipsRunnerTest, NoInstalledUpdaterMeansNoOffer)
{
    EXPECT_FALSE(Tips_.CheckForUpdates(Updrix, Today));
    Updrix.setValue(QStringLiteral("InstallPath"), QString::fromStdString(Folder.File("elsewhere")));
    EXPECT_FALSE(Tips_.CheckForUpdates(Updrix, Today));
    EXPECT_TRUE(Dialogs.Offers.empty());
    EXPECT_TRUE(Dialogs.Errors.empty());
}

// Unlike a missing date, text that is no number counts as an error, and the message quotes it.
TEST_F(TipsRunnerTest, ALastUpdateThatIsNoNumberIsReportedWithoutAnOffer)
{
    Install(QStringLiteral("soon"));
    EXPECT_FALSE(Tips_.CheckForUpdates(Updrix, Today));
    EXPECT_TRUE(Dialogs.Offers.empty());
    ASSERT_EQ(Dialogs.Errors.size(), 1u);
    EXPECT_NE(Dialogs.Errors[0].find("soon"), std::string::npos);
}

} // namespace
