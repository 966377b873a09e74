#pragma once

#include "skinparams.h"

#include <QString>

#include <string>
#include <vector>

namespace datagen {

// Draws every member of a skin into a folder: the main window's picture and
// shape, the button strips and hit masks of the four button sets, the menu
// windows' shapes, the new-record window, the status pictures and the skin's
// about picture. The places come from the skin's params.cfg (read first, so
// the pictures always agree with the layout); the sizes and the look come
// from the skin's design in skins.cpp.
[[nodiscard]] bool DrawSkin(
    const std::string& name, const skintools::TSkinParams& params, const QString& folder);
[[nodiscard]] std::vector<std::string> SkinNames();

} // namespace datagen
