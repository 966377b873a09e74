#pragma once

#include <string>
#include <utility>

// The outcome of an operation that can fail on outside data: success, or a
// message for the player that names the file (and line) to blame.
class [[nodiscard]] TResult {
public:
    static TResult Success() { return TResult(); }
    static TResult Failure(std::string message) { return TResult(std::move(message)); }

    [[nodiscard]] bool Ok() const { return Ok_; }
    [[nodiscard]] const std::string& Message() const { return Message_; }

private:
    TResult() = default;
    explicit TResult(std::string message)
        : Ok_(false)
        , Message_(std::move(message))
    {
    }

    bool Ok_ = true;
    std::string Message_;
};
