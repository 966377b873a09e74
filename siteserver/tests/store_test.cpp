#include "moderation.h"
#include "names.h"
#include "scorestore.h"
#include "sqlitedb.h"
#include "testdatabase.h"
#include "upload.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <barrier>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

namespace {

// 2026-12-15 12:00 UTC, a Tuesday.
constexpr std::int64_t Now = 1797336000;
constexpr std::int64_t Day = 86400;

TUpload Table(const std::vector<std::pair<std::string, std::int32_t>>& results, std::string email = {},
    std::string mailList = {})
{
    TUpload upload;
    upload.Game = "Brikavo";
    for (std::size_t i = 0; i < results.size(); ++i)
        upload.Entries[i] = { results[i].first, results[i].second };
    for (std::size_t i = results.size(); i < upload.Entries.size(); ++i)
        upload.Entries[i] = { "Empty", 0 };
    upload.Email = std::move(email);
    upload.MailList = std::move(mailList);
    return upload;
}

class StoreTest : public ::testing::TestWithParam<TSqlDialect> {
protected:
    StoreTest()
        : Database(GetParam())
        , Store(GetParam(), Database.Opener())
    {
    }

    TStoreOutcome Add(const TUpload& upload, std::int64_t at = Now, const std::string& sender = "127.0.0.1")
    {
        return Store.Add(upload, { at, sender });
    }

    TBestPage Best(TPeriod period = TPeriod::AllTime, int page = 1, const std::string& search = {})
    {
        const auto best = Store.Best({ period, page, search, Now });
        EXPECT_TRUE(best);
        return best.value_or(TBestPage {});
    }

    // The rows as "rank name score" lines.
    static std::vector<std::string> Lines(const TBestPage& page)
    {
        std::vector<std::string> lines;
        for (const TBestRow& row : page.Rows)
            lines.push_back(std::to_string(row.Rank) + " " + row.Shown + " " + std::to_string(row.Score));
        return lines;
    }

    std::vector<TSqlRow> Query(const std::string& sql)
    {
        return Database.Connect()->Run(sql);
    }

    // The database as the first `version` steps of the schema left it (the
    // data of the later steps dropped), as a server of that time kept it.
    void UndoSchemaAfter(int version)
    {
        const std::vector<std::vector<const char*>> undo {
            { "DROP TABLE rank_all", "DROP TABLE rank_week", "DROP TABLE best_version" },
            { "DROP INDEX entries_name_key", "DROP INDEX entries_unkeyed",
                "ALTER TABLE entries DROP COLUMN name_key" },
        };
        for (int step = NewestSchemaVersion(); step > version; --step)
            for (const char* sql : undo.at(static_cast<std::size_t>(step - 3)))
                Query(sql);
        Query("DELETE FROM schema_version WHERE version > " + std::to_string(version));
    }

