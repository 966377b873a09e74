/*
 * Turns the bytes of a region file into a QRegion and back. LoadRegion reads the file and passes
 * its bytes to ParseRegionFile, which checks each size before it reads behind it and joins the
 * rectangles with UniteRegions. Parsing only returns its errors as text; LoadRegion is the one
 * that shows them. FormatRegionFile writes the same layout that the parser reads.
 */
#include "regionfile.h"

#include <QCoreApplication>
#include <QFile>
#include <QList>
#include <QRect>
#include <QtEndian>

#include <cstdint>
#include <vector>

namespace {

constexpr qsizetype HeaderSize = 32;
constexpr qsizetype RectSize = 16;
constexpr std::uint32_t RectanglesType = 1;
// Coordinates beyond this lie far outside any screen and would overflow
// widths; such a file is refused rather than clamped.
constexpr std::int64_t CoordinateLimit = 1 << 24;
// A region file larger than this is no window shape.
constexpr qint64 MaxRegionFileSize = 64ll << 20;

// The callers have checked that four bytes lie at `at`.
std::uint32_t ReadU32(const QByteArray& bytes, qsizetype at)
{
    std::uint32_t value = 0;
    // Works from the highest byte down, so the result does not depend on the host's byte order: 20
    // 00 00 00 (hex) gives 32.
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes.at(at + i));
    return value;
}

std::int32_t ReadI32(const QByteArray& bytes, qsizetype at)
{
    return static_cast<std::int32_t>(ReadU32(bytes, at));
}

bool InRange(std::int64_t v)
{
    return v >= -CoordinateLimit && v <= CoordinateLimit;
}

TRegionFileResult Fail(const QString& fileName, const QString& what)
{
    return { std::nullopt, QStringLiteral("%1: %2").arg(fileName, what) };
}

} // namespace

QRegion UniteRegions(std::vector<QRegion> parts)
{
    if (parts.empty())
        return {};
    // Each round halves the list, so five parts become three, then two, then one. An odd last part
    // moves up to the next round unmerged.
    while (parts.size() > 1) {
        std::vector<QRegion> next;
        next.reserve(parts.size() / 2 + 1);
        for (std::size_t i = 0; i + 1 < parts.size(); i += 2)
            next.push_back(parts[i].united(parts[i + 1]));
        if (parts.size() % 2 == 1)
            next.push_back(parts.back());
        parts.swap(next);
    }
    return parts.front();
}

