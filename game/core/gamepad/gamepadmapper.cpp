/*
 * Turns pad events into presses and releases of the game's actions. Button and Axis pass
 * directions to SetDirection, which merges d-pad and stick and runs the single repeat timer; the
 * other buttons bypass it and do not repeat. Elapse must be given times from the same clock as
 * Button and Axis, because the repeat is scheduled from theirs.
 */
#include "gamepadmapper.h"

#include <cstdlib>

namespace {

using TEdge = TPadCommand::TEdge;

// Indexed by TDirection, so the order must stay up, down, left, right.
constexpr std::array<TPadAction, 4> DirectionActions { TPadAction::Rotate, TPadAction::Drop, TPadAction::Left,
    TPadAction::Right };

std::optional<TPadAction> ButtonAction(TPadButton button)
{
    switch (button) {
    case TPadButton::South:
    case TPadButton::West:
        return TPadAction::Rotate;
    case TPadButton::East:
    case TPadButton::North:
        return TPadAction::Drop;
    case TPadButton::Start:
        return TPadAction::Pause;
    default:
        return std::nullopt;
    }
}

} // namespace

std::vector<TPadCommand> TGamepadMapper::Button(TPadButton button, bool down, std::int64_t now)
{
    std::vector<TPadCommand> out;
    switch (button) {
    case TPadButton::DpadUp:
        SetDirection(Up, false, down, now, out);
        return out;
    case TPadButton::DpadDown:
        SetDirection(Down, false, down, now, out);
        return out;
    case TPadButton::DpadLeft:
        SetDirection(LeftDir, false, down, now, out);
        return out;
    case TPadButton::DpadRight:
        SetDirection(RightDir, false, down, now, out);
        return out;
    default:
        break;
    }
    const auto action = ButtonAction(button);
    bool& wasDown = ButtonDown[static_cast<std::size_t>(button)];
    // Only a change is reported, so a repeated "down" adds nothing. Unlike directions, buttons
    // sharing an action are not merged: South and West held together give two presses of Rotate.
    if (action && wasDown != down)
        out.push_back({ *action, down ? TEdge::Press : TEdge::Release });
    wasDown = down;
    return out;
}

std::vector<TPadCommand> TGamepadMapper::Axis(TPadAxis axis, int value, std::int64_t now)
{
    std::vector<TPadCommand> out;
    if (axis == TPadAxis::LeftX)
        SetStick(LeftDir, RightDir, value, now, out);
    else if (axis == TPadAxis::LeftY) // the game-controller layer counts downwards as positive
        SetStick(Up, Down, value, now, out);
    return out;
}

void TGamepadMapper::SetStick(
    TDirection negative, TDirection positive, int value, std::int64_t now, std::vector<TPadCommand>& out)
{
    const auto held = [&](TDirection direction, bool pushedThisWay) {
        // The old state picks the threshold: at 12000 a held side stays held, but one not held
        // does not start. A push the other way counts as distance 0 and lets go.
        const bool was = Held[direction].Stick;
        const int distance = pushedThisWay ? std::abs(value) : 0;
        return was ? distance > ReleaseAt : distance > PushAt;
    };
    // Let go of one side before pushing the other, so a flick across the
    // middle releases first.
    const bool negativeHeld = held(negative, value < 0);
    const bool positiveHeld = held(positive, value > 0);
    if (negativeHeld) {
        SetDirection(positive, true, positiveHeld, now, out);
        SetDirection(negative, true, negativeHeld, now, out);
    } else {
        SetDirection(negative, true, negativeHeld, now, out);
        SetDirection(positive, true, positiveHeld, now, out);
    }
}

void TGamepadMapper::SetDirection(
    TDirection direction, bool stick, bool held, std::int64_t now, std::vector<TPadCommand>& out)
{
    THeld& state = Held[direction];
    // Only the combined state matters: letting go of the d-pad while the stick still holds the
    // direction sends no release.
    const bool before = state.Any();
    (stick ? state.Stick : state.Dpad) = held;
    const bool after = state.Any();
    if (before == after)
        return;
    const TPadAction action = DirectionActions[direction];
    if (after) {
        out.push_back({ action, TEdge::Press });
        Repeating = direction;
        RepeatAt = now + RepeatDelay;
        return;
    }
    out.push_back({ action, TEdge::Release });
    // Ending the repeating direction stops repeating altogether; one held from earlier does not
    // take over. Releasing any other direction leaves the timer alone.
    if (Repeating == direction) {
        Repeating.reset();
        RepeatAt.reset();
    }
}

// With a repeat due at 250, a call at 260 sets the next to 290; a call at 400 finds 290 already
// past and sets 440.
std::vector<TPadCommand> TGamepadMapper::Elapse(std::int64_t now)
{
    if (!Repeating || !RepeatAt || now < *RepeatAt)
        return {};
    // One repeat per call, however late the call: a held key does not
    // make up for lost time either.
    RepeatAt = *RepeatAt + RepeatInterval > now ? *RepeatAt + RepeatInterval : now + RepeatInterval;
    return { { DirectionActions[*Repeating], TEdge::Press } };
}

std::vector<TPadCommand> TGamepadMapper::ReleaseAll()
{
    std::vector<TPadCommand> out;
    for (int d = 0; d < DirectionCount; ++d) {
        const auto direction = static_cast<TDirection>(d);
        // The time 0 is not used, since only a press reads it. A direction held by both sources
        // gives one release, when the second is cleared.
        SetDirection(direction, false, false, 0, out);
        SetDirection(direction, true, false, 0, out);
    }
    for (std::size_t b = 0; b < ButtonDown.size(); ++b) {
        if (ButtonDown[b])
            if (const auto action = ButtonAction(static_cast<TPadButton>(b)))
                out.push_back({ *action, TEdge::Release });
        ButtonDown[b] = false;
    }
    return out;
}
