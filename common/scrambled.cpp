#include "scrambled.h"

#include "random.h"

std::string ScrambleBytes(std::string_view bytes, std::uint32_t seed)
{
    TRandom random;
    random.SeedWith(seed);
    std::string out(bytes);
    for (char& c : out)
        c = static_cast<char>(static_cast<unsigned char>(c) ^ (random.NextRandom() & 0xFF));
    return out;
}

std::string JoinLines(const std::vector<std::string>& lines)
{
    std::string text;
    for (const auto& line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

std::vector<std::string> SplitLines(std::string_view text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const auto end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.emplace_back(text.substr(start));
            break;
        }
        lines.emplace_back(text.substr(start, end - start));
        start = end + 1;
        if (text[end] == '\r' && start < text.size() && text[start] == '\n')
            ++start;
    }
    return lines;
}

TResult SaveScrambled(
    const std::vector<std::string>& lines, const std::string& path, std::uint32_t seed, IWriteCall& write)
{
    return WriteFileAtomically(path, ScrambleBytes(JoinLines(lines), seed), write);
}

TResult LoadScrambled(std::vector<std::string>& lines, const std::string& path, std::uint32_t seed)
{
    auto file = ReadFileBytes(path, MaxScrambledFileBytes);
    if (!file.Status.Ok())
        return file.Status;
    lines = SplitLines(ScrambleBytes(file.Bytes, seed));
    return TResult::Success();
}
