#include "picturesets.h"

#include "stakkopole.h"
#include "textlines.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <fcntl.h>
#include <filesystem>
#include <iterator>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace {

namespace fs = std::filesystem;

constexpr char CountFile[] = "nmb.cfg";
constexpr int MaxPictureFiles = TPictureSets::MaxPictureFiles;
// Draws of PickPicture before it takes the lowest number not yet shown, so an
// unlucky stream of random numbers can never hang the game.
constexpr int MaxDraws = 10000;

std::string PictureName(int number)
{
    return std::to_string(number) + ".jpg";
}

bool IsSpace(char c)
{
    return c == ' ' || c == '\t';
}

void RemoveQuietly(const fs::path& path)
{
    std::error_code ignored;
    fs::remove(path, ignored);
}

// The first `size` bytes of a file (fewer when it is shorter); none when it
// cannot be opened. Read with plain calls: the iostreams would set up their
// locales for this alone.
std::optional<std::string> ReadFileStart(const fs::path& path, std::size_t size)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    std::string bytes(size, '\0');
    std::size_t got = 0;
    while (got < size) {
        const auto n = ::read(fd, bytes.data() + got, size - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    bytes.resize(got);
    return bytes;
}

// The settings written and read back, then the field set up again from them
// and stopped; a settings file that cannot be written changes nothing more.
TResult SetupAgain(TStakkoPole& pole)
{
    TResult written = pole.Settings().WriteAndReread();
    if (!written.Ok())
        return written;
    TResult result = pole.Setup(StandardField);
    pole.SetState(psStopped);
    return result;
}

} // namespace

std::optional<int> ParsePictureCount(std::string_view bytes)
{
    std::string_view line = bytes.substr(0, bytes.find_first_of("\r\n"));
    while (!line.empty() && IsSpace(line.front()))
        line.remove_prefix(1);
    while (!line.empty() && IsSpace(line.back()))
        line.remove_suffix(1);
    if (!line.empty() && line.front() == '+')
        line.remove_prefix(1);
    int count = 0;
    const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), count);
    if (line.empty() || error != std::errc() || end != line.data() + line.size())
        return std::nullopt;
    return count;
}

TPictureSets::TPictureSets(
    IArchiveUnpacker& unpacker, const IClock& clock, std::string workFolder, std::string password)
    : Unpacker(unpacker)
    , Random(clock)
    , WorkFolder(std::move(workFolder))
    , Password(std::move(password))
{
}

void TPictureSets::DeletePictureFiles()
{
    const fs::path folder(WorkFolder);
    for (int k = 1; k <= MaxPictureFiles; ++k) {
        const fs::path picture = folder / PictureName(k);
        std::error_code error;
        if (!fs::exists(picture, error))
            break;
        RemoveQuietly(picture);
    }
    RemoveQuietly(folder / PictureName(MaxPictureFiles));
    RemoveQuietly(folder / CountFile);
}

std::optional<int> TPictureSets::ReadCountFile() const
{
    // The count is on the first line; a few kilobytes are more than enough.
    const std::optional<std::string> bytes = ReadFileStart(fs::path(WorkFolder) / CountFile, 4096);
    if (!bytes)
        return std::nullopt;
    return ParsePictureCount(*bytes);
}

TResult TPictureSets::ReadPictureCount()
{
    const std::string set = SetPath.empty() ? "unpacked in \"" + WorkFolder + "\"" : "\"" + SetPath + "\"";
    const std::optional<int> count = ReadCountFile();
    PictureCount_ = std::min(count.value_or(0), MaxPictureFiles);
    if (!count && !UnpackWriteError.empty())
        return TResult::Failure("The picture set " + set + " cannot be unpacked: " + UnpackWriteError + ".");
    if (!count)
        return TResult::Failure("The picture set " + set + " cannot be used: it is missing, damaged, "
            + "or has no \"nmb.cfg\" giving the number of its pictures.");
    if (PictureCount_ < 1)
        return TResult::Failure("The picture set " + set + " holds no pictures (its \"nmb.cfg\" gives "
            + std::to_string(PictureCount_) + ").");
    return TResult::Success();
}

