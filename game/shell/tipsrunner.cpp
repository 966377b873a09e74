/*
 * Runs the tips and the update offer at start-up. RunAtStartUp takes the tips in order through
 * ShowTip and then calls CheckForUpdates; the first failed status is shown and ends the sequence.
 * ConsiderTip and DecideUpdateOffer make the decisions, while the code here feeds them the file
 * name and settings and turns their answers into dialogs. TTips keeps references to the dialogs
 * and the starter, so both must outlive it.
 */
#include "tipsrunner.h"

#include "messagetexts.h"

#include <QDate>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>

bool TQtProgramStarter::StartProgram(const QString& path)
{
    // A detached process lives on after the game ends. The third argument makes the program's own
    // folder its working folder.
    return QProcess::startDetached(path, {}, QFileInfo(path).absolutePath());
}

int TodaySerial()
{
    // Read once, so that year, month and day belong to the same date even around midnight.
    const QDate today = QDate::currentDate();
    return DaySerial(today.year(), today.month(), today.day());
}

TTips::TTips(IDialogs& dialogs, QWidget* parent, QString counterFile, IProgramStarter& starter)
    : Dialogs(dialogs)
    , Parent(parent)
    , CounterFile(std::move(counterFile))
    , Starter(starter)
{
}

namespace {

// The tips the rules keep, marked here for the translations.
[[maybe_unused]] constexpr const char* TipTexts[] = {
    QT_TRANSLATE_NOOP("TTips",
        "Did you know that now you can play in 7 types of game and use more than 20 views of block by "
        "choosing the 'Game settings' in 'Settings' ->'Game settings' menu ."),
    QT_TRANSLATE_NOOP("TTips",
        "Did you know that now you can change our game's skins by selecting 'Settings' ->'Set new "
        "skin'. Additional skins can be downloaded from our website for free."),
};

} // namespace

bool TTips::RunAtStartUp(QSettings& updrix, int today)
{
    for (const TTip& tip : Tips)
        if (!ShowTip(tip))
            return false;
    return CheckForUpdates(updrix, today);
}

bool TTips::ShowTip(const TTip& tip)
{
    const TTipDecision decision = ConsiderTip(CounterFile.toStdString(), tip.Index, tip.Period);
    if (!decision.Status.Ok()) {
        Dialogs.ShowError(Parent, TranslatedMessage(decision.Status.Message()));
        return false;
    }
    // The lookup goes by the text itself, so a tip finds its translation only if TipTexts holds
    // exactly the same wording.
    if (decision.Show)
        Dialogs.Inform(Parent, tr(tip.Text));
    return true;
}

void TTips::MarkTipUsed(int index)
{
    // The leading :: is needed because the member of the same name hides the free function.
    const TResult marked = ::MarkTipUsed(CounterFile.toStdString(), index);
    if (!marked.Ok())
        Dialogs.ShowError(Parent, TranslatedMessage(marked.Message()));
}

bool TTips::CheckForUpdates(QSettings& updrix, int today)
{
    const QString installPath = updrix.value(QStringLiteral("InstallPath")).toString();
    if (installPath.isEmpty())
        return false;
    const QString program = QString::fromStdString(UpdaterPath(installPath.toStdString()));
    if (!QFileInfo(program).isFile())
        return false;
    const TUpdateDecision decision
        = DecideUpdateOffer(updrix.value(QStringLiteral("LastUpdate")).toString().toStdString(), today);
    if (!decision.Status.Ok()) {
        Dialogs.ShowError(Parent, TranslatedMessage(decision.Status.Message()));
        return false;
    }
    if (!decision.Offer)
        return false;
    if (Dialogs.OfferYesNo(Parent, tr("Do you want to check for the last updates of Brikavo with Updrix?"))) {

        Starter.StartProgram(program);
        return true;
    }
    // Stores a date 17 days back instead of today, so the offer returns after four days, not 21.
    updrix.setValue(QStringLiteral("LastUpdate"), QString::number(DeclinedLastUpdate(today)));
    updrix.sync();
    return false;
}
