/*
 * Gives the archive tests whole-file reading and writing, throwaway folders, and one pass over an
 * archive from open to close. The file helpers throw when a stream fails, whereas the walk hands
 * back the library's codes for the test to compare. A test usually makes a folder, writes an
 * archive into it, then walks it.
 */
#include "rartestutil.h"

#include <fstream>
#include <random>
#include <stdexcept>

namespace rartest {

std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path.string());
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

void WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}

TTempDir::TTempDir()
{
    std::random_device seed;
    Dir = std::filesystem::temp_directory_path()
        / ("rartest-" + std::to_string(seed()) + std::to_string(seed()));
    std::filesystem::create_directories(Dir);
}

TTempDir::~TTempDir()
{
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(Dir, ignored);
}

TWalk Walk(const std::filesystem::path& archive, const char* password, const std::filesystem::path& outDir,
    const BrikavoRarOpenOptions* options)
{
    TWalk walk;
    std::string name = archive.string();
    RAROpenArchiveData open {};
    open.ArcName = name.data();
    open.OpenMode = RAR_OM_EXTRACT;
    void* handle = options ? BrikavoRarOpenArchive(&open, options) : RAROpenArchive(&open);
    walk.OpenResult = static_cast<int>(open.OpenResult);
    // Without a handle there are no steps and EndCode keeps its 0, so OpenResult has to be checked
    // first.
    if (!handle)
        return walk;
    if (password) {
        std::string pw = password;
        RARSetPassword(handle, pw.data());
    }
    RARHeaderData header {};
    // A member that fails to process is recorded and passed over; only a header read can end the
    // loop.
    while ((walk.EndCode = RARReadHeader(handle, &header)) == ERAR_SUCCESS) {
        TWalkStep step { header.FileName, header.Flags, header.UnpSize, 0 };
        std::string dest = outDir.string();
        step.ProcessResult = outDir.empty() ? RARProcessFile(handle, RAR_TEST, nullptr, nullptr)
                                            : RARProcessFile(handle, RAR_EXTRACT, dest.data(), nullptr);
        walk.Steps.push_back(step);
    }
    RARCloseArchive(handle);
    return walk;
}

} // namespace rartest
