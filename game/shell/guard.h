#pragma once

#include "gamedialogs.h"

#include <exception>
#include <new>
#include <utility>

class QWidget;

// Runs one event handler so that no exception crosses the Qt event loop: a
// failure is shown in the error box and the program goes on, as it does after
// any other failed command.
template <typename F> void Guarded(IDialogs& dialogs, QWidget* parent, F&& handler)
{
    try {
        std::forward<F>(handler)();
    } catch (const std::bad_alloc&) {
        dialogs.ShowError(parent, QStringLiteral("Out of memory."));
    } catch (const std::exception& e) {
        dialogs.ShowError(parent, QString::fromUtf8(e.what()));
    } catch (...) {
        dialogs.ShowError(parent, QStringLiteral("Unknown error."));
    }
}
