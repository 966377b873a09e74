#pragma once

#include <QSize>
#include <QString>

// The skin, the blocks and the pictures are pixel art: on a high-density
// screen they are drawn at a whole multiple of their size, each pixel a
// square of screen pixels (nearest neighbour), never smoothed. A fractional
// scale (1.5) gives the whole one below it (1).

// The whole scale factor for a value of QT_SCALE_FACTOR: the text unchanged
// when it already is whole or no number (Qt then ignores it), otherwise the
// whole number below it, at least 1.
[[nodiscard]] QString WholeScaleFactor(const QString& value);

// The same for a value of QT_SCREEN_SCALE_FACTORS: every factor of the list
// ("1.5;2" or "HDMI-1=1.5;DP-1=2") rounded down, the screen names and the
// separators kept.
[[nodiscard]] QString WholeScreenScaleFactors(const QString& value);

// The factor of the window size the player chose (1 to 3) with a value of
// QT_SCALE_FACTOR already whole: their product, or the value as it is for a
// window size of 1.
[[nodiscard]] QString ScaledByWindowSize(const QString& value, int windowScale);

// The largest whole factor at which a picture fits the screen (both in the
// same pixels), at least 1: a picture larger than the screen is shown at 1.
[[nodiscard]] int FullScreenFactor(QSize screen, QSize picture);

// Before the application object exists: the screens' scale factors are
// rounded down, and so are QT_SCALE_FACTOR and QT_SCREEN_SCALE_FACTORS; the
// window size the player chose multiplies QT_SCALE_FACTOR.
void UseWholeScaleFactors(int windowScale);

// Full screen, before the application object exists and after
// UseWholeScaleFactors(1): the primary screen's size at the factors in force,
// read by a short-lived application object of its own, chooses the largest
// whole factor at which `picture` fits, which then multiplies
// QT_SCALE_FACTOR. The chosen factor.
int UseFullScreenFactor(int& argc, char** argv, QSize picture);
