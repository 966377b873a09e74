#pragma once

#include <QString>
#include <QStringList>

// The game's optional parts (the sound player, the gamepads) sit in modules
// of their own, so that their libraries are mapped only when the player uses
// them. A module is looked for in each of a list of folders in turn: the
// program folder, then the installed layout's private library folder.
struct TModuleSymbol {
    // The entry point; null when no folder held a module that has it.
    QFunctionPointer Function = nullptr;
    // Why each folder tried failed, one line each; empty when found.
    QString Errors;
};

// Loads `fileName` from the first of `folders` whose copy loads and exports
// `symbol`. A loaded module stays loaded for the rest of the run.
[[nodiscard]] TModuleSymbol LoadModuleSymbol(
    const QStringList& folders, const QString& fileName, const char* symbol);
