#include "moduleloader.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>

TModuleSymbol LoadModuleSymbol(const QStringList& folders, const QString& fileName, const char* symbol)
{
    TModuleSymbol found;
    for (const QString& folder : folders) {
        const QString path = QDir::cleanPath(QDir(folder).filePath(fileName));
        // The loader's own words for a missing file name names it tried
        // besides; a plain note says it better.
        if (!QFileInfo(path).isFile()) {
            found.Errors += path + QStringLiteral(": no such file\n");
            continue;
        }
        // QLibrary unloads nothing when it goes: the module stays.
        QLibrary module(path);
        if (!module.load()) {
            found.Errors += module.errorString() + QLatin1Char('\n');
            continue;
        }
        found.Function = module.resolve(symbol);
        if (found.Function) {
            found.Errors.clear();
            return found;
        }
        found.Errors += QStringLiteral("%1: no entry point %2\n").arg(path, QLatin1String(symbol));
    }
    return found;
}
