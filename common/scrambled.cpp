/*
 * Stores text lines as a seeded XOR stream: saving joins, scrambles and writes them, and loading
 * reads, unscrambles and splits them.
 */
#include "scrambled.h"

#include "random.h"

std::string ScrambleBytes(std::string_view bytes, std::uint32_t seed)
{
    // A fresh generator per call restarts the stream at the first byte, so a second pass with the
    // same seed restores the text.
    TRandom random;
    random.SeedWith(seed);
    std::string out(bytes);
    for (char& c : out)
        c = static_cast<char>(static_cast<unsigned char>(c) ^ (random.NextRandom() & 0xFF));
    return out;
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
