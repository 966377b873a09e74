/*
 * Presents a scrambled record list as the game's best-score table: questions and insertions pass
 * straight to the list, and its entries become display lines in the list's own order.
 */
#include "recordstable.h"

#include "seeds.h"

TRecordsTable::TRecordsTable(const std::string& appDir, IWriteCall& write)
    : List(Capacity, appDir + "/records.tbl", RecordsSeed, write)
{
}

bool TRecordsTable::IsNewRecord(int score) const
{
    return List.IsNewRecord(score);
}

TResult TRecordsTable::Insert(int score, const std::string& name)
{
    return List.Insert(score, name);
}

std::vector<std::string> TRecordsTable::GetLines() const
{
    std::vector<std::string> lines;
    for (const auto& entry : List.Entries())
        lines.push_back(FormatRecordLine(entry));
    return lines;
}
