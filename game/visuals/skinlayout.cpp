/*
 * Reads a skin layout, a text in which the position of a line decides what its value means. The
 * table Lines holds one row for each line, with the kind of value and a setter and getter for its
 * field. ParseSkinLayout walks text and table together: it cuts the value off before the comment,
 * parses it by kind and stores it through the setter. SkinLayoutValue goes the other way through
 * the getter. All values travel as 32-bit patterns, so integers, colours and flags fit the same
 * table.
 */
#include "skinlayout.h"
#include "skinlayoutlines.h"
#include "textlines.h"

#include <QCoreApplication>

#include <limits>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// The kind picks the parser and the error message. How the value is stored depends on the type of
// the field instead, in SetMember.
enum class TValueKind { Integer, Colour, Flag };

using TSetter = void (*)(TSkinLayout&, std::uint32_t);
using TGetter = std::uint32_t (*)(const TSkinLayout&);

// Set and Get pass an unsigned 32-bit pattern whatever the field holds; -5 travels as 0xFFFFFFFB
// and becomes -5 again in the setter's cast.
struct TLine {
    TValueKind Kind;
    TSetter Set;
    TGetter Get;
};

// The field's type picks the branch at compile time. A flag keeps only zero or not zero, so a line
// with 7 stores true and GetMember gives back 1.
template <auto Member> void SetMember(TSkinLayout& layout, std::uint32_t value)
{
    using T = std::remove_reference_t<decltype(layout.*Member)>;
    if constexpr (std::is_same_v<T, bool>)
        layout.*Member = value != 0;
    else if constexpr (std::is_same_v<T, TColorRef>)
        layout.*Member = value;
    else
        layout.*Member = static_cast<std::int32_t>(value);
}

template <auto Member> std::uint32_t GetMember(const TSkinLayout& layout)
{
    return static_cast<std::uint32_t>(layout.*Member);
}

// The block is an array of points; Index picks the point and IsX the coordinate, both fixed at
// compile time so that each line gets its own plain function.
template <auto Block, int Index, bool IsX> void SetBlock(TSkinLayout& layout, std::uint32_t value)
{
    auto& point = (layout.*Block)[Index];
    (IsX ? point.X : point.Y) = static_cast<std::int32_t>(value);
}

template <auto Block, int Index, bool IsX> std::uint32_t GetBlock(const TSkinLayout& layout)
{
    const auto& point = (layout.*Block)[Index];
    return static_cast<std::uint32_t>(IsX ? point.X : point.Y);
}

#define SKIN_LINE(kind, m)                                                                                   \
    TLine                                                                                                    \
    {                                                                                                        \
        TValueKind::kind, &SetMember<&TSkinLayout::m>, &GetMember<&TSkinLayout::m>                           \
    }
#define SKIN_INT(m) SKIN_LINE(Integer, m)
#define SKIN_COLOUR(m) SKIN_LINE(Colour, m)

// Twenty lines make ten points, X before Y. For I = 7 the point is 7 / 2 = 3 and the remainder 1
// picks Y, so the eighth line of a block sets Y of point 3.
template <auto Block, std::size_t... I> constexpr std::array<TLine, 20> BlockLines(std::index_sequence<I...>)
{
    return { TLine { TValueKind::Integer, &SetBlock<Block, static_cast<int>(I / 2), I % 2 == 0>,
        &GetBlock<Block, static_cast<int>(I / 2), I % 2 == 0> }... };
}

