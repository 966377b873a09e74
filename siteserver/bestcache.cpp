/*
 * Keeps pages and summaries in two maps that belong to one generation, under one lock. A thread
 * that gets nothing from PageOrClaim reads the page itself and must then call KeepPage or GiveUp,
 * or threads waiting for that page sleep on.
 */
#include "bestcache.h"

#include "names.h"

TBestCache::TPageKey TBestCache::PageKey(const TBestQuery& query)
{
    // The week stands in for the exact time, so queries within one week share an entry and a new
    // week misses.
    return { static_cast<int>(query.Period), WeekNumber(query.Now), query.Page,
        FoldedName(ShownName(query.Search)) };
}

TBestCache::TPeriodKey TBestCache::PeriodKey(const TBestQuery& query)
{
    return { static_cast<int>(query.Period), WeekNumber(query.Now) };
}

bool TBestCache::Reach(std::int64_t generation)
{
    // The caller holds Lock. With 7 kept, 6 is refused and changes nothing, while 8 empties both
    // maps.
    if (generation < Generation)
        return false;
    if (generation > Generation) {
        Generation = generation;
        Pages.clear();
        Summaries.clear();
    }
    return true;
}

template <class TKey, class TValue>
std::optional<TValue> TBestCache::Find(
    std::int64_t generation, const std::map<TKey, TValue>& kept, const TKey& key)
{
    std::lock_guard guard(Lock);
    if (!Reach(generation))
        return std::nullopt;
    const auto found = kept.find(key);
    return found == kept.end() ? std::nullopt : std::optional(found->second);
}

template <class TKey, class TValue>
void TBestCache::Keep(std::int64_t generation, std::map<TKey, TValue>& kept, TKey key, const TValue& value)
{
    std::lock_guard guard(Lock);
    // A full map takes nothing new until a newer generation clears it; emplace leaves an existing
    // entry as it was.
    if (Reach(generation) && kept.size() < MostPages)
        kept.emplace(std::move(key), value);
}

std::optional<TBestPage> TBestCache::Page(std::int64_t generation, const TBestQuery& query)
{
    return Find(generation, Pages, PageKey(query));
}

std::optional<TBestPage> TBestCache::PageOrClaim(std::int64_t generation, const TBestQuery& query)
{
    // With the generation in the claim, a reader at a newer one does not wait for an older read.
    std::pair<std::int64_t, TPageKey> claim { generation, PageKey(query) };
    std::unique_lock lock(Lock);
    for (;;) {
        if (!Reach(generation))
            return std::nullopt; // older than what is kept: read, never kept
        if (const auto found = Pages.find(claim.second); found != Pages.end())
            return found->second;
        if (Claimed.insert(claim).second)
            return std::nullopt;
        // Waiting releases the lock, so generation, page and claim are all checked again on
        // waking.
        ClaimEnded.wait(lock);
    }
}

void TBestCache::KeepPage(std::int64_t generation, const TBestQuery& query, const TBestPage& page)
{
    Keep(generation, Pages, PageKey(query), page);
    // Comes after Keep, so that woken threads find the page; if it was not kept, one of them
    // claims it.
    GiveUp(generation, query);
}

void TBestCache::GiveUp(std::int64_t generation, const TBestQuery& query)
{
    {
        std::lock_guard guard(Lock);
        // A reader with an older generation held no claim, so there is nobody to wake.
        if (Claimed.erase({ generation, PageKey(query) }) == 0)
            return;
    }
    ClaimEnded.notify_all();
}

std::optional<TBestSummary> TBestCache::Summary(std::int64_t generation, const TBestQuery& query)
{
    return Find(generation, Summaries, PeriodKey(query));
}

void TBestCache::KeepSummary(std::int64_t generation, const TBestQuery& query, const TBestSummary& summary)
{
    Keep(generation, Summaries, PeriodKey(query), summary);
}
