/*
 * Keeps a fixed-size score table in memory and mirrors it in a scrambled file. The constructor
 * starts from default entries, then loads the file or creates it; Insert places a result and saves
 * at once. Entries_ is the working copy, and Lines is the text form rebuilt from it for saving and
 * display.
 */
#include "reclist.h"

#include "decimal.h"
#include "scrambled.h"

#include <algorithm>
#include <cassert>
#include <filesystem>

namespace {

// A line end inside a name would split its line in two and shift every
// entry below it, so it is stored as a space.
std::string OneLineName(std::string name)
{
    std::replace_if(
        name.begin(), name.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    return name;
}

} // namespace

std::string FormatRecordLine(const TEntryRecord& entry)
{
    return std::to_string(entry.Score) + std::string(RecordSeparator) + entry.Name;
}

std::string ParseRecordLine(std::string_view line, TEntryRecord& entry)
{
    // The first separator counts, so "7`$`a`$`b" gives score 7 and the name "a`$`b".
    const auto separator = line.find(RecordSeparator);
    if (separator == std::string_view::npos)
        return "no separator";
    const auto scoreText = line.substr(0, separator);
    const auto score = ParseDecimal(scoreText);
    if (!score)
        return "score \"" + std::string(scoreText) + "\" is not a number";
    entry.Score = *score;
    entry.Name = std::string(line.substr(separator + RecordSeparator.size()));
    return {};
}

TRecordsList::TRecordsList(int capacity, std::string fileName, std::uint32_t seed, IWriteCall& write)
    : Capacity_(capacity)
    , FileName_(std::move(fileName))
    , Entries_(static_cast<std::size_t>(capacity))
    , Seed_(seed)
    , Write(&write)
{
    assert(capacity > 0);
    std::error_code error;
    if (std::filesystem::exists(FileName_, error))
        OpenResult_ = Load(FileName_);
    else
        OpenResult_ = Save(FileName_);
}

bool TRecordsList::IsNewRecord(std::int32_t score) const
{
    // A tie with the last entry is no record, since the earlier result ranks higher.
    return score > Entries_.back().Score;
}

void TRecordsList::ShiftDown(int k)
{
    // Runs from the bottom up so each entry is copied before it is overwritten; slot k is left for
    // the caller to fill.
    for (int j = Capacity_ - 1; j > k; --j)
        Entries_[j] = Entries_[j - 1];
}

TResult TRecordsList::Insert(std::int32_t score, std::string name)
{
    TEntryRecord entry { score, OneLineName(std::move(name)) };
    bool placed = false;
    for (int i = Capacity_ - 1; i >= 1; --i) {
        // Looks for the boundary between lower and equal-or-higher scores. Inserting 70 into 90,
        // 70, 50 matches at i = 2, below the older 70, and 50 drops out.
        if (Entries_[i].Score < score && Entries_[i - 1].Score >= score) {
            ShiftDown(i);
            Entries_[i] = entry;
            placed = true;
        }
    }
    // For a score that passed IsNewRecord, finding no boundary means it beats even the first
    // entry.
    if (!placed) {
        ShiftDown(0);
        Entries_[0] = entry;
    }
    return Save(FileName_);
}

void TRecordsList::FillLines()
{
    Lines.clear();
    for (const auto& entry : Entries_)
        Lines.push_back(FormatRecordLine(entry));
}

TResult TRecordsList::Save(const std::string& fileName)
{
    FillLines();
    return SaveScrambled(Lines, fileName, Seed_, *Write);
}

TResult TRecordsList::Load(const std::string& fileName)
{
    std::vector<std::string> lines;
    if (auto status = LoadScrambled(lines, fileName, Seed_); !status.Ok())
        return status;
    std::string problem;
    for (int i = 0; i < Capacity_; ++i) {
        // A bad line does not end the loop: later entries still load, and lines beyond Capacity_
        // are ignored.
        std::string why = i < static_cast<int>(lines.size()) ? ParseRecordLine(lines[i], Entries_[i])
                                                             : std::string("line missing");
        if (!why.empty() && problem.empty())
            problem = fileName + ", line " + std::to_string(i + 1) + ": " + why;
    }
    Lines = std::move(lines);
    return problem.empty() ? TResult::Success() : TResult::Failure("Damaged records file " + problem);
}

const std::vector<std::string>& TRecordsList::GetLines()
{
    // Rebuilt here because Load leaves the file's own lines in Lines, and these can differ from
    // the entries.
    FillLines();
    return Lines;
}
