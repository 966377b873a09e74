#pragma once

#include "fileio.h"
#include "result.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct TEntryRecord {
    std::int32_t Score = 0;
    std::string Name = "Empty";
};

// Separates score and name on a line of the table: grave accent, dollar,
// grave accent.
inline constexpr std::string_view RecordSeparator = "`$`";

// The table of the best results, index 0 the best, kept in a scrambled text
// file of `Capacity` lines "score`$`name". Entries are ordered by score,
// highest first; among equal scores the earlier result stands higher.
class TRecordsList {
public:
    // Loads `fileName` when it exists, otherwise writes the fresh table there
    // at once. What went wrong, if anything, is in OpenResult(); the table is
    // usable either way.
    TRecordsList(
        int capacity, std::string fileName, std::uint32_t seed, IWriteCall& write = TPosixWrite::Instance());

    [[nodiscard]] const TResult& OpenResult() const { return OpenResult_; }

    // True when `score` beats the last entry.
    [[nodiscard]] bool IsNewRecord(std::int32_t score) const;
    // Puts the result below every entry with the same or a higher score,
    // drops the last entry and saves the table to FileName().
    [[nodiscard]] TResult Insert(std::int32_t score, std::string name);

    // Replaces `fileName` with the whole table; on failure the previous file
    // is left as it was.
    [[nodiscard]] TResult Save(const std::string& fileName);
    // Fills the entries from `fileName`. An entry whose line is missing, has
    // no separator or no valid score keeps its value; the message then names
    // the first such line. A file that cannot be opened changes nothing.
    [[nodiscard]] TResult Load(const std::string& fileName);

    // One display line per entry, best first; valid until the next call.
    const std::vector<std::string>& GetLines();

    [[nodiscard]] int Capacity() const { return Capacity_; }
    [[nodiscard]] const std::string& FileName() const { return FileName_; }
    [[nodiscard]] std::uint32_t Seed() const { return Seed_; }
    [[nodiscard]] const std::vector<TEntryRecord>& Entries() const { return Entries_; }

private:
    void ShiftDown(int k);
    void FillLines();

    int Capacity_;
    std::string FileName_;
    std::vector<std::string> Lines;
    std::vector<TEntryRecord> Entries_;
    std::uint32_t Seed_;
    IWriteCall* Write;
    TResult OpenResult_ = TResult::Success();
};

// The line of one entry: score in decimal, the separator, the name.
[[nodiscard]] std::string FormatRecordLine(const TEntryRecord& entry);

// Reads one line of the table into `entry`: the name is everything after the
// first separator, the score the decimal number before it. Returns an empty
// string when the line was read, otherwise why not, leaving `entry` as it was.
[[nodiscard]] std::string ParseRecordLine(std::string_view line, TEntryRecord& entry);
