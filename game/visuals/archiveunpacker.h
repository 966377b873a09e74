#pragma once

#include "archivereader.h"
#include "picturesets.h"

#include <QString>

// Unpacks members of archives through the archive library: a new reader for
// each archive, as the library's calling order wants.
class TArchiveUnpacker final : public IArchiveUnpacker {
public:
    // programDir: where the library is looked for first; workingDir: where the
    // members go; options: what each reader asks of the library. A missing
    // library shows the error box and unpacks nothing.
    TArchiveUnpacker(IArchiveErrorBox& errorBox, QString libraryFileName, QString programDir,
        QString workingDir, TArchiveOptions options = {});

    [[nodiscard]] TUnpackReport ExtractMembers(const std::string& archivePath, const std::string& password,
        const std::vector<std::string>& names) override;

private:
    IArchiveErrorBox& ErrorBox;
    QString LibraryFileName;
    QString ProgramDir;
    QString WorkingDir;
    TArchiveOptions Options;
};