constexpr TLine HeadLines[] = {
    SKIN_INT(CaptionX),
    SKIN_INT(CaptionY),
    SKIN_COLOUR(CaptionHighlight),
    // The font sizes are read as colours: a number or a colour name.
    SKIN_COLOUR(CaptionFontSize),
    SKIN_LINE(Flag, CaptionVisible),
    SKIN_INT(ScoreX),
    SKIN_INT(ScoreY),
    SKIN_COLOUR(ScoreColour),
    SKIN_COLOUR(ScoreFontSize),
    SKIN_INT(LevelX),
    SKIN_INT(LevelY),
    SKIN_COLOUR(LevelColour),
    SKIN_COLOUR(LevelFontSize),
    SKIN_INT(MinimizeX),
    SKIN_INT(MinimizeY),
    SKIN_INT(CloseX),
    SKIN_INT(CloseY),
    SKIN_INT(FieldX),
    SKIN_INT(FieldY),
    SKIN_INT(PreviewX),
    SKIN_INT(PreviewY),
    SKIN_INT(SendX),
    SKIN_INT(SendY),
    SKIN_INT(DragLeft),
    SKIN_INT(DragTop),
    SKIN_INT(DragRight),
    SKIN_INT(DragBottom),
    SKIN_INT(ButtonsX),
    SKIN_INT(ButtonsY),
    SKIN_INT(LaunchersX),
    SKIN_INT(LaunchersY),
    SKIN_INT(EndX),
    SKIN_INT(EndY),
    SKIN_INT(StartX),
    SKIN_INT(StartY),
    SKIN_INT(PauseX),
    SKIN_INT(PauseY),
    SKIN_INT(RecordsX),
    SKIN_INT(RecordsY),
    SKIN_INT(LeftX),
    SKIN_INT(LeftY),
    SKIN_INT(LeftKeyX),
    SKIN_INT(LeftKeyY),
    SKIN_INT(RotateX),
    SKIN_INT(RotateY),
    SKIN_INT(RotateKeyX),
    SKIN_INT(RotateKeyY),
    SKIN_INT(RightX),
    SKIN_INT(RightY),
    SKIN_INT(RightKeyX),
    SKIN_INT(RightKeyY),
    SKIN_INT(DropX),
    SKIN_INT(DropY),
    SKIN_INT(DropKeyX),
    SKIN_INT(DropKeyY),
    SKIN_INT(SettingsX),
    SKIN_INT(SettingsY),
    SKIN_INT(HelpX),
    SKIN_INT(HelpY),
    SKIN_INT(SettingsMenuX),
    SKIN_INT(SettingsMenuY),
    SKIN_INT(HelpMenuX),
    SKIN_INT(HelpMenuY),
};

constexpr TLine TailLines[] = {
    SKIN_INT(RecordFormX),
    SKIN_INT(RecordFormY),
    SKIN_INT(RecordCloseX),
    SKIN_INT(RecordCloseY),
    SKIN_INT(RecordNameX),
    SKIN_INT(RecordNameY),
};

#undef SKIN_LINE
#undef SKIN_INT
#undef SKIN_COLOUR

// Lines 1 to 63, the two blocks of ten pairs, lines 104 to 109.
static_assert(std::size(HeadLines) == 63 && std::size(TailLines) == 6);

// Joins the parts in file order: head rows 0 to 62, settings buttons 63 to 82, help buttons 83 to
// 102, tail 103 to 108. It runs at compile time, so writing past the array stops the build. A line
// count that is too large would not: the spare rows would keep null functions.
constexpr std::array<TLine, SkinLayoutLineCount> MakeLines()
{
    std::array<TLine, SkinLayoutLineCount> lines {};
    const auto settings = BlockLines<&TSkinLayout::SettingsButtons>(std::make_index_sequence<20>());
    const auto help = BlockLines<&TSkinLayout::HelpButtons>(std::make_index_sequence<20>());
    std::size_t n = 0;
    for (const TLine& line : HeadLines)
        lines[n++] = line;
    for (const TLine& line : settings)
        lines[n++] = line;
    for (const TLine& line : help)
        lines[n++] = line;
    for (const TLine& line : TailLines)
        lines[n++] = line;
    return lines;
}

constexpr std::array<TLine, SkinLayoutLineCount> Lines = MakeLines();

// Values have red in the lowest byte and blue in the third, so clRed is 0x0000FF and clBlue
// 0xFF0000, the reverse of the usual web notation.
struct TNamedColour {
    const char* Name;
    TColorRef Value;
};