    TTestDatabase Database;
    TSqlScoreStore Store;
};

TEST_P(StoreTest, KeepsEveryUploadAndShowsTheBestScoreOfEachName)
{
    ASSERT_EQ(Add(Table({ { "Ann", 1500 }, { "Bob", 700 }, { "Ann", 600 } }, "ann@example.org", "yes")),
        TStoreOutcome::Stored);
    ASSERT_EQ(Add(Table({ { "Cid", 800 }, { "Ann", 900 } }), Now + 60, "10.0.0.2"), TStoreOutcome::Stored);
    const TBestPage page = Best();
    EXPECT_EQ(Lines(page), (std::vector<std::string> { "1 Ann 1500", "2 Cid 800", "3 Bob 700" }));
    EXPECT_EQ(page.Total, 3) << "the empty places of a table are no results";
    EXPECT_EQ(page.Rows[0].At, Now);
    EXPECT_EQ(page.Rows[1].At, Now + 60);

    // Everything of the upload is stored; e-mail and list answer only when given.
    EXPECT_EQ(Query("SELECT count(*) FROM entries")[0][0], "20");
    const auto uploads = Query("SELECT sender, email, mail_list, received_at FROM uploads ORDER BY id");
    ASSERT_EQ(uploads.size(), 2u);
    EXPECT_EQ(uploads[0], (TSqlRow { "127.0.0.1", "ann@example.org", "yes", std::to_string(Now) }));
    EXPECT_EQ(uploads[1], (TSqlRow { "10.0.0.2", std::nullopt, std::nullopt, std::to_string(Now + 60) }));
}

TEST_P(StoreTest, AnIdenticalTableIsStoredOnceWhoeverSendsIt)
{
    const TUpload table = Table({ { "Ann", 1500 }, { "Bob", 700 } });
    EXPECT_EQ(Add(table), TStoreOutcome::Stored);
    EXPECT_EQ(Add(table, Now + 5), TStoreOutcome::Duplicate);
    EXPECT_EQ(Add(Table({ { "Ann", 1500 }, { "Bob", 700 } }, "x@y.z"), Now + 9, "10.1.1.1"), TStoreOutcome::Duplicate);
    EXPECT_EQ(Add(Table({ { "Ann", 1500 }, { "Bob", 701 } })), TStoreOutcome::Stored);
    EXPECT_EQ(Query("SELECT count(*) FROM uploads")[0][0], "2");
}

TEST_P(StoreTest, EqualScoresRankByWhoReachedThemFirst)
{
    ASSERT_EQ(Add(Table({ { "Late", 500 } }), Now + 100), TStoreOutcome::Stored);
    ASSERT_EQ(Add(Table({ { "Early", 500 } }), Now), TStoreOutcome::Stored);
    // A later upload of the same score keeps the first moment.
    ASSERT_EQ(Add(Table({ { "Early", 500 }, { "x", 1 } }), Now + 200), TStoreOutcome::Stored);
    EXPECT_EQ(Lines(Best()), (std::vector<std::string> { "1 Early 500", "2 Late 500", "3 x 1" }));
}

TEST_P(StoreTest, ThisWeekHasOnlyTheScoresOfTheWeekSinceMonday)
{
    // Monday 00:00 of this week is 1.5 days before Now.
    ASSERT_EQ(Add(Table({ { "Ann", 5000 } }), Now - 2 * Day), TStoreOutcome::Stored);
    ASSERT_EQ(Add(Table({ { "Ann", 100 }, { "Bob", 50 } }), Now - Day), TStoreOutcome::Stored);
    ASSERT_EQ(Add(Table({ { "Bob", 200 } }), Now), TStoreOutcome::Stored);
    EXPECT_EQ(Lines(Best(TPeriod::ThisWeek)), (std::vector<std::string> { "1 Bob 200", "2 Ann 100" }));
    EXPECT_EQ(Lines(Best(TPeriod::AllTime)), (std::vector<std::string> { "1 Ann 5000", "2 Bob 200" }));
    EXPECT_EQ(WeekNumber(Now - Day - Day / 2) - WeekNumber(Now - Day - Day / 2 - 1), 1) << "Monday 00:00 UTC";
}

TEST_P(StoreTest, PagesOfFiftySearchWithRanksOfTheWholeTableAndADistribution)
{
    for (int i = 0; i < 12; ++i) {
        std::vector<std::pair<std::string, std::int32_t>> results;
        for (int k = 0; k < 10; ++k) {
            const int n = i * 10 + k; // 0..119, score 10 * (n + 1)
            results.emplace_back("Player" + std::to_string(n), 10 * (120 - n));
        }
        ASSERT_EQ(Add(Table(results), Now + i), TStoreOutcome::Stored);
    }
    const TBestPage first = Best();
    EXPECT_EQ(first.Total, 120);
    ASSERT_EQ(first.Rows.size(), 50u);
    EXPECT_EQ(first.Rows[0].Shown, "Player0");
    const TBestPage third = Best(TPeriod::AllTime, 3);
    ASSERT_EQ(third.Rows.size(), 20u);
    EXPECT_EQ(third.Rows[0].Rank, 101);
    EXPECT_EQ(third.Rows[19].Shown, "Player119");
    EXPECT_TRUE(Best(TPeriod::AllTime, 4).Rows.empty());

    const TBestPage found = Best(TPeriod::AllTime, 1, "pLAYER11");
    EXPECT_EQ(Lines(found),
        (std::vector<std::string> { "12 Player11 1090", "111 Player110 100", "112 Player111 90", "113 Player112 80",
            "114 Player113 70", "115 Player114 60", "116 Player115 50", "117 Player116 40", "118 Player117 30",
            "119 Player118 20", "120 Player119 10" }));
    EXPECT_EQ(found.Total, 11);
    const TBestPage pastTheEnd = Best(TPeriod::AllTime, 2, "pLAYER11");
    EXPECT_TRUE(pastTheEnd.Rows.empty());
    EXPECT_EQ(pastTheEnd.Total, 11) << "the number found, also on a page past the last";
    // Scores 10..1200: 9 below 100, 15 from 100 to 249, 25 to 499, 50 to 999, 21 from 1000.
    EXPECT_EQ(first.Histogram[0], 9);
    EXPECT_EQ(first.Histogram[1], 15);
    EXPECT_EQ(first.Histogram[2], 25);
    EXPECT_EQ(first.Histogram[3], 50);
    EXPECT_EQ(first.Histogram[4], 21);
    EXPECT_EQ(found.Histogram, first.Histogram) << "the distribution is the period's, not the search's";
}

TEST_P(StoreTest, NamesOfAnyBytesAndSqlAreStoredAndFoundLiterally)
{
    const std::vector<std::string> names { "'; DROP TABLE entries; --", "Bob\"); DELETE", "<b>x</b>",
        std::string("a\0b", 3), "\xFF\xFE", "100%", "a_b", "J\xC3\xBCrgen" };
    std::vector<std::pair<std::string, std::int32_t>> results;
    for (std::size_t i = 0; i < names.size(); ++i)
        results.emplace_back(names[i], static_cast<std::int32_t>(100 - i));
    ASSERT_EQ(Add(Table(results)), TStoreOutcome::Stored);
    EXPECT_EQ(Lines(Best()),
        (std::vector<std::string> { "1 '; DROP TABLE entries; -- 100", "2 Bob\"); DELETE 99", "3 <b>x</b> 98",
            "4 a\xEF\xBF\xBD" "b 97", "5 \xC3\xBF\xC3\xBE 96", "6 100% 95", "7 a_b 94", "8 J\xC3\xBCrgen 93" }));
    // The raw bytes are kept as they came.
    const auto stored = Query("SELECT name FROM entries WHERE position = 3");
    EXPECT_EQ(stored[0][0], std::string("a\0b", 3));
    // Search text is text, never a pattern or SQL.
    EXPECT_EQ(Lines(Best(TPeriod::AllTime, 1, "'; drop")), (std::vector<std::string> { "1 '; DROP TABLE entries; -- 100" }));
    EXPECT_EQ(Lines(Best(TPeriod::AllTime, 1, "00%")), (std::vector<std::string> { "6 100% 95" }));
    EXPECT_EQ(Lines(Best(TPeriod::AllTime, 1, "a_b")), (std::vector<std::string> { "7 a_b 94" }));
    EXPECT_EQ(Lines(Best(TPeriod::AllTime, 1, "%")), std::vector<std::string> {}) << "short: the beginning only";
    EXPECT_EQ(Lines(Best(TPeriod::AllTime, 1, "a_")), (std::vector<std::string> { "7 a_b 94" }));
    EXPECT_EQ(Lines(Best(TPeriod::AllTime, 1, "' OR '1'='1")), std::vector<std::string> {});
    EXPECT_EQ(Query("SELECT count(*) FROM entries")[0][0], "10");
}

TEST_P(StoreTest, TheSchemaIsMigratedOnceAndAgainIsNoChange)
{
    ASSERT_TRUE(Store.Open().Ok());
    TSqlScoreStore second(GetParam(), Database.Opener());
    ASSERT_TRUE(second.Open().Ok());
    const auto versions = Query("SELECT version FROM schema_version");
    ASSERT_EQ(versions.size(), static_cast<std::size_t>(NewestSchemaVersion()));
    EXPECT_EQ(versions.back()[0], std::to_string(NewestSchemaVersion()));
}

// Uploads from many threads at once (on SQLite they share transactions):
// each is answered only once it can be read from another connection, each
// distinct table is stored, and a table sent by every thread at once is
// stored exactly once.
TEST_P(StoreTest, ConcurrentUploadsAreStoredOnceEachAndReadableWhenAnswered)
{
    constexpr int Threads = 8;
    constexpr int PerThread = 25;
    const TUpload shared = Table({ { "Everyone", 4242 } });
    std::atomic<int> sharedStored { 0 };
    std::atomic<int> failures { 0 };
    std::vector<std::thread> threads;
    for (int t = 0; t < Threads; ++t)
        threads.emplace_back([&, t] {
            const auto reader = Database.Connect();
            const TStoreOutcome outcome = Add(shared);
            sharedStored += outcome == TStoreOutcome::Stored ? 1 : 0;
            failures += outcome == TStoreOutcome::Unavailable ? 1 : 0;
            for (int i = 0; i < PerThread; ++i) {
                const std::string name = "T" + std::to_string(t) + "-" + std::to_string(i);
                if (Add(Table({ { name, i + 1 } }), Now + i) != TStoreOutcome::Stored) {
                    ++failures;
                    continue;
                }
                const auto found = reader->Run("SELECT count(*) FROM entries WHERE name = $1", { TSqlBytes { name } });
                failures += found[0][0] == "1" ? 0 : 1;
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(failures, 0) << "an upload was not stored, or not readable when it was answered";
    EXPECT_EQ(sharedStored, 1);
    EXPECT_EQ(Query("SELECT count(*) FROM uploads")[0][0], std::to_string(Threads * PerThread + 1));
    EXPECT_EQ(Best().Total, Threads * PerThread + 1);
}

// Many visitors asking for the same pages at the same moment, just after a
// change: one of them reads each page and the others wait for it; every one
// gets the page, none hangs on another's claim.
TEST_P(StoreTest, VisitorsAskingOnePageAtOnceAllGetIt)
{
    using TLines = std::vector<std::string>;
    for (int round = 0; round < 3; ++round) {
        const std::string name = "Round" + std::to_string(round);
        ASSERT_EQ(Add(Table({ { name, 1000 + round } })), TStoreOutcome::Stored);
        constexpr int Visitors = 16;
        std::barrier start(Visitors);
        std::atomic<int> wrong { 0 };
        std::vector<std::thread> visitors;
        for (int v = 0; v < Visitors; ++v)
            visitors.emplace_back([&, v] {
                start.arrive_and_wait();
                const TBestPage page = v % 2 ? Best() : Best(TPeriod::AllTime, 1, "round");
                wrong += page.Rows.size() == static_cast<std::size_t>(round + 1) && page.Rows[0].Shown == name
                    ? 0
                    : 1;
            });
        for (std::thread& visitor : visitors)
            visitor.join();
        EXPECT_EQ(wrong, 0) << "round " << round;
    }
    EXPECT_EQ(Lines(Best()), (TLines { "1 Round2 1002", "2 Round1 1001", "3 Round0 1000" }));
}

// "René" as UTF-8 (composed and decomposed), as the byte 0xE9 of older
// clients, with a zero-width space, a byte-order mark or spaces around it,
// and in full-width letters: one player, one row, with the best of them.
TEST_P(StoreTest, NamesTheSameAfterNormalisationShareOneRow)
{
    const std::vector<std::pair<std::string, std::int32_t>> spellings { { "Ren\xC3\xA9", 100 },
        { "Rene\xCC\x81", 300 }, { "Ren\xE9", 200 }, { "Re\xE2\x80\x8Bn\xC3\xA9", 250 },
        { "\xEF\xBB\xBFRen\xC3\xA9 ", 150 }, { "\xEF\xBC\xB2\xEF\xBD\x85n\xC3\xA9", 120 }, { "Rene", 90 },
        { "ren\xC3\xA9", 80 } };
    // Each brought into the best tables before the next comes (a page asked for in
    // between): the row shows the spelling sent with the best score, not the first one.
    for (std::size_t i = 0; i < spellings.size(); ++i) {
        ASSERT_EQ(Add(Table({ spellings[i] }), Now + static_cast<std::int64_t>(i)), TStoreOutcome::Stored);
        (void)Best();
    }
    EXPECT_EQ(Lines(Best()),
        (std::vector<std::string> { "1 Rene\xCC\x81 300", "2 Rene 90", "3 ren\xC3\xA9 80" }))
        << "letters without accent, and another case, are other names";
    EXPECT_EQ(Best(TPeriod::ThisWeek).Total, 3);
    EXPECT_EQ(Lines(Best(TPeriod::AllTime, 1, "ren")).size(), 3u);
    EXPECT_EQ(SameNameKey("Ren\xE9"), SameNameKey("Ren\xC3\xA9"));
    EXPECT_EQ(SameNameKey("\xE2\x80\x8B \xC2\xAD"), "") << "nothing visible";
}

// An operator hides and removes tables and names and releases held tables;
// each change shows on the next page, and the best of a name falls back to
// its best in the tables still shown.
TEST_P(StoreTest, AnOperatorHidesRemovesAndReleasesAndTheNextPageShowsIt)
{
    Store.SetReviewCeiling(100000);
    ASSERT_EQ(Add(Table({ { "Ann", 500 }, { "Bob", 400 } }), Now), TStoreOutcome::Stored);
    ASSERT_EQ(Add(Table({ { "Ann", 900 }, { "Cid", 300 } }), Now + 1), TStoreOutcome::Stored);
    ASSERT_EQ(Add(Table({ { "Cheater", 2147483647 }, { "Ann", 50 } }), Now + 2), TStoreOutcome::Held);
    EXPECT_EQ(Lines(Best()), (std::vector<std::string> { "1 Ann 900", "2 Bob 400", "3 Cid 300" }));
    const auto modify = [this](auto work) {
        Store.Modify([&](ISqlConnection& connection) {
            work(connection);
            return true;
        });
    };
    std::vector<TStoredTable> held;
    modify([&](ISqlConnection& c) { held = ListTables(c, TTableFilter::Held, {}, 10); });
    ASSERT_EQ(held.size(), 1u);
    EXPECT_EQ(held[0].Entries, "Cheater 2147483647, Ann 50");

    // Hiding Ann's best table: her best is the other one again.
    std::vector<TStoredTable> anns;
    modify([&](ISqlConnection& c) { anns = ListTables(c, TTableFilter::All, "Ann", 10); });
    ASSERT_EQ(anns.size(), 3u);
    bool found = false;
    modify([&](ISqlConnection& c) { found = ChangeTable(c, anns[1].Id, TTableChange::Hide); });
    EXPECT_TRUE(found);
    EXPECT_EQ(Lines(Best()), (std::vector<std::string> { "1 Ann 500", "2 Bob 400" }));
    modify([&](ISqlConnection& c) { found = ChangeTable(c, anns[1].Id, TTableChange::Show); });
    EXPECT_EQ(Lines(Best()), (std::vector<std::string> { "1 Ann 900", "2 Bob 400", "3 Cid 300" }));

    // Releasing the held table, then hiding the name (later uploads too) and removing it.
    modify([&](ISqlConnection& c) { EXPECT_EQ(ReleaseAllHeld(c), 1); });
    EXPECT_EQ(Lines(Best())[0], "1 Cheater 2147483647");
    modify([&](ISqlConnection& c) { EXPECT_EQ(ChangeName(c, "\xE2\x80\x8B" "Cheater", TNameChange::Hide), 1); });
    ASSERT_EQ(Add(Table({ { "Cheater", 99999 } }), Now + 3), TStoreOutcome::Stored);
    EXPECT_EQ(Lines(Best()), (std::vector<std::string> { "1 Ann 900", "2 Bob 400", "3 Cid 300" }));
    EXPECT_EQ(Best(TPeriod::ThisWeek).Total, 3);
    modify([&](ISqlConnection& c) { EXPECT_EQ(ChangeName(c, "Cheater", TNameChange::Show), 2); });
    EXPECT_EQ(Lines(Best())[0], "1 Cheater 2147483647");
    modify([&](ISqlConnection& c) { EXPECT_EQ(ChangeName(c, "Cheater", TNameChange::Remove), 2); });
    EXPECT_EQ(Lines(Best()), (std::vector<std::string> { "1 Ann 900", "2 Bob 400", "3 Cid 300" }));
    modify([&](ISqlConnection& c) { found = ChangeTable(c, anns[2].Id, TTableChange::Remove); });
    EXPECT_EQ(Lines(Best()), (std::vector<std::string> { "1 Ann 900", "2 Cid 300" }));
    modify([&](ISqlConnection& c) { found = ChangeTable(c, 999999, TTableChange::Hide); });
    EXPECT_FALSE(found);
    EXPECT_EQ(Query("SELECT count(*) FROM entries WHERE upload_id = " + std::to_string(anns[2].Id))[0][0], "0");
}

// A database from before the entries carried their name keys: after the
// upgrade the operator's commands find the same tables of a name (every
// spelling the same after normalisation, held tables too) as on a database
// that had the keys from the start, with more entries than one round keys;
// a server's own thread keys them as well, and new uploads come keyed.
TEST_P(StoreTest, AnUpgradedDatabaseFindsTheSameTablesOfANameAsANewOne)
{
    Store.SetReviewCeiling(100000);
    ASSERT_EQ(Add(Table({ { "Ren\xC3\xA9", 100 }, { "Bob", 5 } }), Now), TStoreOutcome::Stored);
    ASSERT_EQ(Add(Table({ { "Ren\xE9", 200 } }), Now + 1), TStoreOutcome::Stored);
    ASSERT_EQ(
        Add(Table({ { "Bob", 7 }, { "Re\xE2\x80\x8Bne\xCC\x81", 300000 } }), Now + 2), TStoreOutcome::Held);
    ASSERT_EQ(Add(Table({ { "Rene", 50 } }), Now + 3), TStoreOutcome::Stored);
    // Filler in one transaction: more entries than one round of keys.
    std::vector<TUpload> filler;
    for (std::size_t i = 0; i * 10 < TSqlScoreStore::KeyRoundSize + 500; ++i)
        filler.push_back(Table({ { "F" + std::to_string(i), 1 }, { "G" + std::to_string(i), 2 } }));
    const TUploadMeta meta { Now - Day, "10.0.0.1" };
    std::vector<TUploadToStore> batch;
    for (const TUpload& upload : filler)
        batch.push_back({ &upload, &meta });
    const auto writer = Database.Connect();
    writer->Run("BEGIN");
    (void)InsertUploads(*writer, batch, 0);
    writer->Run("COMMIT");
    const auto unkeyed
        = [this] { return Query("SELECT count(*) FROM entries WHERE name_key IS NULL")[0][0]; };
    EXPECT_EQ(unkeyed(), "0") << "uploads are stored with their keys";

    const auto tablesOf = [](TSqlScoreStore& store, const std::string& name) {
        std::vector<std::string> found;
        store.Modify([&](ISqlConnection& connection) {
            for (const TStoredTable& table : ListTables(connection, TTableFilter::All, name, 10))
                found.push_back(std::to_string(table.Id) + " " + table.State + " " + table.Entries);
            return false;
        });
        return found;
    };
    const std::vector<std::string> rene = tablesOf(Store, "Ren\xC3\xA9");
    ASSERT_EQ(rene.size(), 3u);
    EXPECT_EQ(rene[0].substr(rene[0].find(' ')), " held Bob 7, Re\xE2\x80\x8Bne\xCC\x81 300000");
    const std::vector<std::string> bob = tablesOf(Store, "Bob");
    ASSERT_EQ(bob.size(), 2u);

    UndoSchemaAfter(3);
    TSqlScoreStore upgraded(GetParam(), Database.Opener(), 2, false);
    ASSERT_TRUE(upgraded.Open().Ok());
    EXPECT_NE(unkeyed(), "0");
    EXPECT_EQ(tablesOf(upgraded, "Ren\xC3\xA9"), rene);
    EXPECT_EQ(unkeyed(), "0");
    EXPECT_EQ(tablesOf(upgraded, "Bob"), bob);
    std::int64_t removed = 0;
    upgraded.Modify([&](ISqlConnection& connection) {
        removed = ChangeName(connection, "Rene\xCC\x81", TNameChange::Remove);
        return true;
    });
    EXPECT_EQ(removed, 3);
    EXPECT_EQ(Lines(Best(TPeriod::AllTime, 1, "ren")), (std::vector<std::string> { "1 Rene 50" }));
    EXPECT_TRUE(tablesOf(upgraded, "Ren\xE9").empty());

    // A server's thread keys an upgraded database by itself, round by round.
    UndoSchemaAfter(3);
    TSqlScoreStore server(GetParam(), Database.Opener());
    ASSERT_TRUE(server.Open().Ok());
    for (int wait = 0; wait < 6000 && unkeyed() != "0"; ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(unkeyed(), "0");
    ASSERT_EQ(server.Add(Table({ { "Bob", 9 } }), { Now + 4, "10.0.0.2" }), TStoreOutcome::Stored);
    EXPECT_EQ(tablesOf(server, "Bob").size(), 3u);
}

// The rank of each name a search finds is its place on the pages of all
// names, whatever the scores: on the edges of the buckets that ranks are
// counted in, equal, the highest there is (and so are the distribution
// and the number of names); after names improve, after a
// name and a table are hidden, and after the counts are made from the best
// tables of an older database; all time and this week.
TEST_P(StoreTest, RanksOfFoundNamesAreTheirPlacesOnThePages)
{
    const std::vector<std::int32_t> scores { 1, 15, 16, 17, 31, 32, 255, 256, 257, 4095, 4096, 4097, 65535,
        65536, 1 << 20, (1 << 28) - 1, 1 << 28, (1 << 30) + 5, 2147483646, 2147483647, 16, 256, 16, 4096 };
    std::vector<std::pair<std::string, std::int32_t>> results;
    const auto send = [&](std::int64_t at) {
        ASSERT_EQ(Add(Table(results), at), TStoreOutcome::Stored);
        results.clear();
    };
    for (std::size_t i = 0; i < scores.size(); ++i) {
        results.emplace_back((i < 10 ? "rk0" : "rk") + std::to_string(i), scores[i]);
        results.emplace_back("Other" + std::to_string(i), scores[(i * 7) % scores.size()] - 1 + int(i % 2));
        if (results.size() == 10 || i + 1 == scores.size())
            send(Now - static_cast<std::int64_t>(i % 2) * Day * 3); // this week and the last
    }
    const auto expectPlaces = [&](const std::string& when) {
        for (const TPeriod period : { TPeriod::AllTime, TPeriod::ThisWeek }) {
            std::map<std::string, std::int64_t> places;
            std::array<std::int64_t, HistogramEdges.size()> bars {};
            for (int page = 1; page < 5; ++page)
                for (const TBestRow& row : Best(period, page).Rows) {
                    places[row.Shown] = row.Rank;
                    ++bars[static_cast<std::size_t>(
                        std::upper_bound(HistogramEdges.begin(), HistogramEdges.end(), row.Score)
                        - HistogramEdges.begin() - 1)];
                }
            EXPECT_EQ(Best(period).Histogram, bars) << when;
            EXPECT_EQ(Best(period).Total, static_cast<std::int64_t>(places.size())) << when;
            const TBestPage found = Best(period, 1, "rk");
            EXPECT_GT(found.Rows.size(), 5u) << when;
            for (const TBestRow& row : found.Rows)
                EXPECT_EQ(row.Rank, places[row.Shown]) << row.Shown << " " << row.Score << ", " << when;
        }
    };
    expectPlaces("as sent");
    results = { { "rk01", 4096 }, { "rk05", 2147483647 }, { "rk07", 255 }, { "Other3", 65536 } };
    send(Now + 10);
    expectPlaces("after better scores");
    const auto modify = [this](auto work) {
        Store.Modify([&](ISqlConnection& connection) {
            work(connection);
            return true;
        });
    };
    modify([](ISqlConnection& c) { EXPECT_EQ(ChangeName(c, "rk19", TNameChange::Hide), 1); });
    expectPlaces("after a hidden name");
    const std::string first = Query("SELECT min(id) FROM uploads")[0][0].value_or("");
    modify([&](ISqlConnection& c) { EXPECT_TRUE(ChangeTable(c, std::stoll(first), TTableChange::Hide)); });
    expectPlaces("after a hidden table");
    // A database from before the counts: they are made from its best tables.
    UndoSchemaAfter(2);
    TSqlScoreStore upgraded(GetParam(), Database.Opener());
    ASSERT_TRUE(upgraded.Open().Ok());
    expectPlaces("after an upgrade");
}

// A later page starts where the buckets of ranks say (not by skipping the
// rows before it): with equal scores running across the edges of pages and
// of buckets, every page of both periods holds exactly the names the rank
// order puts there, and a page past the last holds none.
TEST_P(StoreTest, EveryPageHoldsTheNamesItsPlacesSayAcrossBucketEdgesAndTies)
{
    std::vector<std::int32_t> scores;
    for (int i = 0; i < 70; ++i)
        scores.push_back(16); // one score across the edge of pages 1 and 2
    for (const std::int32_t score :
        { 15, 17, 31, 32, 47, 255, 256, 257, 4095, 4096, 65536, 1 << 28, 2147483646 })
        for (int i = 0; i < 9; ++i)
            scores.push_back(score + (i % 3 == 2 ? 1 : 0));
    for (int i = 0; i < 80; ++i)
        scores.push_back(1 + (i * 37) % 600); // small scores in many bands of 16
    for (int i = 0; i < 5; ++i)
        scores.push_back(100000 + i); // 50 names of all time above 1023: page 2 starts on a bucket's edge
    std::vector<std::pair<std::string, std::int32_t>> results;
    for (std::size_t i = 0; i < scores.size(); ++i) {
        results.emplace_back("pg" + std::to_string(i), scores[i]);
        if (results.size() == 10 || i + 1 == scores.size()) {
            std::sort(results.begin(), results.end(), [](auto& a, auto& b) { return a.second > b.second; });
            // This week and last week, at different moments, so ties rank by time too.
            const std::int64_t at = Now - (i % 30 == 29 ? 3 * Day : 0) + static_cast<std::int64_t>(i);
            ASSERT_EQ(Add(Table(results), at), TStoreOutcome::Stored);
            results.clear();
        }
    }
    ASSERT_TRUE(Store.ApplyAll());
    for (const TPeriod period : { TPeriod::AllTime, TPeriod::ThisWeek }) {
        const std::string table = period == TPeriod::AllTime
            ? "best_all"
            : "best_week WHERE week = " + std::to_string(WeekNumber(Now));
        std::vector<std::string> expected;
        for (const TSqlRow& row :
            Query("SELECT shown, score FROM " + table + " ORDER BY score DESC, achieved_at, name_key"))
            expected.push_back(
                std::to_string(expected.size() + 1) + " " + row[0].value_or("") + " " + row[1].value_or(""));
        ASSERT_GT(expected.size(), static_cast<std::size_t>(2 * RowsPerPage));
        std::vector<std::string> shown;
        int page = 1;
        for (;; ++page) {
            const std::vector<std::string> lines = Lines(Best(period, page));
            if (lines.empty())
                break;
            shown.insert(shown.end(), lines.begin(), lines.end());
        }
        EXPECT_EQ(shown, expected) << (period == TPeriod::AllTime ? "all time" : "this week");
        EXPECT_EQ(page, static_cast<int>((expected.size() + RowsPerPage - 1) / RowsPerPage) + 1);
        EXPECT_TRUE(Best(period, page + 5).Rows.empty());
    }
}

// A page read before is kept only while the best tables stay as they were:
// asked for again after an upload this store answered, it shows the change
// at once; after another server (another store on the same database)
// brought its upload in, or the operator hid a name, as soon as the
// change's notice arrives (PostgreSQL), and so does a search. With every
// connection to the database cut (the one that listens for the notices
// too), a later change still shows.
TEST_P(StoreTest, AKeptPageIsNotShownOnceTheBestTablesChangeInAnyProcess)
{
    using TLines = std::vector<std::string>;
    // Polls until the first page is `lines`; false after far longer than a notice takes.
    const auto shows = [this](const TLines& lines) {
        for (int attempt = 0; attempt < 30000; ++attempt) {
            if (Lines(Best()) == lines)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    };
    ASSERT_EQ(Add(Table({ { "Ann", 500 } })), TStoreOutcome::Stored);
    EXPECT_EQ(Lines(Best()), (TLines { "1 Ann 500" }));
    EXPECT_EQ(Lines(Best(TPeriod::AllTime, 1, "ann")), (TLines { "1 Ann 500" }));
    EXPECT_EQ(Lines(Best()), (TLines { "1 Ann 500" }));
    ASSERT_EQ(Add(Table({ { "Bob", 700 } })), TStoreOutcome::Stored);
    EXPECT_EQ(Lines(Best()), (TLines { "1 Bob 700", "2 Ann 500" })) << "the upload this store answered";
    EXPECT_EQ(Lines(Best(TPeriod::AllTime, 1, "ann")), (TLines { "2 Ann 500" }));

    TSqlScoreStore other(GetParam(), Database.Opener(), 2, false);
    ASSERT_EQ(other.Add(Table({ { "Cid", 900 } }), { Now, "10.0.0.9" }), TStoreOutcome::Stored);
    ASSERT_TRUE(other.ApplyAll());
    EXPECT_TRUE(shows({ "1 Cid 900", "2 Bob 700", "3 Ann 500" })) << "another server's upload";
    EXPECT_EQ(Lines(Best(TPeriod::AllTime, 1, "ann")), (TLines { "3 Ann 500" }));
    EXPECT_EQ(Best(TPeriod::ThisWeek).Total, 3);

    other.Modify([](ISqlConnection& connection) {
        EXPECT_EQ(ChangeName(connection, "Bob", TNameChange::Hide), 1);
        return true;
    });
    EXPECT_TRUE(shows({ "1 Cid 900", "2 Ann 500" })) << "the operator's change";
    EXPECT_EQ(Lines(Best(TPeriod::AllTime, 1, "ann")), (TLines { "2 Ann 500" }));
    EXPECT_EQ(Best(TPeriod::ThisWeek).Total, 2);

    if (GetParam() == TSqlDialect::Postgres)
        Query("SELECT count(pg_terminate_backend(pid)) FROM pg_stat_activity "
              "WHERE datname = current_database() AND pid <> pg_backend_pid()");
    ASSERT_EQ(other.Add(Table({ { "Dee", 950 } }), { Now, "10.0.0.9" }), TStoreOutcome::Stored);
    ASSERT_TRUE(other.ApplyAll() || other.ApplyAll())
        << "the first round may meet a pooled connection that was cut";
    EXPECT_TRUE(shows({ "1 Dee 950", "2 Cid 900", "3 Ann 500" })) << "after the connections were cut";
}

INSTANTIATE_TEST_SUITE_P(Databases, StoreTest, ::testing::Values(TSqlDialect::Sqlite, TSqlDialect::Postgres),
    [](const auto& info) { return DialectName(info.param); });

// Server threads (or two server processes) that open a new database file at
// the same moment all get a working connection: only one of them switches
// the file to WAL, and SQLite refuses the others at once rather than letting
// them wait. Sixteen connections at once, on a hundred new files.
TEST(SqliteConnectionTest, ConnectionsOpeningANewFileAtOnceAllGetIt)
{
    const std::filesystem::path folder
        = std::filesystem::temp_directory_path() / ("brikavo-sqlite-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    ASSERT_TRUE(std::filesystem::create_directories(folder));
    constexpr int Connections = 16;
    std::vector<std::string> errors;
    std::mutex lock;
    for (int round = 0; round < 100 && errors.empty(); ++round) {
        const std::string path = (folder / ("site" + std::to_string(round) + ".db")).string();
        std::barrier start(Connections);
        std::vector<std::thread> threads;
        for (int t = 0; t < Connections; ++t)
            threads.emplace_back([&] {
                start.arrive_and_wait();
                try {
                    TSqliteConnection connection(path);
                    if (connection.Run("PRAGMA journal_mode")[0][0] != "wal")
                        throw TSqlError("not in WAL mode");
                } catch (const TSqlError& error) {
                    const std::lock_guard guard(lock);
                    errors.push_back(error.what());
                }
            });
        for (std::thread& thread : threads)
            thread.join();
    }
    std::filesystem::remove_all(folder);
    EXPECT_TRUE(errors.empty()) << errors.size() << " failed, the first: " << errors.front();
}

// A connection that fails every statement that starts with `Failing`, with
// the fault given, and counts them.
class TFailingConnection final : public ISqlConnection {
public:
    TFailingConnection(std::unique_ptr<ISqlConnection> real, TSqlFault fault, std::atomic<int>& tries)
        : Real(std::move(real))
        , Fault(fault)
        , Tries(tries)
    {
    }
    TSqlDialect Dialect() const override { return Real->Dialect(); }
    std::vector<TSqlRow> Run(std::string_view sql, const std::vector<TSqlValue>& parameters) override
    {
        if (sql.starts_with("INSERT INTO uploads")) {
            ++Tries;
            throw TSqlError("the statement failed", Fault);
        }
        return Real->Run(sql, parameters);
    }
    void RunScript(std::string_view sql) override { Real->RunScript(sql); }
    bool Healthy() const override { return Real->Healthy(); }

private:
    std::unique_ptr<ISqlConnection> Real;
    TSqlFault Fault;
    std::atomic<int>& Tries;
};

// A connection on which each write of an upload's entries waits for the
// test's leave, and which notes in one log, in order, every transaction
// begun ("begin") and every upload written ("upload" and its first name).
class TGatedConnection final : public ISqlConnection {
public:
    struct TGate {
        std::mutex Lock;
        std::condition_variable Changed;
        int Arrived = 0; // writes of entries that reached the gate
        int Allowed = 0; // and how many of them may pass
        std::vector<std::string> Log;

        void WaitForArrivals(int count)
        {
            std::unique_lock lock(Lock);
            Changed.wait(lock, [&] { return Arrived >= count; });
        }
        void Allow()
        {
            std::lock_guard guard(Lock);
            ++Allowed;
            Changed.notify_all();
        }
        std::vector<std::string> Written()
        {
            std::lock_guard guard(Lock);
            return Log;
        }
    };

    TGatedConnection(std::unique_ptr<ISqlConnection> real, TGate& gate)
        : Real(std::move(real))
        , Gate(gate)
    {
    }
    TSqlDialect Dialect() const override { return Real->Dialect(); }
    std::vector<TSqlRow> Run(std::string_view sql, const std::vector<TSqlValue>& parameters) override
    {
        if (sql.starts_with("INSERT INTO entries")) {
            std::unique_lock lock(Gate.Lock);
            const int me = Gate.Arrived++;
            Gate.Changed.notify_all();
            Gate.Changed.wait(lock, [&] { return Gate.Allowed > me; });
            Gate.Log.push_back("upload " + std::get<TSqlBytes>(parameters.at(2)).Bytes);
        } else if (sql.starts_with("BEGIN")) {
            std::lock_guard guard(Gate.Lock);
            Gate.Log.push_back("begin");
        }
        return Real->Run(sql, parameters);
    }
    void RunScript(std::string_view sql) override { Real->RunScript(sql); }
    bool Healthy() const override { return Real->Healthy(); }

private:
    std::unique_ptr<ISqlConnection> Real;
    TGate& Gate;
};

// Polls `condition` until it holds (no time limit of its own: the test's is CTest's).
template <class TCondition> void WaitUntil(TCondition condition)
{
    while (!condition())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// SQLite has one writer: an upload that is waiting when an operator's
// change (or a round of the best tables) wants the writer is written
// before that work, so that it waits for one piece of work at most. The
// order is forced by gates and waits, not by time: an upload is being
// written, a second one waits, the work comes and waits; then the first is
// let go. A store that let the work go first writes it before the second
// upload whenever the work's thread wakes first: ten repetitions.
TEST(StoreWriterTurnTest, AnUploadWaitingForTheWriterGoesBeforeTheNextPieceOfWork)
{
    for (int repetition = 0; repetition < 10; ++repetition) {
        TTestDatabase database(TSqlDialect::Sqlite);
        TGatedConnection::TGate gate;
        const TSqlScoreStore::TOpen real = database.Opener();
        TSqlScoreStore store(
            TSqlDialect::Sqlite, [&] { return std::make_unique<TGatedConnection>(real(), gate); }, 2, false);
        ASSERT_TRUE(store.Open().Ok());
        {
            std::lock_guard guard(gate.Lock);
            gate.Log.clear();
        }
        const auto upload = [&store](const std::string& name) {
            EXPECT_EQ(store.Add(Table({ { name, 1 } }), { Now, "10.0.0.1" }), TStoreOutcome::Stored);
        };
        std::thread first(upload, "First");
        gate.WaitForArrivals(1);
        std::thread second(upload, "Second");
        WaitUntil([&] { return store.WriterQueue().Uploads == 1; });
        std::thread work([&] { store.Modify([](ISqlConnection&) { return false; }); });
        WaitUntil([&] { return store.WriterQueue().Work == 1; });
        gate.Allow();
        gate.WaitForArrivals(2);
        gate.Allow();
        for (std::thread* thread : { &first, &second, &work })
            thread->join();
        const std::vector<std::string> log = gate.Written();
        ASSERT_GE(log.size(), 5u);
        EXPECT_EQ(std::vector<std::string>(log.begin(), log.begin() + 5),
            (std::vector<std::string> { "begin", "upload First", "begin", "upload Second", "begin" }))
            << "repetition " << repetition;
    }
}

// A statement the database refuses is answered at once and as refused; a
// database that is down is tried again on a fresh connection first.
TEST(StoreAvailabilityTest, ARefusedStatementIsNotTriedAgainADatabaseDownIs)
{
    for (const auto& [fault, outcome, tries] : { std::tuple { TSqlFault::Refused, TStoreOutcome::Refused, 1 },
             std::tuple { TSqlFault::Unavailable, TStoreOutcome::Unavailable, 2 } }) {
        TTestDatabase database(TSqlDialect::Sqlite);
        std::atomic<int> tried { 0 };
        TSqlScoreStore store(TSqlDialect::Sqlite,
            [&, fault = fault] { return std::make_unique<TFailingConnection>(database.Connect(), fault, tried); });
        EXPECT_EQ(store.Add(Table({ { "Ann", 10 } }), { Now, "127.0.0.1" }), outcome);
        EXPECT_EQ(tried, tries);
        EXPECT_EQ(store.LastError(), "the statement failed");
    }
}

TEST(StoreAvailabilityTest, ADatabaseThatIsDownGivesUnavailableAndTheStoreRecovers)
{
    TTestDatabase database(TSqlDialect::Sqlite);
    std::atomic<bool> down { true };
    TSqlScoreStore store(TSqlDialect::Sqlite, [&] {
        if (down)
            throw TSqlError("connection refused");
        return database.Connect();
    });
    EXPECT_FALSE(store.Open().Ok());
    EXPECT_EQ(store.Add(Table({ { "Ann", 10 } }), { Now, "127.0.0.1" }), TStoreOutcome::Unavailable);
    EXPECT_FALSE(store.Best({ TPeriod::AllTime, 1, {}, Now }));
    down = false;
    EXPECT_EQ(store.Add(Table({ { "Ann", 10 } }), { Now, "127.0.0.1" }), TStoreOutcome::Stored);
    ASSERT_TRUE(store.Best({ TPeriod::AllTime, 1, {}, Now }));
    EXPECT_EQ(store.Best({ TPeriod::AllTime, 1, {}, Now })->Total, 1);
}

} // namespace
