/*
 * Walks the folders in order and stops at the first module that yields the symbol, dropping the
 * errors gathered on the way.
 */
#include "moduleloader.h"

#include <QDir>
#include <QLibrary>

TModuleSymbol LoadModuleSymbol(const QStringList& folders, const QString& fileName, const char* symbol)
{
    TModuleSymbol found;
    for (const QString& folder : folders) {
        // QLibrary unloads nothing when it goes: the module stays.
        QLibrary module(QDir(folder).filePath(fileName));
        // A module that loads but lacks the symbol does not end the search.
        if (module.load()) {
            found.Function = module.resolve(symbol);
            if (found.Function) {
                found.Errors.clear();
                return found;
            }
        }
        found.Errors += module.errorString() + QLatin1Char('\n');
    }
    return found;
}
