#include "tipsrunner.h"

#include <QDate>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>

bool TQtProgramStarter::StartProgram(const QString& path)
{
    return QProcess::startDetached(path, {}, QFileInfo(path).absolutePath());
}

int TodaySerial()
{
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
        Dialogs.ShowError(Parent, QString::fromStdString(decision.Status.Message()));
        return false;
    }
    if (decision.Show)
        Dialogs.Inform(Parent, QString::fromUtf8(tip.Text));
    return true;
}

void TTips::MarkTipUsed(int index)
{
    const TResult marked = ::MarkTipUsed(CounterFile.toStdString(), index);
    if (!marked.Ok())
        Dialogs.ShowError(Parent, QString::fromStdString(marked.Message()));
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
        Dialogs.ShowError(Parent, QString::fromStdString(decision.Status.Message()));
        return false;
    }
    if (!decision.Offer)
        return false;
    if (Dialogs.OfferYesNo(
            Parent, QStringLiteral("Do you want to check for the last updates of Brikavo with Updrix?"))) {
        Starter.StartProgram(program);
        return true;
    }
    updrix.setValue(QStringLiteral("LastUpdate"), QString::number(DeclinedLastUpdate(today)));
    updrix.sync();
    return false;
}
