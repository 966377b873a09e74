#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

// Uploads per sender address: a bucket of `perMinute` tokens per address,
// refilled evenly over a minute; an upload takes one token. Addresses whose
// bucket is full again are forgotten, so the table stays small. Thread-safe.
class TRateLimiter {
public:
    // 0: no limit.
    explicit TRateLimiter(int perMinute);

    // True when the address may upload now (and takes its token);
    // `nowMilliseconds` is any monotonic clock.
    bool Allow(const std::string& address, std::int64_t nowMilliseconds);
    // Seconds until the address has a token again (at least 1).
    [[nodiscard]] int RetryAfterSeconds() const;
    [[nodiscard]] bool Enabled() const { return PerMinute > 0; }

private:
    struct TBucket {
        double Tokens = 0;
        std::int64_t At = 0;
    };
    void Forget(std::int64_t nowMilliseconds);

    int PerMinute;
    std::mutex Lock;
    std::unordered_map<std::string, TBucket> Buckets;
    std::int64_t LastSweep = 0;
};