// The sixteen basic colours and the extended set, then the system colours
// mapped to the classic desktop scheme's values.
constexpr TNamedColour NamedColours[] = {
    { "clBlack", 0x000000 },
    { "clMaroon", 0x000080 },
    { "clGreen", 0x008000 },
    { "clOlive", 0x008080 },
    { "clNavy", 0x800000 },
    { "clPurple", 0x800080 },
    { "clTeal", 0x808000 },
    { "clGray", 0x808080 },
    { "clSilver", 0xC0C0C0 },
    { "clRed", 0x0000FF },
    { "clLime", 0x00FF00 },
    { "clYellow", 0x00FFFF },
    { "clBlue", 0xFF0000 },
    { "clFuchsia", 0xFF00FF },
    { "clAqua", 0xFFFF00 },
    { "clWhite", 0xFFFFFF },
    { "clLtGray", 0xC0C0C0 },
    { "clDkGray", 0x808080 },
    { "clMoneyGreen", 0xC0DCC0 },
    { "clSkyBlue", 0xF0CAA6 },
    { "clCream", 0xF0FBFF },
    { "clMedGray", 0xA4A0A0 },
    { "clNone", 0x000000 },
    { "clDefault", 0x000000 },
    { "clScrollBar", 0xC8D0D4 },
    { "clBackground", 0xA56E3A },
    { "clActiveCaption", 0x6A240A },
    { "clInactiveCaption", 0x808080 },
    { "clMenu", 0xC8D0D4 },
    { "clWindow", 0xFFFFFF },
    { "clWindowFrame", 0x000000 },
    { "clMenuText", 0x000000 },
    { "clWindowText", 0x000000 },
    { "clCaptionText", 0xFFFFFF },
    { "clActiveBorder", 0xC8D0D4 },
    { "clInactiveBorder", 0xC8D0D4 },
    { "clAppWorkSpace", 0x808080 },
    { "clHighlight", 0x6A240A },
    { "clHighlightText", 0xFFFFFF },
    { "clBtnFace", 0xC8D0D4 },
    { "clBtnShadow", 0x808080 },
    { "clGrayText", 0x808080 },
    { "clBtnText", 0x000000 },
    { "clInactiveCaptionText", 0xC8D0D4 },
    { "clBtnHighlight", 0xFFFFFF },
    { "cl3DDkShadow", 0x404040 },
    { "cl3DLight", 0xC8D0D4 },
    { "clInfoText", 0x000000 },
    { "clInfoBk", 0xE1FFFF },
    { "clHotLight", 0x800000 },
    { "clGradientActiveCaption", 0xF0CAA6 },
    { "clGradientInactiveCaption", 0xC0C0C0 },
    { "clMenuHighlight", 0xC56A31 },
    { "clMenuBar", 0xC8D0D4 },
};

bool IsHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    // Setting bit 0x20 turns a capital into its small letter, so 'C' becomes 'c' and gives 2 + 10
    // = 12. The result means something only for characters that IsHexDigit accepts.
    return (c | 0x20) - 'a' + 10;
}

// Digits of one base into a magnitude, refusing anything above limit.
std::optional<std::uint64_t> ParseMagnitude(const QByteArray& digits, bool hex, std::uint64_t limit)
{
    // This is what refuses an empty value, a lone sign and a lone "$", since their prefixes are
    // already removed.
    if (digits.isEmpty())
        return std::nullopt;
    std::uint64_t value = 0;
    for (const char c : digits) {
        if (hex ? !IsHexDigit(c) : !(c >= '0' && c <= '9'))
            return std::nullopt;
        value = value * (hex ? 16 : 10) + static_cast<std::uint64_t>(HexValue(c));
        // Tested after each digit, so value is at most 0xFFFFFFFF before the next multiplication
        // and the 64-bit sum cannot overflow, however long the text is.
        if (value > limit)
            return std::nullopt;
    }
    return value;
}

// Strips spaces, tabs and other control characters at both ends. The unsigned cast keeps bytes
// from 0x80 up, such as those of UTF-8 letters, from counting as negative and being stripped too.
QByteArray TrimValue(const QByteArray& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && static_cast<unsigned char>(text[begin]) <= ' ')
        ++begin;
    while (end > begin && static_cast<unsigned char>(text[end - 1]) <= ' ')
        --end;
    return text.mid(begin, end - begin);
}

std::optional<std::uint32_t> ParseValue(TValueKind kind, const QByteArray& text)
{
    if (kind == TValueKind::Colour)
        return ParseSkinColour(text);
    // Flags take this path as well, so any integer is a valid flag, but a word such as "true" is
    // not.
    const auto value = ParseSkinInteger(text);
    if (!value)
        return std::nullopt;
    return static_cast<std::uint32_t>(*value);
}

// The message for a value that is not of its line's kind: %1 the file, %2
// the line, %3 the value.
QString NotOfKind(TValueKind kind)
{
    switch (kind) {
    case TValueKind::Integer:
        return QCoreApplication::translate("TSkinLayout", "%1, line %2: %3 is not an integer");
    case TValueKind::Colour:
        return QCoreApplication::translate("TSkinLayout", "%1, line %2: %3 is not a colour");
    case TValueKind::Flag:
        return QCoreApplication::translate("TSkinLayout", "%1, line %2: %3 is not a flag (an integer)");
    }
    return {};
}