TRegionFileResult ParseRegionFile(const QByteArray& bytes, const QString& fileName)
{
    if (bytes.size() < 4)
        return Fail(fileName,
            QCoreApplication::translate("TRegionFile", "too short for its length field (%1 bytes)")
                .arg(bytes.size()));
    const std::uint64_t length = ReadU32(bytes, 0);
    // This is a success: File is set and HasRegion is false. A failure leaves File empty instead,
    // and callers must tell the two apart.
    if (length == 0)
        return { TRegionFile {}, {} };
    if (length > static_cast<std::uint64_t>(bytes.size() - 4))
        return Fail(fileName,
            QCoreApplication::translate("TRegionFile", "says %1 bytes of region data follow, only %2 do")
                .arg(length)
                .arg(bytes.size() - 4));
    // Has to come before the header is read and before length - HeaderSize below, which is
    // unsigned and would wrap for a smaller length.
    if (length < HeaderSize)
        return Fail(fileName,
            QCoreApplication::translate("TRegionFile", "region data of %1 bytes is shorter than its header")
                .arg(length));
    const qsizetype base = 4;
    // The header's buffer size and bounding rectangle are not consulted; the shape comes from the
    // rectangles alone.
    if (ReadU32(bytes, base) != HeaderSize || ReadU32(bytes, base + 4) != RectanglesType)
        return Fail(fileName,
            QCoreApplication::translate("TRegionFile", "the region header is not a rectangle list"));
    const std::uint64_t count = ReadU32(bytes, base + 8);
    // Dividing the space, rather than multiplying count, cannot overflow, and it bounds the
    // reserve below. A length of 64 leaves 32 bytes after the header, room for two rectangles.
    if (count > (length - HeaderSize) / RectSize)
        return Fail(fileName,
            QCoreApplication::translate("TRegionFile", "claims %1 rectangles, its data holds %2")
                .arg(count)
                .arg((length - HeaderSize) / RectSize));
    std::vector<QRegion> parts;
    parts.reserve(count);
    for (std::uint64_t i = 0; i < count; ++i) {
        const qsizetype at = base + HeaderSize + static_cast<qsizetype>(i) * RectSize;
        const std::int64_t left = ReadI32(bytes, at), top = ReadI32(bytes, at + 4);
        const std::int64_t right = ReadI32(bytes, at + 8), bottom = ReadI32(bytes, at + 12);
        if (!InRange(left) || !InRange(top) || !InRange(right) || !InRange(bottom))
            return Fail(fileName,
                QCoreApplication::translate("TRegionFile", "rectangle %1 lies outside the coordinate range")
                    .arg(i + 1));
        // The far edges are exclusive, so left 10 and right 30 make a width of 20. Inverted
        // rectangles are skipped like empty ones, without an error.
        if (right > left && bottom > top)
            parts.emplace_back(QRect(int(left), int(top), int(right - left), int(bottom - top)));
    }
    // HasRegion is true even when no rectangle was kept, so an empty shape stays distinct from no
    // region at all.
    return { TRegionFile { true, UniteRegions(std::move(parts)) }, {} };
}

QByteArray FormatRegionFile(const std::optional<QRegion>& region)
{
    QByteArray out(4, '\0');
    if (!region)
        return out;
    const qsizetype count = std::distance(region->begin(), region->end());
    QByteArray data(HeaderSize + count * RectSize, '\0');
    const QRect bound = region->boundingRect();
    // The far edges are written as left + width because QRect::right() is inclusive and would give
    // one less.
    const std::int32_t header[8]
        = { static_cast<std::int32_t>(HeaderSize), static_cast<std::int32_t>(RectanglesType),
              static_cast<std::int32_t>(count), static_cast<std::int32_t>(count * RectSize), bound.left(),
              bound.top(), bound.left() + bound.width(), bound.top() + bound.height() };
    for (int i = 0; i < 8; ++i)
        qToLittleEndian<std::int32_t>(header[i], data.data() + i * 4);
    qsizetype at = HeaderSize;
    for (const QRect& r : *region) {
        const std::int32_t values[4] = { r.left(), r.top(), r.left() + r.width(), r.top() + r.height() };
        for (const std::int32_t v : values) {
            qToLittleEndian<std::int32_t>(v, data.data() + at);
            at += 4;
        }
    }
    // The length field does not count its own four bytes: one rectangle gives 32 + 16 = 48 in a
    // file of 52 bytes.
    qToLittleEndian<std::uint32_t>(static_cast<std::uint32_t>(data.size()), out.data());
    return out + data;
}

std::optional<TRegionFile> LoadRegion(const QDir& folder, const QString& fileName, ISkinMessages& messages)
{
    QFile file(folder.filePath(fileName));
    if (!file.exists()) {
        messages.ShowError(QCoreApplication::translate("TRegionFile", "Can not found %1").arg(fileName),
            RegionMessagePosition);

        return std::nullopt;
    }
    // The size is tested first, so an oversized file is never read into memory.
    if (file.size() > MaxRegionFileSize || !file.open(QIODevice::ReadOnly)) {
        messages.ShowError(QCoreApplication::translate("TRegionFile", "%1: can not be read").arg(fileName),
            RegionMessagePosition);
        return std::nullopt;
    }
    TRegionFileResult parsed = ParseRegionFile(file.readAll(), fileName);
    if (!parsed.File) {
        messages.ShowError(parsed.Error, RegionMessagePosition);
        return std::nullopt;
    }
    return std::move(parsed.File);
}
