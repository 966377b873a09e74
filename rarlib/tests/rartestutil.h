// Small helpers shared by the archive tests: files, the library's walk.
#pragma once

#include "unrar.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace rartest {

std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path);
void WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);

// A fresh empty folder under the system's temporary folder, removed with the object.
class TTempDir {
public:
    TTempDir();
    ~TTempDir();
    TTempDir(const TTempDir&) = delete;
    TTempDir& operator=(const TTempDir&) = delete;
    [[nodiscard]] const std::filesystem::path& Path() const { return Dir; }

private:
    std::filesystem::path Dir;
};

// One header met by the walk and what its processing returned.
struct TWalkStep {
    std::string Name;
    unsigned Flags = 0;
    unsigned UnpSize = 0;
    int ProcessResult = 0;
};

struct TWalk {
    int OpenResult = 0;
    std::vector<TWalkStep> Steps;
    int EndCode = 0; // what the last RARReadHeader returned
};

// Opens the archive through the library (with `options` when given, else
// through the plain RAROpenArchive), sets the password when given, and
// extracts every member into `outDir` (or tests it when outDir is empty).
TWalk Walk(const std::filesystem::path& archive, const char* password, const std::filesystem::path& outDir,
    const BrikavoRarOpenOptions* options = nullptr);

} // namespace rartest
