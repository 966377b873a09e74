#pragma once

#include "archivereader.h"
#include "archivesettings.h"
#include "skinarchive.h"

class IDialogs;

// The archive settings: the defaults, replaced by what the user's settings
// ("7kq"/"Brikavo") say for the library's file name, the two passwords and
// the limits; the library's key file in the user's cache folder.
[[nodiscard]] TArchiveSettings LoadArchiveSettings();

// The library's load failure in an error box.
class TArchiveErrorBox final : public IArchiveErrorBox {
public:
    explicit TArchiveErrorBox(IDialogs& dialogs)
        : Dialogs(dialogs)
    {
    }
    void ShowError(const QString& caption, const QString& text) override;

private:
    IDialogs& Dialogs;
};
