#pragma once

#include <QImage>

#include <string>
#include <vector>

namespace datagen {

// Pictures shown behind the 204 x 374 field. They are drawn at exactly that
// size, in muted middle tones, so that the bright, dark-rimmed blocks stay
// readable on every one of them.
inline constexpr int FieldWidth = 204;
inline constexpr int FieldHeight = 374;
inline constexpr int PicturesPerSet = 12;
inline constexpr int PreviewSize = 68;

// "standard" (landscapes through a day) or "space"; number 1 .. PicturesPerSet.
[[nodiscard]] QImage DrawPicture(const std::string& set, int number);
[[nodiscard]] std::vector<std::string> PictureSetNames();

// Next-figure backgrounds, 68 x 68. "Back_nxt" is the default.
[[nodiscard]] QImage DrawPreviewBackground(const std::string& name);
[[nodiscard]] std::vector<std::string> PreviewBackgroundNames();

} // namespace datagen
