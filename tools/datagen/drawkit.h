#pragma once

// Small drawing helpers shared by the generators: a replayable random
// stream, colour arithmetic, file writers that give the same bytes on every
// run, and the vector pictograms used on buttons, menu icons and the tray.

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>

#include <cstdint>
#include <string>

namespace datagen {

// A fixed 64-bit LCG: the same seed gives the same pictures on every machine
// (std distributions are not portable, so scaling is done here).
class TStream {
public:
    explicit TStream(std::uint64_t seed)
        : State(seed * 6364136223846793005ULL + 1442695040888963407ULL)
    {
    }
    std::uint32_t Next();
    // Uniform in [0, 1).
    double Unit() { return Next() / 4294967296.0; }
    double Range(double low, double high) { return low + (high - low) * Unit(); }
    int Below(int n) { return n <= 0 ? 0 : static_cast<int>(Next() % static_cast<std::uint32_t>(n)); }

private:
    std::uint64_t State;
};

QColor Mix(const QColor& a, const QColor& b, double t);
inline QColor Lighter(const QColor& c, double t)
{
    return Mix(c, QColor(255, 255, 255), t);
}
inline QColor Darker(const QColor& c, double t)
{
    return Mix(c, QColor(0, 0, 0), t);
}

// Pure white is the field's transparent key: block images and the pictures
// that are keyed must not contain it by accident.
void ReplaceWhite(QImage& image);

// Writers. Each creates the folder and fails loudly (returns false and prints
// the path) so a broken build step is never silent.
[[nodiscard]] bool SaveBmp(const QImage& image, const QString& path);
[[nodiscard]] bool SaveJpeg(const QImage& image, const QString& path, int quality = 88);
[[nodiscard]] bool SavePng(const QImage& image, const QString& path);
[[nodiscard]] bool SaveBytes(const std::string& bytes, const QString& path);
// Text with CR LF line ends, whatever the input used.
[[nodiscard]] bool SaveTextCrLf(const std::string& text, const QString& path);
[[nodiscard]] bool ReadFileBytes(const QString& path, std::string& bytes);

QImage NewImage(int width, int height, const QColor& fill = QColor(0, 0, 0));
QFont Font(const QString& family, double pixelSize, bool bold = false);
// Text with a dark outline so it stays readable on any picture.
void OutlinedText(QPainter& p, const QRectF& box, int flags, const QString& text, const QColor& fill,
    const QColor& outline, double width = 2.0);

// Pictograms drawn into a square box, in one colour with a dark rim. The set
// covers every command of the skins' buttons and the menus' icons.
enum class TGlyph {
    Play,
    Stop,
    Pause,
    Trophy,
    Left,
    Right,
    Rotate,
    Drop,
    Gear,
    Help,
    Close,
    Minimize,
    Send,
    Save,
    Load,
    Speaker,
    Picture,
    SoundFolder,
    Level,
    Figures,
    Skin,
    Controls,
    Book,
    Globe,
    House,
    Info,
    Blocks
};
void DrawGlyph(QPainter& p, TGlyph glyph, const QRectF& box, const QColor& colour, const QColor& rim);

} // namespace datagen
