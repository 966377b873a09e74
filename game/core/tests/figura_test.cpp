#include <gtest/gtest.h>

#include "casename.h"
#include "figura.h"
#include "figuresymbols.h"

namespace {
// The figure as four text rows of its 4 x 4 square, '#' for a block, cut to
// its box: "#.|##|#." is a T of width 2 and height 3.
std::string Picture(const TFigura& f)
{
    std::string text;
    for (int j = 0; j < f.Height; ++j) {
        if (j > 0)
            text += '|';
        for (int i = 0; i < f.Width; ++i)
            text += f.Cells[i][j] ? '#' : '.';
    }
    return text;
}

struct TLineCase {
    const char* Line;
    int Width;
    int Height;
    const char* Picture;
};

class FiguraLine : public testing::TestWithParam<TLineCase> { };

TEST_P(FiguraLine, BoxStartsAtTheTopLeftAndEndsAtTheLastBlock)
{
    const auto& c = GetParam();
    ASSERT_TRUE(TFigura::IsValidLine(c.Line));
    const TFigura f(c.Line, 7);
    EXPECT_EQ(f.Width, c.Width);
    EXPECT_EQ(f.Height, c.Height);
    EXPECT_EQ(Picture(f), c.Picture);
    EXPECT_EQ(f.ImageIndex, 7);
}

INSTANTIATE_TEST_SUITE_P(Lines, FiguraLine,
    testing::Values(TLineCase { "1000110010000000", 2, 3, "#.|##|#." }, // T pointing right
        TLineCase { "1111000000000000", 4, 1, "####" },
        // Empty leading row and column stay part of the box.
        TLineCase { "0000111100000000", 4, 2, "....|####" },
        TLineCase { "0100010001000100", 2, 4, ".#|.#|.#|.#" },
        // Any digit but 0 is a block; characters past the 16th are ignored.
        TLineCase { "9000050000000000xyz", 2, 2, "#.|.#" },
        // No block at all: a 1 x 1 box without blocks.
        TLineCase { "0000000000000000", 1, 1, "." },
        TLineCase { "0000000000000001", 4, 4, "....|....|....|...#" }),
    CaseNamedBy([](const TLineCase& c) { return c.Line; }));

struct TTurnCase {
    const char* Line;
    bool Left;
    const char* Picture;
};

class FiguraRotate : public testing::TestWithParam<TTurnCase> { };

TEST_P(FiguraRotate, QuarterTurnAboutTheTopLeftCorner)
{
    const auto& c = GetParam();
    TFigura f(c.Line, 0);
    const int w = f.Width;
    const int h = f.Height;
    f.Rotate(c.Left);
    EXPECT_EQ(f.Width, h);
    EXPECT_EQ(f.Height, w);
    EXPECT_EQ(Picture(f), c.Picture);
}

INSTANTIATE_TEST_SUITE_P(Turns, FiguraRotate,
    testing::Values(
        // The T "#.|##|#." turned counter-clockwise points up, clockwise down.
        TTurnCase { "1000110010000000", true, ".#.|###" }, TTurnCase { "1000110010000000", false, "###|.#." },
        TTurnCase { "1111000000000000", true, "#|#|#|#" }, TTurnCase { "1111000000000000", false, "#|#|#|#" },
        // An L: blocks at (0,0), (0,1), (1,1).
        TTurnCase { "1000110000000000", true, ".#|##" }, TTurnCase { "1000110000000000", false, "##|#." },
        // The empty top row moves to the other side of the box.
        TTurnCase { "0000111100000000", true, ".#|.#|.#|.#" },
        TTurnCase { "0000111100000000", false, "#.|#.|#.|#." }),
    CaseNamedBy([](const TTurnCase& c) { return std::string(c.Line) + (c.Left ? "Left" : "Right"); }));

class FiguraFourTurns : public testing::TestWithParam<const char*> { };

TEST_P(FiguraFourTurns, GiveBackTheSameFigureInBothDirections)
{
    for (const bool left : { true, false }) {
        const TFigura original(GetParam(), 3);
        TFigura f(GetParam(), 3);
        for (int k = 0; k < 4; ++k)
            f.Rotate(left);
        EXPECT_TRUE(f.SameAs(original)) << Picture(f) << " vs " << Picture(original);
    }
}

TEST_P(FiguraFourTurns, LeftUndoesRight)
{
    const TFigura original(GetParam(), 0);
    TFigura f(GetParam(), 0);
    f.Rotate(false);
    f.Rotate(true);
    EXPECT_TRUE(f.SameAs(original));
}

INSTANTIATE_TEST_SUITE_P(Shapes, FiguraFourTurns,
    testing::Values("1000110010000000", "0000111100000000", "0100010001000100", "0110110000000000",
        "0000000000000001", "1111100110011111", "0000000000000000"),
    TCaseName {});

TEST(Figura, CopyFromThenRotateLeavesTheTemplateUnchanged)
{
    const TFigura templ("0110110000000000", 4);
    const TFigura before = templ;
    TFigura falling;
    falling.CopyFrom(templ);
    falling.Rotate(true);
    EXPECT_TRUE(templ.SameAs(before));
    EXPECT_FALSE(falling.SameAs(templ));
    EXPECT_EQ(falling.ImageIndex, 4);
}

TEST(Figura, CopyFromABiggerFigureOverAnEmptyOne)
{
    TFigura falling;
    EXPECT_EQ(falling.BlockCount(), 0);
    falling.CopyFrom(TFigura("1111100110011111", 2));
    EXPECT_EQ(Picture(falling), "####|#..#|#..#|####");
    falling.CopyFrom(TFigura("1100000000000000", 1));
    EXPECT_EQ(Picture(falling), "##");
    EXPECT_EQ(falling.BlockCount(), 2);
}

struct TFileCase {
    const char* Name;
    std::string Bytes;
    int Figures; // -1: the file fails
    const char* Message; // part of the error
};

class FigureFile : public testing::TestWithParam<TFileCase> { };

TEST_P(FigureFile, ReadsEveryLineOrNamesTheFileAndLine)
{
    const auto& c = GetParam();
    const auto file = ParseFigureFile(c.Bytes, "FIGURES/test.fig");
    if (c.Figures < 0) {
        EXPECT_FALSE(file.Ok());
        EXPECT_TRUE(file.Figures.empty());
        EXPECT_NE(file.Error.find("FIGURES/test.fig"), std::string::npos) << file.Error;
        EXPECT_NE(file.Error.find(c.Message), std::string::npos) << file.Error;
        return;
    }
    ASSERT_TRUE(file.Ok()) << file.Error;
    ASSERT_EQ(static_cast<int>(file.Figures.size()), c.Figures);
    for (int i = 0; i < c.Figures; ++i)
        EXPECT_EQ(file.Figures[static_cast<std::size_t>(i)].ImageIndex, i);
}

INSTANTIATE_TEST_SUITE_P(Files, FigureFile,
    testing::Values(TFileCase { "CrLf", "1111000000000000\r\n1100110000000000\r\n", 2, "" },
        TFileCase { "LfAndNoFinalEnd", "1111000000000000\n1100110000000000", 2, "" },
        TFileCase { "BareCr", "1111000000000000\r1100110000000000\r0100010001000100\r", 3, "" },
        TFileCase { "LongLines", "1111000000000000 comment\r\n", 1, "" },
        TFileCase { "Empty", "", -1, "no figures" },
        TFileCase { "ShortSecondLine", "1111000000000000\r\n11110000\r\n", -1, "line 2" },
        TFileCase { "BlankLineInside", "1111000000000000\r\n\r\n1111000000000000\r\n", -1, "line 2" },
        TFileCase {
            "LetterInThirdLine", "1111000000000000\n1111000000000000\n11110000000x0000\n", -1, "line 3" },
        TFileCase { "NulByte",
            std::string("1111\0"
                        "00000000000",
                16),
            -1, "line 1" },
        TFileCase { "SpaceInsideTheSixteen", "1111 00000000000\r\n", -1, "line 1" }),
    [](const testing::TestParamInfo<TFileCase>& info) { return std::string(info.param.Name); });
} // namespace

