#include "archivewarmup.h"

#include "archivereader.h"

#include <QFile>

#include <system_error>

namespace {

class TSilentBox : public IArchiveErrorBox {
public:
    void ShowError(const QString&, const QString&) override { }
};

} // namespace

TArchiveWarmUp::TArchiveWarmUp(
    QString libraryFileName, QString programDir, std::vector<TArchive> archives, TArchiveOptions options)
{
    // Without a thread the game does the same work later, as it would anyway.
    try {
        Thread = std::thread(
            [this, libraryFileName = std::move(libraryFileName), programDir = std::move(programDir),
                archives = std::move(archives),
                options = std::move(options)] { Run(libraryFileName, programDir, archives, options); });
    } catch (const std::system_error&) {
    }
}

TArchiveWarmUp::~TArchiveWarmUp()
{
    (void)Wait();
}

int TArchiveWarmUp::Wait()
{
    if (Thread.joinable())
        Thread.join();
    return Checked;
}

void TArchiveWarmUp::Run(const QString& libraryFileName, const QString& programDir,
    const std::vector<TArchive>& archives, const TArchiveOptions& options)
{
    // Nothing may leave the thread: a failure only means the real work
    // derives its keys itself.
    try {
        TSilentBox box;
        TArchiveReader reader(box, libraryFileName, programDir, QString(), options);
        QString error;
        if (!reader.TryLoadArchiveLibrary(error))
            return;
        for (const TArchive& archive : archives) {
            if (reader.OpenArchive(QFile::decodeName(archive.Path.c_str()), archive.Password)
                && reader.TestFirstMember())
                ++Checked;
            reader.CloseArchive();
        }
    } catch (...) {
    }
}
