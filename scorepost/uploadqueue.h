#pragma once

#include "result.h"

#include <string>
#include <vector>

// The file, in the working folder, that keeps the uploads a missing network
// stopped, to be offered again at the next start.
inline constexpr char UploadQueueFile[] = "sendqueue.txt";

// The request bodies that could not be sent, oldest first, one per line (a
// body holds no CR or LF: ScorePost encodes them). The file is replaced
// whole on every change, so a crash leaves the old queue or the new one.
class TUploadQueue {
public:
    explicit TUploadQueue(std::string fileName = UploadQueueFile);

    // The queued bodies; none when the file is missing or unreadable.
    [[nodiscard]] std::vector<std::string> Bodies() const;
    // Adds a body at the end unless the same body is queued already.
    [[nodiscard]] TResult Add(const std::string& body);
    // Removes a body; the file goes when the queue is empty.
    [[nodiscard]] TResult Remove(const std::string& body);

private:
    [[nodiscard]] TResult Write(const std::vector<std::string>& bodies);

    std::string FileName;
};
