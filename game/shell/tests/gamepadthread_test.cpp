// The pad thread with SDL's virtual joystick: the same path as a real pad
// from SDL's events on, without a device file (so the thread reads it by
// polling while it is attached).
#include "gamepadthread.h"

#include <SDL2/SDL.h>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace {

using TKind = TPadNotice::TKind;
using TEdge = TPadCommand::TEdge;

class GamepadThreadTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(Pads.Start(), ""); }
    void TearDown() override
    {
        if (Stick != nullptr)
            SDL_JoystickClose(Stick);
        Pads.Stop();
    }

    void Record(const TPadNotice& notice)
    {
        std::lock_guard lock(Lock);
        Notices.push_back(notice);
        Changed.notify_all();
    }

    // Waits (bounded, for a hung thread) until a notice matches; true when one did.
    template <typename P> bool WaitFor(P matches)
    {
        std::unique_lock lock(Lock);
        return Changed.wait_for(lock, std::chrono::seconds(60), [&] {
            for (; Seen < Notices.size(); ++Seen)
                if (matches(Notices[Seen])) {
                    ++Seen;
                    return true;
                }
            return false;
        });
    }
    bool WaitForCommand(TPadAction action, TEdge edge)
    {
        return WaitFor([&](const TPadNotice& n) {
            return n.Kind == TKind::Command && n.Command.Action == action && n.Command.Edge == edge;
        });
    }

    void Attach()
    {
        Index = SDL_JoystickAttachVirtual(
            SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
        ASSERT_GE(Index, 0) << SDL_GetError();
        ASSERT_TRUE(WaitFor([](const TPadNotice& n) { return n.Kind == TKind::Attached; }));
        Stick = SDL_JoystickOpen(Index);
        ASSERT_NE(Stick, nullptr) << SDL_GetError();
    }

    std::mutex Lock;
    std::condition_variable Changed;
    std::vector<TPadNotice> Notices;
    std::size_t Seen = 0;
    TGamepadThread Pads { [this](const TPadNotice& notice) { Record(notice); } };
    int Index = -1;
    SDL_Joystick* Stick = nullptr;
};

// Attaching must wake the sleeping thread (nothing else would), and the
// pad's controls must come through as commands, a held direction repeating.
TEST_F(GamepadThreadTest, VirtualPadIsAttachedReadAndDetached)
{
    Attach();
    SDL_JoystickSetVirtualButton(Stick, SDL_CONTROLLER_BUTTON_A, 1);
    EXPECT_TRUE(WaitForCommand(TPadAction::Rotate, TEdge::Press));
    SDL_JoystickSetVirtualButton(Stick, SDL_CONTROLLER_BUTTON_A, 0);
    EXPECT_TRUE(WaitForCommand(TPadAction::Rotate, TEdge::Release));

    SDL_JoystickSetVirtualAxis(Stick, SDL_CONTROLLER_AXIS_LEFTX, -32000);
    EXPECT_TRUE(WaitForCommand(TPadAction::Left, TEdge::Press));
    EXPECT_TRUE(WaitForCommand(TPadAction::Left, TEdge::Press)) << "the held stick repeats";
    SDL_JoystickSetVirtualAxis(Stick, SDL_CONTROLLER_AXIS_LEFTX, 0);
    EXPECT_TRUE(WaitForCommand(TPadAction::Left, TEdge::Release));

    SDL_JoystickSetVirtualButton(Stick, SDL_CONTROLLER_BUTTON_B, 1);
    EXPECT_TRUE(WaitForCommand(TPadAction::Drop, TEdge::Press));
    SDL_JoystickClose(Stick);
    Stick = nullptr;
    ASSERT_EQ(SDL_JoystickDetachVirtual(Index), 0) << SDL_GetError();
    EXPECT_TRUE(WaitForCommand(TPadAction::Drop, TEdge::Release)) << "a pad that goes lets go of its buttons";
    EXPECT_TRUE(WaitFor([](const TPadNotice& n) { return n.Kind == TKind::Detached; }));
}

TEST_F(GamepadThreadTest, StopsAndStartsAgain)
{
    Pads.Stop();
    EXPECT_FALSE(Pads.Running());
    ASSERT_EQ(Pads.Start(), "");
    Attach();
    std::lock_guard lock(Lock);
    EXPECT_EQ(Notices.back().Name, "Virtual Controller");
}

} // namespace
