#pragma once

// Names for the cases of parameterised tests, so that test lists, CTest and
// failures say which case ran ("Cases/FieldMoveTest.Moves/LeftAtTheWall")
// instead of an index or the bytes of the case.

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>
#include <type_traits>

// A test name from a text, which allows only letters, digits and '_': letters
// and digits kept, signs and line ends spelled out ("-$10" is "MinusHex10",
// "3\r\n" is "3CrLf"), every other run of characters one '_'; "Empty" for "".
inline std::string CaseWords(std::string_view text)
{
    std::string name;
    bool gap = false;
    const auto put = [&](std::string_view part) {
        if (gap && !name.empty())
            name += '_';
        name += part;
        gap = false;
    };
    for (const char c : text) {
        if (std::isalnum(static_cast<unsigned char>(c)))
            put(std::string_view(&c, 1));
        else if (c == '$')
            put("Hex");
        else if (c == '-')
            put("Minus");
        else if (c == '+')
            put("Plus");
        else if (c == '\r')
            put("Cr");
        else if (c == '\n')
            put("Lf");
        else
            gap = true;
    }
    return name.empty() ? std::string("Empty") : name;
}

// Names a case after its Name member, or a text parameter after its words.
struct TCaseName {
    template <typename T> std::string operator()(const testing::TestParamInfo<T>& info) const
    {
        if constexpr (requires { info.param.Name; })
            return CaseWords(info.param.Name);
        else
            return CaseWords(std::string_view(info.param));
    }
};

// Names each case by a function of its parameter: "Score300".
template <typename F> auto CaseNamedBy(F name)
{
    return [name](const auto& info) { return CaseWords(name(info.param)); };
}

// The same with the case's place in its table, for texts that may come out
// alike once only letters and digits are left ("a/b" and "a\b").
template <typename F> auto CaseNumberedBy(F name)
{
    return [name](const auto& info) { return CaseWords(name(info.param)) + "_" + std::to_string(info.index); };
}
