/*
 * Builds in memory the skins that the layout and loader tests read, so that a test can drop or
 * swap one member by its name. SkinMembers starts from ImageMembers, adds pictures, regions and
 * the layout text, and gives a map for TMemoryArchive, which writes the wanted members to disk
 * when the loader asks. Many values tell where they came from: a strip's colour gives its tag and
 * cell, a layout number its line.
 */
#include "skins_fixtures.h"

#include <QBuffer>
#include <QFile>

#include <map>

QStringList TMemoryArchive::ExtractMembers(
    const QString& archivePath, const QString& password, const QStringList& members, const QDir& workFolder)
{
    Q_UNUSED(archivePath);
    // Noted ahead of the password check, so a refused call counts as a request too.
    Requests << members.join(u';');
    if (password != Password)
        return {};
    for (const QString& name : members) {
        const auto it = Members.constFind(name);
        if (it == Members.constEnd())
            continue;
        QFile file(workFolder.filePath(name));
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(*it);
    }
    // The result lists the members held but not asked for, in upper case. One that was asked for
    // and is not held is skipped without a word.
    QStringList others;
    for (auto it = Members.constBegin(); it != Members.constEnd(); ++it)
        if (!members.contains(it.key()))
            others << it.key().toUpper();
    return others;
}

QRgb CellColour(int tag, int cell)
{
    // Tag 1, cell 2 gives (5, 140, 199). Green fits a byte for cells 0 to 4, and up to tag 51 the
    // red does not wrap, so each tag has its own.
    return qRgb(tag * 5 % 256, 40 + cell * 50, 200 - tag);
}

QImage MakeStrip(int tag, int cols, int rows, int w, int h)
{
    QImage image(cols * w, rows * h, QImage::Format_RGB32);
    // Cells run row by row: in a 2 x 2 strip cell 3 lies in column 1, row 1.
    for (int i = 0; i < cols * rows; ++i)
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                image.setPixel((i % cols) * w + x, (i / cols) * h + y, CellColour(tag, i));
    return image;
}

QByteArray BmpBytes(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

QByteArray LayoutText(const std::vector<QByteArray>& values)
{
    QByteArray text;
    for (std::size_t i = 0; i < values.size(); ++i)
        text += values[i] + "   // line " + QByteArray::number(static_cast<int>(i + 1)) + "\r\n";
    return text;
}

QByteArray FixtureLayoutText()
{
    std::vector<QByteArray> values;
    for (int line = 1; line <= SkinLayoutLineCount; ++line)
        values.push_back(QByteArray::number(100 + line));
    // Colours and font sizes, the caption flag.
    values[2] = "clYellow", values[3] = "12", values[4] = "1";
    values[7] = "clWhite", values[8] = "$A", values[11] = "clAqua", values[12] = "9";
    // Surfaces, then the buttons on them: one mask pixel each (MainMask4x4).
    const std::map<int, QByteArray> places = { { 28, "1" }, { 29, "1" }, { 30, "10" }, { 31, "1" },
        { 32, "1" }, { 33, "0" }, { 34, "1" }, { 35, "0" }, { 36, "2" }, { 37, "0" }, { 38, "3" },
        { 39, "0" }, { 40, "0" }, { 41, "1" }, { 42, "0" }, { 43, "0" }, { 44, "1" }, { 45, "1" },
        { 46, "0" }, { 47, "0" }, { 48, "2" }, { 49, "1" }, { 50, "0" }, { 51, "0" }, { 52, "3" },
        { 53, "1" }, { 54, "0" }, { 55, "0" }, { 56, "1" }, { 57, "0" }, { 58, "2" }, { 59, "0" } };
    for (const auto& [line, value] : places)
        values[static_cast<std::size_t>(line - 1)] = value;
    return LayoutText(values);
}

TSkinLayout FixtureLayout()
{
    return *ParseSkinLayout(FixtureLayoutText(), QStringLiteral("fixture")).Layout;
}

namespace {

QImage MaskOf(int w, int h, const std::vector<QRgb>& pixels)
{
    QImage mask(w, h, QImage::Format_RGB32);
    // Pixels come row by row and there must be at least w * h of them: in a mask 4 wide, entry 5
    // is x 1, y 1.
    for (int i = 0; i < w * h; ++i)
        mask.setPixel(i % w, i / w, pixels[static_cast<std::size_t>(i)]);
    return mask;
}

constexpr QRgb White = 0xFFFFFFFF, Blue = 0xFF0000FF, Red = 0xFFFF0000, Lime = 0xFF00FF00, Green = 0xFF008000,
               Aqua = 0xFF00FFFF, Purple = 0xFF800080, Black = 0xFF000000, Yellow = 0xFFFFFF00,
               Fuchsia = 0xFFFF00FF, Navy = 0xFF000080, Teal = 0xFF008080;

} // namespace

QImage MainMask4x4()
{
    return MaskOf(4, 4,
        { White, Blue, Red, Lime, Green, Aqua, Purple, Black, White, Yellow, Fuchsia, Navy, White, Teal,
            White, White });
}

QImage LauncherMask4x1()
{
    return MaskOf(4, 1, { White, Red, Lime, White });
}

QMap<QString, QByteArray> ImageMembers()
{
    QMap<QString, QByteArray> members;
    const QStringList names = TContainerForm::MemberNames();
    // The first 32 names are the strips, with tags 1 to 32; the four masks are set by name after
    // the loop.
    for (int i = 0; i < 32; ++i) {
        const QString& name = names[i];
        const int cols = name == u"b_min.bmp" || name == u"b_send.bmp" || name == u"br_close.bmp" ? 2
            : name == u"status.bmp"                                                               ? 1
                                                                                                  : 3;
        const int rows = name == u"b_min.bmp" || name == u"status.bmp" ? 2 : 1;
        members[name] = BmpBytes(MakeStrip(i + 1, cols, rows, 1, 1));
    }
    members[QStringLiteral("msk_main.bmp")] = BmpBytes(MainMask4x4());
    members[QStringLiteral("msk_help.bmp")] = BmpBytes(LauncherMask4x1());
    members[QStringLiteral("msk_setf.bmp")] = BmpBytes(MaskOf(2, 1, { Blue, Red }));
    members[QStringLiteral("msk_hlpf.bmp")] = BmpBytes(MaskOf(1, 2, { Lime, Aqua }));
    return members;
}

QMap<QString, QByteArray> SkinMembers(int width)
{
    QMap<QString, QByteArray> members = ImageMembers();
    QImage picture(width, 40, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, qRgb(x % 256, y, 99));
    members[QStringLiteral("mainform.bmp")] = BmpBytes(picture);
    // Tag 90 lies outside the strips' 1 to 32, so this picture cannot pass for one of them.
    members[QStringLiteral("recform.bmp")] = BmpBytes(MakeStrip(90, 1, 1, 5, 5));
    members[QStringLiteral("params.cfg")] = FixtureLayoutText();
    members[QStringLiteral("aboutpel.jpg")] = QByteArray("not read by the skin load");
    // A band over the full width in rows 0 to 29, with a tab 20 wide below it that ends at row 39,
    // the last of the picture.
    members[QStringLiteral("backgrn.msk")]
        = FormatRegionFile(QRegion(0, 0, width, 30) + QRegion(10, 30, 20, 10));
    members[QStringLiteral("backgrns.msk")] = FormatRegionFile(QRegion(0, 0, 50, 60));
    members[QStringLiteral("backgrnh.msk")] = FormatRegionFile(std::nullopt);
    return members;
}
