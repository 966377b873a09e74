/*
 * Limits how often an address may act, with a token bucket per address that is refilled by elapsed
 * time on each call and swept about once a minute.
 */
#include "ratelimit.h"

#include <algorithm>
#include <cmath>

TRateLimiter::TRateLimiter(int perMinute)
    : PerMinute(std::max(perMinute, 0))
{
}

bool TRateLimiter::Allow(const std::string& address, std::int64_t nowMilliseconds)
{
    if (PerMinute == 0)
        return true;
    std::lock_guard guard(Lock);
    if (nowMilliseconds - LastSweep > 60000)
        Forget(nowMilliseconds);
    auto [place, added] = Buckets.try_emplace(address, TBucket { static_cast<double>(PerMinute), nowMilliseconds });
    TBucket& bucket = place->second;
    // With PerMinute 6, 5000 ms give 5000 * 6 / 60000 = 0.5 token; a clock that steps back adds
    // nothing.
    const double refill = static_cast<double>(nowMilliseconds - bucket.At) * PerMinute / 60000.0;
    bucket.Tokens = std::min(static_cast<double>(PerMinute), bucket.Tokens + std::max(refill, 0.0));
    bucket.At = nowMilliseconds;
    if (bucket.Tokens < 1.0)
        return false;
    bucket.Tokens -= 1.0;
    return true;
}

int TRateLimiter::RetryAfterSeconds() const
{
    return std::max(1, static_cast<int>(std::ceil(60.0 / std::max(PerMinute, 1))));
}

void TRateLimiter::Forget(std::int64_t nowMilliseconds)
{
    LastSweep = nowMilliseconds;
    // A full bucket equals the one a new address gets, so erasing it changes no answer.
    std::erase_if(Buckets, [&](const auto& item) {
        const TBucket& bucket = item.second;
        return bucket.Tokens + static_cast<double>(nowMilliseconds - bucket.At) * PerMinute / 60000.0 >= PerMinute;
    });
}
