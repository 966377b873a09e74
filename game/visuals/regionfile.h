#pragma once

#include <QByteArray>
#include <QDir>
#include <QPoint>
#include <QRegion>
#include <QString>

#include <optional>
#include <vector>

// What a region file (".msk") holds: a window shape, or no region at all, in
// which case the window is a plain rectangle.
struct TRegionFile {
    bool HasRegion = false;
    QRegion Region; // in window coordinates; empty when HasRegion is false
};

struct TRegionFileResult {
    std::optional<TRegionFile> File;
    QString Error; // names the file
};

// Reads the bytes of a region file: a little-endian uint32 N, then N bytes of
// region data as the desktop's region API stores it (a 32-byte header: size
// 32, type 1 = rectangles, rectangle count, buffer size, bounding rectangle;
// then the rectangles as left, top, right, bottom int32, right and bottom
// exclusive). N = 0 means no region. Bytes after the N are ignored; empty
// rectangles add nothing.
// The union of many regions, taken pairwise, so that many small bands cost
// n log n rather than n squared.
[[nodiscard]] QRegion UniteRegions(std::vector<QRegion> parts);

[[nodiscard]] TRegionFileResult ParseRegionFile(const QByteArray& bytes, const QString& fileName);

// The other way round, for the tools and tests that write region files: the
// region's rectangles in the same form; a null region gives N = 0.
[[nodiscard]] QByteArray FormatRegionFile(const std::optional<QRegion>& region);

// Error boxes of the skin code; the window shows them with an OK button.
class ISkinMessages {
public:
    virtual ~ISkinMessages() = default;
    virtual void ShowError(const QString& text, const QPoint& screenPosition) = 0;
};

// Where the region's error box stands on the screen.
inline constexpr QPoint RegionMessagePosition { 250, 250 };

// Reads the region file fileName from folder. A missing file shows "Can not
// found " and the name; a damaged one shows what is wrong with it. Either way
// no region is made and the result is empty: the window keeps its shape.
[[nodiscard]] std::optional<TRegionFile> LoadRegion(
    const QDir& folder, const QString& fileName, ISkinMessages& messages);