// The count comes first, on its own, so that the pictures can be asked for
// by name: a set yields "nmb.cfg" and "1.jpg" ... "N.jpg", never a file of
// any other name, whatever it holds.
TResult TPictureSets::UnpackSet(const std::string& archivePath)
{
    DeletePictureFiles();
    SetPath = archivePath;
    UsedPictures_.clear();
    Notice_.clear();
    UnpackWriteError = Unpacker.ExtractMembers(archivePath, Password, { CountFile }).WriteError;
    TResult counted = ReadPictureCount();
    if (!counted.Ok())
        return counted;
    std::vector<std::string> names { CountFile };
    for (int k = 1; k <= PictureCount_; ++k)
        names.push_back(PictureName(k));
    TUnpackReport report = Unpacker.ExtractMembers(archivePath, Password, names);
    if (!report.Unexpected.empty())
        Notice_ = "The picture set \"" + archivePath
            + "\" holds files that are not pictures of the set; they were not "
            + "unpacked: " + NamesForMessage(report.Unexpected) + ".";
    return TResult::Success();
}

TPictureChoice TPictureSets::UnpackPictureSet(const std::string& archivePath)
{
    TPictureChoice choice;
    choice.Result = UnpackSet(archivePath);
    choice.Picture = PickPicture();
    choice.Notice = Notice_;
    return choice;
}

std::string TPictureSets::PickPicture()
{
    Random.Reseed();
    if (PictureCount_ < 1)
        return {};
    if (static_cast<int>(UsedPictures_.size()) >= PictureCount_)
        UsedPictures_.clear();
    const auto used = [this](int k) {
        return std::find(UsedPictures_.begin(), UsedPictures_.end(), k) != UsedPictures_.end();
    };
    int k = Random.NextRandom() % PictureCount_ + 1;
    for (int draw = 1; used(k) && draw < MaxDraws; ++draw)
        k = Random.NextRandom() % PictureCount_ + 1;
    if (used(k)) {
        k = 1;
        while (used(k))
            ++k;
    }
    UsedPictures_.push_back(k);
    return PictureName(k);
}

TPictureSetChange TPictureSets::LoadPictureSet(const std::string& path, const std::string& setInUse)
{
    TPictureSetChange change;
    change.Load.Result = UnpackSet(path);
    change.Load.Notice = Notice_;
    if (!change.Load.Result.Ok()) {
        // The previous set's files are gone by now: bring them back, so the
        // game keeps its pictures.
        (void)UnpackSet(setInUse);
        return change;
    }
    change.Load.Picture = PickPicture();
    change.SetPath = path;
    const std::string companion
        = path.substr(0, path.size() - std::min<std::size_t>(4, path.size())) + "_nxt.bmp";
    std::error_code error;
    if (fs::is_regular_file(companion, error))
        change.NextBackground = companion;
    return change;
}

TPictureChoice ShowPictureSet(TStakkoPole& pole, TPictureSetChange change)
{
    if (!change.Load.Result.Ok())
        return std::move(change.Load);
    pole.Settings().UsePictureSet(change.SetPath, change.Load.Picture);
    change.Load.Result = SetupAgain(pole);
    pole.Repaint();
    if (!change.NextBackground.empty()) {
        TResult next = SetNextBackground(pole, change.NextBackground);
        if (change.Load.Result.Ok())
            change.Load.Result = next;
    }
    return std::move(change.Load);
}

TResult SetNextBackground(TStakkoPole& pole, const std::string& path)
{
    pole.Settings().UseNextBackground(path);
    TResult result = SetupAgain(pole);
    pole.DrawNextFigure();
    return result;
}
