#pragma once

#include <QImage>

#include <string>
#include <vector>

namespace datagen {

// A block look is a strip of square block images, 17 pixels each, drawn in
// one style; the game picks image ImageIndex mod count for a figure.
inline constexpr int BlockSize = 17;
inline constexpr int BlockImages = 7;

// The style is named by the bitmap's file name ("glossy.bmp" draws the glossy
// look). Returns a null image for a name that has no style.
[[nodiscard]] QImage DrawBlockLook(const std::string& fileName);
[[nodiscard]] std::vector<std::string> BlockLookNames();

} // namespace datagen
