// Open an archive through the library and extract its one 1 MB member to a
// file: stored plain, with data encrypted, and with headers encrypted too
// (the encrypted cases include the key derivation with 2^15 rounds).
#include "rarcrypto.h"
#include "rarwriter.h"
#include "unrar.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

const char* const Password = "zarmouflickteap";

std::filesystem::path MakeArchive(int mode)
{
    std::vector<rar5::TPackMember> members(1);
    members[0].StoredName = "PICTURE.JPG";
    members[0].Data.resize(1 << 20);
    for (std::size_t i = 0; i < members[0].Data.size(); ++i)
        members[0].Data[i] = static_cast<std::uint8_t>(i * 2654435761u >> 24);
    rar5::TPackOptions options;
    if (mode > 0)
        options.Password = Password;
    options.EncryptHeaders = mode == 2;
    const auto bytes = rar5::WriteArchive(members, options);
    const auto path = std::filesystem::temp_directory_path()
        / ("rar_bench_" + std::to_string(getpid()) + "_" + std::to_string(mode) + ".rar");
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
}

void OpenAndExtract1MB(benchmark::State& state)
{
    const int mode = static_cast<int>(state.range(0));
    const auto archive = MakeArchive(mode);
    std::string archiveName = archive.string();
    std::string target = archive.string() + ".out";
    std::string password = Password;
    for (auto _ : state) {
        RAROpenArchiveData open {};
        open.ArcName = archiveName.data();
        open.OpenMode = RAR_OM_EXTRACT;
        void* handle = RAROpenArchive(&open);
        if (mode > 0)
            RARSetPassword(handle, password.data());
        RARHeaderData header {};
        if (RARReadHeader(handle, &header) != ERAR_SUCCESS
            || RARProcessFile(handle, RAR_EXTRACT, nullptr, target.data()) != ERAR_SUCCESS)
            state.SkipWithError("extraction failed");
        RARCloseArchive(handle);
    }
    state.SetBytesProcessed(state.iterations() * (1 << 20));
    std::filesystem::remove(archive);
    std::filesystem::remove(target);
}

BENCHMARK(OpenAndExtract1MB)
    ->ArgName("plain0_data1_headers2")
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMillisecond);

// One key derivation with the game's archives' 2^15 rounds: what each
// encrypted archive costs once per password and salt.
void DeriveKeys15(benchmark::State& state)
{
    const rar5::TSalt salt {};
    for (auto _ : state)
        benchmark::DoNotOptimize(rar5::DeriveKeys(Password, salt, 15));
}

BENCHMARK(DeriveKeys15)->Unit(benchmark::kMillisecond);

} // namespace
