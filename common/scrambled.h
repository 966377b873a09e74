#pragma once

#include "fileio.h"
#include "result.h"
#include "textlines.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The scrambled text file: text lines, each followed by CR LF, XORed byte by
// byte with the low 8 bits of successive NextRandom values of a generator
// seeded once with the file's seed. The stored file is exactly as long as the
// plain text; scrambling and unscrambling are the same operation.

// XORs `bytes` with the stream of `seed`.
[[nodiscard]] std::string ScrambleBytes(std::string_view bytes, std::uint32_t seed);

// Largest scrambled file the loader reads; real ones are well under a kilobyte.
inline constexpr std::size_t MaxScrambledFileBytes = 1u << 20;

// Writes `lines` scrambled to `path`, replacing it atomically: on failure the
// previous file stays as it was. Nothing else is written in the folder.
[[nodiscard]] TResult SaveScrambled(const std::vector<std::string>& lines, const std::string& path,
    std::uint32_t seed, IWriteCall& write = TPosixWrite::Instance());

// Reads and unscrambles `path` into `lines`. When the file cannot be opened
// the message is "Can`t open file: " and the path, and `lines` is unchanged.
[[nodiscard]] TResult LoadScrambled(
    std::vector<std::string>& lines, const std::string& path, std::uint32_t seed);
