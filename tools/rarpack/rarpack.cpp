// rarpack: writes a RAR 5.0 archive of stored members from a list of files.
#include "rarwriter.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <string>
#include <vector>

namespace {

// Turns a command line into one archive file in three stages: parse the arguments, read the inputs
// into memory, then build and write the archive. main drives the stages, and ParseArguments fills
// the TArguments that the later ones use. Nothing is written until all inputs have been read and
// their stored names found to differ, so a missing file or a name clash leaves an existing output
// untouched. The file helpers report failure by returning false with an error text, which main
// prints along with the message of any standard exception the archive writer throws.
constexpr const char* Usage
    = R"(Usage: rarpack [--password PW] [--encrypt-headers] [--seed N] [--kdf-count N] [--blake2] OUT.rar FILE...

Writes OUT.rar, a RAR 5.0 archive holding each FILE stored (not compressed)
under the upper-case form of its base name (ASCII letters a-z become A-Z).
No modification times are written.

  --password PW       encrypt the members' data with AES-256; the key comes
                      from PBKDF2-HMAC-SHA256 with 2^N rounds (N = --kdf-count)
  --encrypt-headers   encrypt the headers too, so names are hidden without the
                      password (needs --password)
  --seed N            take salt and IVs from the number N (0 to 2^64-1), so
                      the same input gives the same archive byte for byte;
                      without it they come from the system's secure generator
  --kdf-count N       iteration exponent, 0 to 24 (default 15, as current
                      archivers write)
  --blake2            checksum each member with BLAKE2sp (in a hash record)
                      instead of CRC32
  --help              show this text

Exit status: 0 on success, 1 when a file cannot be read or the archive cannot
be written, 2 on a usage error.
)";

// Options goes unchanged to rar5::WriteArchive; the first positional argument becomes Output and
// the rest become Inputs, in the order given.
struct TArguments {
    rar5::TPackOptions Options;
    std::string Output;
    std::vector<std::string> Inputs;
};

// Returns the exit status so that a caller can report and leave in one statement.
int UsageError(const std::string& message)
{
    std::cerr << "rarpack: " << message << "\nTry 'rarpack --help'.\n";
    return 2;
}

bool ParseNumber(const std::string& text, std::uint64_t& value)
{
    // Digits only: strtoull itself would skip leading spaces and accept a sign, turning "-1" into
    // a huge number. The largest 64-bit value has 20 digits, so longer text is refused, even when
    // it is padded with zeros.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos || text.size() > 20)
        return false;
    // strtoull sets errno on overflow but never clears it, so an older error would look like a
    // failure here. 99999999999999999999 passes the length test and is caught by this check.
    errno = 0;
    value = std::strtoull(text.c_str(), nullptr, 10);
    return errno == 0;
}

// Returns 0 when the arguments are complete, else the exit status to end with.
int ParseArguments(int argc, char** argv, TArguments& args)
{
    std::vector<std::string> positional;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // When a value option stands last, its own branch is passed over and the "--" branch below
        // reports the missing value. Otherwise the next argument is taken as the value, even if it
        // starts with "--".
        const bool hasValue = i + 1 < argc;
        std::uint64_t number = 0;
        if (arg == "--help" || arg == "-h") {
            std::cout << Usage;
            // Negative because 0 means "go on and pack"; main turns it into exit status 0.
            return -1;
        } else if (arg == "--password" && hasValue) {
            args.Options.Password = argv[++i];
            // The archive writer takes an empty password to mean no encryption, so letting it
            // through would give a readable archive to someone who asked for a protected one.
            if (args.Options.Password.empty())
                return UsageError("the password must not be empty");
        } else if (arg == "--encrypt-headers") {
            args.Options.EncryptHeaders = true;
        } else if (arg == "--blake2") {
            args.Options.Blake2 = true;
        } else if (arg == "--seed" && hasValue) {
            if (!ParseNumber(argv[++i], number))
                return UsageError(std::string("--seed needs a whole number, not '") + argv[i] + "'");
            args.Options.Seed = number;
        } else if (arg == "--kdf-count" && hasValue) {
            // The range is tested on the 64-bit number, before the cast to int could cut it down
            // to a value that looks valid.
            if (!ParseNumber(argv[++i], number) || number > rar5::MaxKdfCount)
                return UsageError(
                    std::string("--kdf-count needs a number from 0 to 24, not '") + argv[i] + "'");
            args.Options.KdfCount = static_cast<int>(number);
        } else if (arg.starts_with("--")) {
            const bool takesValue = arg == "--password" || arg == "--seed" || arg == "--kdf-count";
            return UsageError(takesValue ? "option " + arg + " needs a value" : "unknown option " + arg);
        } else {
            // Options and files may be mixed in any order. An argument with a single dash, other
            // than -h, counts as a file name.
            positional.push_back(arg);
        }
    }
    if (positional.size() < 2)
        return UsageError("give the archive to write and at least one file");
    // Tested after the loop, since --password may come after --encrypt-headers.
    if (args.Options.EncryptHeaders && args.Options.Password.empty())
        return UsageError("--encrypt-headers needs --password");
    args.Output = positional.front();
    args.Inputs.assign(positional.begin() + 1, positional.end());
    return 0;
}

