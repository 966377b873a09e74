#pragma once

#include <string>
#include <utility>

// The outcome of an operation that can fail for reasons outside the program
// (a file that cannot be read or written, a bad line in it). The message is
// written for the player and names the file, and the line where one is to blame.
class [[nodiscard]] TStatus {
public:
    static TStatus Ok() { return TStatus(); }
    static TStatus Fail(std::string message) { return TStatus(std::move(message)); }

    [[nodiscard]] bool IsOk() const { return Ok_; }
    [[nodiscard]] const std::string& Message() const { return Message_; }

private:
    TStatus() = default;
    explicit TStatus(std::string message)
        : Ok_(false)
        , Message_(std::move(message))
    {
    }

    bool Ok_ = true;
    std::string Message_;
};
