#pragma once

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
    // written to workFolder under those names, replacing older files.
    virtual void ExtractMembers(const QString& archivePath, const QString& password,
        const QStringList& members, const QDir& workFolder)
        = 0;
};
