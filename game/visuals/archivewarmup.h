// TArchiveWarmUp: the archive library's first use at start, done early on a
// thread of its own while the windows are built.
#pragma once

#include "archivesettings.h"

#include <QString>

#include <string>
#include <thread>
#include <vector>

// Loads the archive library and opens each given archive far enough for the
// library to derive its keys, which it keeps for the process: the readers
// that then unpack the picture set and the skin find the library loaded and
// the keys derived. Nothing is written and nothing is shown; whatever fails
// here fails again, and is reported, where the game does the work for real.
class TArchiveWarmUp {
public:
    struct TArchive {
        std::string Path;
        QString Password;
    };

    // options: what the reader asks of the library, as the readers that do
    // the work later ask (the same key file above all).
    TArchiveWarmUp(QString libraryFileName, QString programDir, std::vector<TArchive> archives,
        TArchiveOptions options = {});
    // Waits for the thread.
    ~TArchiveWarmUp();
    TArchiveWarmUp(const TArchiveWarmUp&) = delete;
    TArchiveWarmUp& operator=(const TArchiveWarmUp&) = delete;

    // Waits until the thread is done; how many archives it opened and checked.
    int Wait();

private:
    void Run(const QString& libraryFileName, const QString& programDir, const std::vector<TArchive>& archives,
        const TArchiveOptions& options);

    int Checked = 0;
    std::thread Thread;
};
