#pragma once

#include <QString>

namespace datagen {

// The program's own pictures, into APPDIR/IMAGES: the about picture
// (about.jpg, 440 x 220), the four 32 x 32 tray frames (tray1.png ..
// tray4.png), the window icon (brikavo.png, 64 px; brikavo32.png), the two
// 17 x 17 settings-menu icons (gametype.png, blockviews.png) and the two
// context-menu item images (menu_rotate.png, menu_down.png).
[[nodiscard]] bool WriteExtras(const QString& appDir);

// The desktop's icons of the game in a hicolor tree under iconDir: the window
// icon at 16 to 512 pixels (NxN/apps/brikavo.png) and the same drawing as SVG
// (scalable/apps/brikavo.svg).
[[nodiscard]] bool WriteDesktopIcons(const QString& iconDir);

} // namespace datagen
