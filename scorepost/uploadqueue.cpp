/*
 * Each change reads the whole file into a list, edits the list and writes it back; nothing is
 * cached between calls. Add and Remove both start from Bodies and end in Write, which either
 * replaces the file or deletes it.
 */
#include "uploadqueue.h"

#include "fileio.h"
#include "textlines.h"

#include <algorithm>
#include <filesystem>

namespace {

// A queue is a handful of bodies of a few hundred bytes each.
constexpr std::size_t MaxQueueBytes = 1u << 20;

} // namespace

TUploadQueue::TUploadQueue(std::string fileName)
    : FileName(std::move(fileName))
{
}

std::vector<std::string> TUploadQueue::Bodies() const
{
    std::vector<std::string> bodies;
    // With an error code exists does not throw; a failed check counts as a missing file.
    std::error_code missing;
    if (!std::filesystem::exists(FileName, missing))
        return bodies;
    const TReadResult read = ReadFileBytes(FileName, MaxQueueBytes);
    if (!read.Status.Ok())
        return bodies;
    for (std::string& line : SplitLines(read.Bytes))
        if (!line.empty())
            bodies.push_back(std::move(line));
    return bodies;
}

TResult TUploadQueue::Add(const std::string& body)
{
    std::vector<std::string> bodies = Bodies();
    // A duplicate succeeds without a write and keeps its earlier place.
    if (std::find(bodies.begin(), bodies.end(), body) != bodies.end())
        return TResult::Success();
    bodies.push_back(body);
    return Write(bodies);
}

TResult TUploadQueue::Remove(const std::string& body)
{
    std::vector<std::string> bodies = Bodies();
    // Erases every equal line; a body that is not queued is no error.
    std::erase(bodies, body);
    return Write(bodies);
}

TResult TUploadQueue::Write(const std::vector<std::string>& bodies)
{
    if (bodies.empty()) {
        std::error_code error;
        // Removing a file that is already gone sets no error.
        std::filesystem::remove(FileName, error);
        return error ? TResult::Failure("Can`t remove file: " + FileName) : TResult::Success();
    }
    std::string text;
    for (const std::string& body : bodies)
        text += body + "\r\n";
    // The bodies hold the player's e-mail address: for the player's eyes only.
    return WriteFileAtomically(FileName, text, TPosixWrite::Instance(), TNewFileMode::Private);
}
