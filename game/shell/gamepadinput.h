#pragma once

#include "gamepadmapper.h"

#include <cstdint>
#include <functional>
#include <string>

// What the pad thread reports: a command, or a pad that came or went.
struct TPadNotice {
    enum class TKind : std::uint8_t { Command, Attached, Detached };
    TKind Kind = TKind::Command;
    TPadCommand Command;
    std::string Name; // of the pad that came or went
};

// Runs on the pad thread and must not block for long.
using TPadSink = std::function<void(const TPadNotice&)>;

// What the gamepad module offers: the pads, read on a thread of their own
// that reports to a sink. The module (libbrikavo_gamepad.so, built on SDL) is
// loaded only when the player switches gamepads on, so that SDL and the
// libraries it pulls in (sound servers, Wayland, DRM, codecs) cost a game
// without gamepads nothing.
class IGamepadInput {
public:
    // Stops the thread and shuts the pads' library down.
    virtual ~IGamepadInput() = default;
    // Starts the thread and waits until it is ready; pads already plugged in
    // are reported as attached. Empty when it runs, else what failed, in
    // words for the player.
    [[nodiscard]] virtual std::string Start() = 0;
};

// The module's one entry point: new pads (not started) that report to sink.
// Only one may exist at a time.
using TCreateGamepadInput = IGamepadInput* (*)(TPadSink sink);
inline constexpr const char* CreateGamepadInputSymbol = "BrikavoCreateGamepadInput";
inline constexpr const char* GamepadModuleFileName = "libbrikavo_gamepad.so";
