#pragma once

#include "archivereader.h"

#include <QDir>
#include <QString>
#include <QStringList>

// Unpacks members of a skin archive into the working folder. What went wrong
// shows only as members that are missing afterwards: the callers look for
// each file they need.
class ISkinArchive {
public:
    virtual ~ISkinArchive() = default;
    // members: the names as the program opens them (lower case); they are
    // written to workFolder under those names, replacing older files, and
    // nothing else is. Returns the stored names of the archive's other
    // members.
    virtual QStringList ExtractMembers(const QString& archivePath, const QString& password,
        const QStringList& members, const QDir& workFolder)
        = 0;
    // Why the last ExtractMembers could not write a member (file and
    // reason); empty when nothing failed to be written.
    [[nodiscard]] virtual QString WriteError() const { return {}; }
};

// Skin archives through the archive library: a new reader for each use, as
// the library wants. A missing library (the reader shows why), a missing or
// an unreadable archive unpacks nothing.
class TSkinArchiveReader final : public ISkinArchive {
public:
    // libraryFileName and programFolder: where the reader looks for the
    // library; options: what each reader asks of it.
    TSkinArchiveReader(IArchiveErrorBox& errorBox, QString libraryFileName, QString programFolder,
        TArchiveOptions options = {});

    QStringList ExtractMembers(const QString& archivePath, const QString& password,
        const QStringList& members, const QDir& workFolder) override;
    [[nodiscard]] QString WriteError() const override { return WriteError_; }

private:
    IArchiveErrorBox& ErrorBox;
    QString LibraryFileName;
    QString ProgramFolder;
    TArchiveOptions Options;
    QString WriteError_;
};