// Drops the folders and raises ASCII letters only: "in/Back1.jpg" becomes "BACK1.JPG". Bytes
// outside a-z stay as they are, whatever the locale.
std::string StoredName(const std::filesystem::path& file)
{
    std::string name = file.filename().string();
    for (char& c : name)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return name;
}

// Fills Data and StoredName and leaves the member's other fields at their defaults, so no time is
// stored and the archive's own salt and exponent apply.
bool ReadMember(const std::string& file, rar5::TPackMember& member, std::string& error)
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        error = "'" + file + "' is not a readable file";
        return false;
    }
    // Opened at the end so that tellg gives the size; a failed open gives -1 and skips the read.
    // An empty file has size 0 and is a valid member.
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
    if (size >= 0) {
        member.Data.resize(static_cast<std::size_t>(size));
        in.seekg(0);
        in.read(reinterpret_cast<char*>(member.Data.data()), size);
    }
    // A file that shrank since its size was taken ends the read early, which sets the stream's
    // fail state and is refused here.
    if (size < 0 || !in) {
        error = "cannot read '" + file + "': " + std::strerror(errno);
        return false;
    }
    member.StoredName = StoredName(file);
    return true;
}

// Written beside the target and renamed over it: a failure never leaves a partial archive.
bool WriteOutput(const std::string& output, const std::vector<std::uint8_t>& bytes, std::string& error)
{
    const std::string temporary = output + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Closed before the test because buffered bytes may reach the disk only now, and a full
        // disk would show up only then.
        out.close();
        if (!out) {
            error = "cannot write '" + output + "': " + std::strerror(errno);
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, output, ec);
    if (ec) {
        error = "cannot write '" + output + "': " + ec.message();
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    TArguments args;
    // Zero goes on, a negative status is a finished --help, and a positive one is a usage error
    // already printed.
    if (const int status = ParseArguments(argc, argv, args); status != 0)
        return status < 0 ? 0 : status;
    std::vector<rar5::TPackMember> members;
    std::set<std::string> names;
    std::string error;
    for (const auto& file : args.Inputs) {
        rar5::TPackMember member;
        if (!ReadMember(file, member, error)) {
            std::cerr << "rarpack: " << error << "\n";
            return 1;
        }
        // Compares stored names, not paths: "in/params.cfg" and "in/other/PARAMS.cfg" both become
        // "PARAMS.CFG" and would be two members of the same name.
        if (!names.insert(member.StoredName).second) {
            std::cerr << "rarpack: two files would both be stored as '" << member.StoredName << "' ('" << file
                      << "')\n";
            return 1;
        }
        members.push_back(std::move(member));
    }
    // The archive is built in full before WriteOutput is entered, so an exception from the writer
    // leaves no temporary file behind.
    try {
        if (!WriteOutput(args.Output, rar5::WriteArchive(members, args.Options), error)) {
            std::cerr << "rarpack: " << error << "\n";
            return 1;
        }
    } catch (const std::exception& e) {
        std::cerr << "rarpack: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
