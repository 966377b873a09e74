#pragma once

// Pictures of a skin's windows as the player will see them, composed from
// the skin's members in a folder: the main window with a picture behind the
// field, some landed blocks, the next figure, the labels and every button in
// its normal state; and the two menu windows. Pixels outside a window's
// region show `outside`.

#include "skinparams.h"

#include <QColor>
#include <QImage>
#include <QString>

namespace skintools {

[[nodiscard]] QImage ComposeMainWindow(const QString& folder, const TSkinParams& params,
    const QImage& fieldPicture, const QImage& blockLook, const QImage& nextBackground, const QColor& outside);
// index 2: settings menu, 3: help menu (ButtonSets order).
[[nodiscard]] QImage ComposeMenu(
    const QString& folder, const TSkinParams& params, int setIndex, const QColor& outside);

} // namespace skintools
