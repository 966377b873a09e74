#pragma once

#include "gamedialogs.h"
#include "tips.h" // the counters and dates, without Qt

#include <QCoreApplication>
#include <QString>

class QSettings;
class QWidget;

// Starts another program by its path, with no parameters, in its own folder.
class IProgramStarter {
public:
    virtual ~IProgramStarter() = default;
    // False when it could not be started.
    virtual bool StartProgram(const QString& path) = 0;
};

class TQtProgramStarter final : public IProgramStarter {
public:
    bool StartProgram(const QString& path) override;
};

// Today as the date serial of the update settings (days since 30 December 1899).
[[nodiscard]] int TodaySerial();

// The "Did you know" tips and the update offer of the first activation of
// the main window. The counter file lives in the working folder; the update
// program's settings are those of "7kq/Updrix".
class TTips {
    Q_DECLARE_TR_FUNCTIONS(TTips)

public:
    TTips(IDialogs& dialogs, QWidget* parent, QString counterFile, IProgramStarter& starter);

    // Both tips, then the update offer. A counter file that cannot be used
    // shows its error and skips the rest; the start-up goes on. True when the
    // update program was offered and accepted: the game is to end.
    [[nodiscard]] bool RunAtStartUp(QSettings& updrix, int today);
    // Counts the tip and shows it when its time has come; false when the
    // counter file failed (its error was shown).
    [[nodiscard]] bool ShowTip(const TTip& tip);
    // The player used the feature of tip `index`; a failure is shown.
    void MarkTipUsed(int index);
    // Offers the update program when its last check is more than 20 days
    // old; true when the player accepted (the program was started or not).
    [[nodiscard]] bool CheckForUpdates(QSettings& updrix, int today);

private:
    IDialogs& Dialogs;
    QWidget* Parent;
    QString CounterFile;
    IProgramStarter& Starter;
};
