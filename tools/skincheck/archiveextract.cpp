/*
 * Feeds the member names of both groups to TArchiveReader and turns the outcome into an optional
 * error text. The calls depend on their order: the library has to load before the archive opens,
 * and the archive closes before the results are judged.
 */
#include "archiveextract.h"

#include "archivereader.h"
#include "skinmembers.h"

#include <QDir>
#include <QStringList>

#include <cstdio>

namespace skintools {
namespace {

// The reader shows through this only when asked to end the program, which
// the checker never asks; errors come back as results instead.
class TStderrErrorBox final : public IArchiveErrorBox {
public:
    void ShowError(const QString& caption, const QString& text) override
    {
        std::fprintf(stderr, "%s: %s\n", qPrintable(caption), qPrintable(text));
    }
};

} // namespace

std::optional<std::string> ExtractSkinArchive(const QString& programDir, const QString& library,
    const QString& archive, const std::string& password, const QString& folder,
    std::vector<std::string>& unexpected)
{
    TStderrErrorBox box;
    QDir().mkpath(folder);
    // The box is declared before the reader that is given it, so it is destroyed after it.
    TArchiveReader reader(box, library, programDir, folder);
    QString error;
    if (!reader.TryLoadArchiveLibrary(error))
        return "cannot load the archive library " + library.toStdString() + ": " + error.toStdString();
    if (!reader.OpenArchive(archive, QString::fromStdString(password)))
        return "cannot open " + archive.toStdString();
    QStringList members;
    for (const char* name : FirstGroup)
        members << QString::fromLatin1(name);
    for (const char* name : SecondGroup)
        members << QString::fromLatin1(name);
    const TExtraction extraction = reader.ExtractMembers(members);
    reader.CloseArchive();
    // Names are appended before the Written test, so the caller gets them even when an error is
    // returned.
    for (const QString& stored : extraction.Unexpected)
        unexpected.push_back(stored.toStdString());
    // One written member is enough: if 1 of the 43 names unpacks, the call succeeds.
    if (extraction.Written == 0)
        return "no member of " + archive.toStdString()
            + " could be unpacked (a wrong password or a damaged archive)";
    return std::nullopt;
}

} // namespace skintools
