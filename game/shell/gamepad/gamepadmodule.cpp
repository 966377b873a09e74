// The gamepad module: the pad thread on SDL, loaded by the game when the
// player switches gamepads on.
#include "gamepadthread.h"

#include <utility>

extern "C" __attribute__((visibility("default"))) IGamepadInput* BrikavoCreateGamepadInput(TPadSink sink)
{
    return new TGamepadThread(std::move(sink));
}
