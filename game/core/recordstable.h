#pragma once

#include "fileio.h"
#include "polesides.h"
#include "reclist.h"

#include <string>
#include <vector>

// The game's best-score table: "records.tbl" in the program folder, ten
// entries, scrambled with the records seed that ScorePost reads it with.
class TRecordsTable final : public IRecordsTable {
public:
    static constexpr int Capacity = 10;

    explicit TRecordsTable(const std::string& appDir, IWriteCall& write);

    // What went wrong opening or creating the file; the table works anyway.
    [[nodiscard]] const TResult& OpenResult() const { return List.OpenResult(); }
    [[nodiscard]] bool IsNewRecord(int score) const override;
    [[nodiscard]] TResult Insert(int score, const std::string& name) override;
    [[nodiscard]] std::vector<std::string> GetLines() const override;
    [[nodiscard]] const TRecordsList& Records() const { return List; }

private:
    TRecordsList List;
};
