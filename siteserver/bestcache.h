#pragma once

#include "scorestore.h"

#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <tuple>

// Pages of best scores, and the summaries of the periods, as they were read
// at one generation of the best tables (a number every change of them
// raises, in whichever process). Everything read at an older generation is
// forgotten the moment a newer one is seen, so a page is never older than
// the generation its reader saw. Shared by the threads of a store.
class TBestCache {
public:
    // The pages and summaries kept for one generation at most; more are not kept.
    static constexpr std::size_t MostPages = 512;

    [[nodiscard]] std::optional<TBestPage> Page(std::int64_t generation, const TBestQuery& query);
    // The kept page; or nothing, and the page is this thread's to read (the
    // caller then keeps it or gives it up). While another thread reads the
    // same page, this one waits for it rather than reading it too.
    [[nodiscard]] std::optional<TBestPage> PageOrClaim(std::int64_t generation, const TBestQuery& query);
    // Keeps a page; a claim on it ends.
    void KeepPage(std::int64_t generation, const TBestQuery& query, const TBestPage& page);
    // Ends a claim without a page (the database did not answer); another thread may read it.
    void GiveUp(std::int64_t generation, const TBestQuery& query);
    [[nodiscard]] std::optional<TBestSummary> Summary(std::int64_t generation, const TBestQuery& query);
    void KeepSummary(std::int64_t generation, const TBestQuery& query, const TBestSummary& summary);

private:
    // Period, week, page and the search as the store compares it.
    using TPageKey = std::tuple<int, std::int64_t, int, std::string>;
    using TPeriodKey = std::pair<int, std::int64_t>;
    static TPageKey PageKey(const TBestQuery& query);
    static TPeriodKey PeriodKey(const TBestQuery& query);
    // Forgets everything when `generation` is newer; false when it is older.
    bool Reach(std::int64_t generation);
    template <class TKey, class TValue>
    std::optional<TValue> Find(std::int64_t generation, const std::map<TKey, TValue>& kept, const TKey& key);
    template <class TKey, class TValue>
    void Keep(std::int64_t generation, std::map<TKey, TValue>& kept, TKey key, const TValue& value);

    std::mutex Lock;
    std::condition_variable ClaimEnded;
    std::set<std::pair<std::int64_t, TPageKey>> Claimed;
    std::int64_t Generation = -1;
    std::map<TPageKey, TBestPage> Pages;
    std::map<TPeriodKey, TBestSummary> Summaries;
};