QString Quoted(const QByteArray& text)
{
    // At most 40 bytes are quoted, which keeps the message short when a line holds a long run of
    // text.
    return QStringLiteral("\"%1\"").arg(QString::fromUtf8(text.left(40)));
}

} // namespace

// The sign comes before the "$": "-$10" gives -16, while "$-10" is refused. Blanks are not skipped
// here, so the text must already be trimmed.
std::optional<std::int32_t> ParseSkinInteger(const QByteArray& text)
{
    QByteArray rest = text;
    bool negative = false;
    if (!rest.isEmpty() && (rest[0] == '-' || rest[0] == '+')) {
        negative = rest[0] == '-';
        rest.remove(0, 1);
    }
    const bool hex = !rest.isEmpty() && rest[0] == '$';
    if (hex)
        rest.remove(0, 1);
    // Decimal keeps to the 32-bit signed range; hexadecimal is a 32-bit pattern.
    const std::uint64_t limit = hex ? 0xFFFFFFFFull : (negative ? 0x80000000ull : 0x7FFFFFFFull);
    const auto magnitude = ParseMagnitude(rest, hex, limit);
    if (!magnitude)
        return std::nullopt;
    const std::uint32_t bits = static_cast<std::uint32_t>(*magnitude);
    // Negating in unsigned arithmetic also works for -2147483648, whose magnitude has no positive
    // signed counterpart. A hexadecimal pattern with the top bit set turns negative: "$FFFFFFFF"
    // gives -1.
    return static_cast<std::int32_t>(negative ? 0u - bits : bits);
}

std::optional<TColorRef> ColourFromName(const QByteArray& name)
{
    for (const TNamedColour& entry : NamedColours)
        if (name.compare(entry.Name, Qt::CaseInsensitive) == 0)
            return entry.Value;
    return std::nullopt;
}

// Names are tried first, then numbers. A font size line also comes through here, so "12" gives 12,
// and a colour name gives its colour value as the size. A negative number is kept as its bit
// pattern.
std::optional<TColorRef> ParseSkinColour(const QByteArray& text)
{
    if (const auto named = ColourFromName(text))
        return named;
    const auto value = ParseSkinInteger(text);
    if (!value)
        return std::nullopt;
    return static_cast<TColorRef>(*value);
}

TSkinLayoutResult ParseSkinLayout(const QByteArray& bytes, const QString& fileName)
{
    constexpr auto needed = static_cast<std::size_t>(SkinLayoutLineCount);
    const std::vector<std::string_view> lines
        = SplitLineViews(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), needed);
    // Too few lines fail before any value is parsed, so the loop below can index lines without a
    // further check.
    if (lines.size() < needed)
        return { std::nullopt,
            QCoreApplication::translate("TSkinLayout", "%1: has %2 lines, a skin layout needs %3")
                .arg(fileName)
                .arg(lines.size())
                .arg(SkinLayoutLineCount) };
    // Filled locally and returned only when every line has parsed. The first bad line ends the
    // work, and the caller gets its message but no partly filled layout.
    TSkinLayout layout;
    for (int i = 0; i < SkinLayoutLineCount; ++i) {
        const std::string_view view = lines[static_cast<std::size_t>(i)];
        const QByteArray line(view.data(), static_cast<qsizetype>(view.size()));
        // The first "//" ends the value, so "120 // left edge" gives "120". A line without one is
        // refused even if it holds a good number.
        const qsizetype comment = line.indexOf("//");
        const QString number = QString::number(i + 1);
        if (comment < 0)
            return { std::nullopt,
                QCoreApplication::translate(
                    "TSkinLayout", "%1, line %2: no value (a value is the text before \"//\")")
                    .arg(fileName, number) };
        const QByteArray text = TrimValue(line.left(comment));
        const auto value = ParseValue(Lines[i].Kind, text);
        if (!value)
            return { std::nullopt, NotOfKind(Lines[i].Kind).arg(fileName, number, Quoted(text)) };

        Lines[i].Set(layout, *value);
    }
    return { layout, {} };
}

std::uint32_t SkinLayoutValue(const TSkinLayout& layout, int line)
{
    return Lines[static_cast<std::size_t>(line)].Get(layout);
}
