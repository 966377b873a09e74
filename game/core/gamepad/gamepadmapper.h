#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

// What a gamepad asks of the game: the same commands as the keys.
enum class TPadAction : std::uint8_t { Left, Right, Rotate, Drop, Pause };

// Press is a key going down (or repeating), Release a key coming up: the
// release matters to the step-by-step drop, which ends at any release.
struct TPadCommand {
    enum class TEdge : std::uint8_t { Press, Release };
    TPadAction Action = TPadAction::Left;
    TEdge Edge = TEdge::Press;
    bool operator==(const TPadCommand&) const = default;
};

// The controls of a pad, named by their place (south is the bottom face
// button, "A" on most pads), as the game-controller layer reports them.
enum class TPadButton : std::uint8_t {
    South,
    East,
    West,
    North,
    Back,
    Start,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    Other
};
enum class TPadAxis : std::uint8_t { LeftX, LeftY, Other };

// Turns one pad's buttons and left stick into commands, and repeats held
// directions the way a held key repeats: after RepeatDelay, then every
// RepeatInterval, only the direction pressed last. Times are milliseconds of
// any clock that only runs forwards; the caller asks Elapse at NextRepeatAt.
//   d-pad and left stick: left and right move, down drops, up rotates;
//   south and west buttons rotate, east and north drop, start pauses.
class TGamepadMapper {
public:
    static constexpr std::int64_t RepeatDelay = 250; // ms
    static constexpr std::int64_t RepeatInterval = 40; // ms, 25 a second
    // The stick counts as pushed beyond PushAt and as let go inside ReleaseAt
    // (of 32767), so that a stick resting near the edge does not chatter.
    static constexpr int PushAt = 16000;
    static constexpr int ReleaseAt = 11000;

    [[nodiscard]] std::vector<TPadCommand> Button(TPadButton button, bool down, std::int64_t now);
    [[nodiscard]] std::vector<TPadCommand> Axis(TPadAxis axis, int value, std::int64_t now);
    // The repeat due by now, if any.
    [[nodiscard]] std::vector<TPadCommand> Elapse(std::int64_t now);
    [[nodiscard]] std::optional<std::int64_t> NextRepeatAt() const { return RepeatAt; }
    // The pad went away: everything held is let go.
    [[nodiscard]] std::vector<TPadCommand> ReleaseAll();

private:
    enum TDirection : std::uint8_t { Up, Down, LeftDir, RightDir, DirectionCount };
    // A direction is held by the d-pad, the stick, or both.
    struct THeld {
        bool Dpad = false;
        bool Stick = false;
        [[nodiscard]] bool Any() const { return Dpad || Stick; }
    };
    void SetDirection(
        TDirection direction, bool stick, bool held, std::int64_t now, std::vector<TPadCommand>& out);
    void SetStick(
        TDirection negative, TDirection positive, int value, std::int64_t now, std::vector<TPadCommand>& out);

    std::array<THeld, DirectionCount> Held {};
    std::array<bool, static_cast<std::size_t>(TPadButton::Other) + 1> ButtonDown {};
    std::optional<TDirection> Repeating;
    std::optional<std::int64_t> RepeatAt;
};