// The colour-blind aid is only worth having when no two marks can be taken
// for one another: every mark differs from every other, none is empty, and a
// figure's kind (not its colour, which changes from game to game) picks it.
TEST(FigureSymbols, EveryMarkHasInkAndDiffersFromEveryOther)
{
    for (int a = 0; a < FigureSymbolCount; ++a) {
        const TFigureSymbol& first = *FigureSymbolOf(a);
        int dots = 0;
        for (int y = 0; y < TFigureSymbol::Size; ++y)
            for (int x = 0; x < TFigureSymbol::Size; ++x)
                dots += first.Dot(x, y) ? 1 : 0;
        EXPECT_GE(dots, 7) << "mark " << a << " is too faint to read";
        for (int b = a + 1; b < FigureSymbolCount; ++b)
            EXPECT_NE(first.Rows, FigureSymbolOf(b)->Rows) << "marks " << a << " and " << b;
    }
}

TEST(FigureSymbols, KindsCountRoundAndAFigureOfNoFileHasNone)
{
    EXPECT_EQ(FigureSymbolOf(-1), nullptr);
    EXPECT_EQ(FigureSymbolOf(FigureSymbolCount + 2), FigureSymbolOf(2));
    const TFigureFile file = ParseFigureFile("1111000000000000\n1100110000000000\n", "two.fig");
    ASSERT_TRUE(file.Ok());
    TFigura falling;
    EXPECT_EQ(falling.Kind, -1);
    falling.CopyFrom(file.Figures[1]);
    falling.ImageIndex = 5; // the colour changes at every entry; the kind stays
    EXPECT_EQ(falling.Kind, 1);
}
