#pragma once

#include "buttonset.h"
#include "containerform.h"
#include "regionfile.h"
#include "skinarchive.h"
#include "skinlayout.h"

#include <QByteArray>
#include <QImage>
#include <QMap>
#include <QString>
#include <QStringList>

#include <vector>

// Records what a button set shows and which hint it sets.
class TFakeSurface final : public IButtonSurface {
public:
    void ShowImage(const QImage& image, TDraw draw) override
    {
        Shown = image.copy();
        Draws.push_back(draw);
    }
    void SetHint(const QString& hint) override { Hint = hint; }

    QImage Shown;
    std::vector<TDraw> Draws;
    QString Hint = QStringLiteral("(untouched)");
};

class TRecordingMessages final : public ISkinMessages {
public:
    void ShowError(const QString& text, const QPoint& at) override
    {
        Texts << text;
        Positions.push_back(at);
    }
    QStringList Texts;
    std::vector<QPoint> Positions;
};

// An archive held in memory: writes the wanted members it holds into the
// folder, as the real reader does; a wrong password unpacks nothing.
class TMemoryArchive final : public ISkinArchive {
public:
    QStringList ExtractMembers(const QString& archivePath, const QString& password,
        const QStringList& members, const QDir& workFolder) override;

    QMap<QString, QByteArray> Members; // by lower-case name
    QString Password = QStringLiteral("quobvadlemp");
    QStringList Requests; // one ";"-joined list per call
};

// A strip of cols x rows cells of w x h pixels, cell i filled with CellColour(tag, i).
[[nodiscard]] QImage MakeStrip(int tag, int cols, int rows, int w, int h);
[[nodiscard]] QRgb CellColour(int tag, int cell);
[[nodiscard]] QByteArray BmpBytes(const QImage& image);

// The text of a params.cfg: line n (from 1) holds values[n - 1] and a comment.
[[nodiscard]] QByteArray LayoutText(const std::vector<QByteArray>& values);
// A layout with every value of the small button fixture below.
[[nodiscard]] TSkinLayout FixtureLayout();
[[nodiscard]] QByteArray FixtureLayoutText();

// A 4 x 4 hit mask for the main set. Row 0: white, blue (Start/End), red
// (Pause), lime (Best scores); row 1: green (Left), aqua (Rotate), purple
// (Right), black (Drop); rows 2 and 3: white, then yellow, fuchsia, navy
// and teal (no button of the main set).
[[nodiscard]] QImage MainMask4x4();
// 4 x 1: white, red (Settings), lime (Help), white.
[[nodiscard]] QImage LauncherMask4x1();

// Every one of the 36 strip and mask members, cells of 1 x 1 pixel for the
// button strips so that each button covers one mask pixel; strip tags follow
// the member order.
[[nodiscard]] QMap<QString, QByteArray> ImageMembers();
// A whole small skin: the first group too, main picture of width x 40.
[[nodiscard]] QMap<QString, QByteArray> SkinMembers(int width);
