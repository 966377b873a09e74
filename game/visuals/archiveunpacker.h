#pragma once

#include "archivereader.h"
#include "picturesets.h"

#include <QString>

// Unpacks whole archives through the archive library: a new reader for each
// archive, as the library's calling order wants.
class TArchiveUnpacker final : public IArchiveUnpacker {
public:
    // programDir: where the library is looked for first; workingDir: where the
    // members go. A missing library shows the error box and unpacks nothing.
    TArchiveUnpacker(
        IArchiveErrorBox& errorBox, QString libraryFileName, QString programDir, QString workingDir);

    void ExtractAll(const std::string& archivePath, const std::string& password) override;
    [[nodiscard]] std::string WriteError() const override { return WriteError_; }

private:
    IArchiveErrorBox& ErrorBox;
    QString LibraryFileName;
    QString ProgramDir;
    QString WorkingDir;
    std::string WriteError_;
};
