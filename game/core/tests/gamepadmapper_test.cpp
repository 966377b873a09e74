#include "casename.h"
#include "gamepadmapper.h"

#include <gtest/gtest.h>

namespace {

using TEdge = TPadCommand::TEdge;
using TCommands = std::vector<TPadCommand>;

TPadCommand Press(TPadAction action)
{
    return { action, TEdge::Press };
}
TPadCommand Release(TPadAction action)
{
    return { action, TEdge::Release };
}

struct TButtonCase {
    const char* Name;
    TPadButton Button;
    TPadAction Action;
};

class PadButtons : public testing::TestWithParam<TButtonCase> { };

// Every control of the pad must give the command of the key it stands for,
// once per press, with a release when it comes up.
TEST_P(PadButtons, PressAndReleaseGiveTheKeysCommand)
{
    TGamepadMapper mapper;
    EXPECT_EQ(mapper.Button(GetParam().Button, true, 0), TCommands { Press(GetParam().Action) });
    EXPECT_EQ(mapper.Button(GetParam().Button, true, 5), TCommands {}) << "a second report of a held button";
    EXPECT_EQ(mapper.Button(GetParam().Button, false, 10), TCommands { Release(GetParam().Action) });
}

INSTANTIATE_TEST_SUITE_P(Mapping, PadButtons,
    testing::Values(TButtonCase { "DpadLeft", TPadButton::DpadLeft, TPadAction::Left },
        TButtonCase { "DpadRight", TPadButton::DpadRight, TPadAction::Right },
        TButtonCase { "DpadUp", TPadButton::DpadUp, TPadAction::Rotate },
        TButtonCase { "DpadDown", TPadButton::DpadDown, TPadAction::Drop },
        TButtonCase { "South", TPadButton::South, TPadAction::Rotate },
        TButtonCase { "West", TPadButton::West, TPadAction::Rotate },
        TButtonCase { "East", TPadButton::East, TPadAction::Drop },
        TButtonCase { "North", TPadButton::North, TPadAction::Drop },
        TButtonCase { "Start", TPadButton::Start, TPadAction::Pause }),
    TCaseName {});

TEST(GamepadMapper, UnmappedButtonsAndAxesDoNothing)
{
    TGamepadMapper mapper;
    EXPECT_TRUE(mapper.Button(TPadButton::Back, true, 0).empty());
    EXPECT_TRUE(mapper.Button(TPadButton::LeftShoulder, true, 0).empty());
    EXPECT_TRUE(mapper.Axis(TPadAxis::Other, 32767, 0).empty());
    EXPECT_FALSE(mapper.NextRepeatAt());
}

// A held direction repeats like a held key: nothing before the delay, then
// one press per interval, never a burst after a late wake-up; buttons that
// are no direction never repeat.
TEST(GamepadMapper, HeldDirectionRepeatsAfterTheDelayAtTheRate)
{
    TGamepadMapper mapper;
    (void)mapper.Button(TPadButton::DpadLeft, true, 1000);
    EXPECT_EQ(mapper.NextRepeatAt(), 1000 + TGamepadMapper::RepeatDelay);
    EXPECT_TRUE(mapper.Elapse(1000 + TGamepadMapper::RepeatDelay - 1).empty());
    EXPECT_EQ(mapper.Elapse(1250), TCommands { Press(TPadAction::Left) });
    EXPECT_EQ(mapper.NextRepeatAt(), 1290);
    EXPECT_TRUE(mapper.Elapse(1289).empty());
    EXPECT_EQ(mapper.Elapse(1700), TCommands { Press(TPadAction::Left) }) << "one repeat, however late";
    EXPECT_EQ(mapper.NextRepeatAt(), 1740);
    EXPECT_EQ(mapper.Button(TPadButton::DpadLeft, false, 1710), TCommands { Release(TPadAction::Left) });
    EXPECT_FALSE(mapper.NextRepeatAt());
    EXPECT_TRUE(mapper.Elapse(5000).empty());

    (void)mapper.Button(TPadButton::South, true, 6000);
    EXPECT_FALSE(mapper.NextRepeatAt());
}

// As on the keyboard, only the direction pressed last repeats; letting go of
// an older one leaves the newer one repeating.
TEST(GamepadMapper, OnlyTheLastDirectionRepeats)
{
    TGamepadMapper mapper;
    (void)mapper.Button(TPadButton::DpadLeft, true, 0);
    EXPECT_EQ(mapper.Button(TPadButton::DpadDown, true, 100), TCommands { Press(TPadAction::Drop) });
    EXPECT_EQ(mapper.Button(TPadButton::DpadLeft, false, 120), TCommands { Release(TPadAction::Left) });
    EXPECT_EQ(mapper.NextRepeatAt(), 350);
    EXPECT_EQ(mapper.Elapse(350), TCommands { Press(TPadAction::Drop) });
}

// The stick: pushed past PushAt it presses, it stays pressed down to
// ReleaseAt, a flick from one side to the other releases before it presses,
// and the stick and the d-pad holding one direction make one press.
TEST(GamepadMapper, StickPressesWithHysteresisAndSharesDirectionsWithTheDpad)
{
    TGamepadMapper mapper;
    EXPECT_TRUE(mapper.Axis(TPadAxis::LeftX, TGamepadMapper::PushAt, 0).empty());
    EXPECT_EQ(
        mapper.Axis(TPadAxis::LeftX, TGamepadMapper::PushAt + 1, 0), TCommands { Press(TPadAction::Right) });
    EXPECT_TRUE(mapper.Axis(TPadAxis::LeftX, TGamepadMapper::ReleaseAt + 1, 10).empty());
    EXPECT_EQ(mapper.Axis(TPadAxis::LeftX, -32768, 20),
        (TCommands { Release(TPadAction::Right), Press(TPadAction::Left) }));
    EXPECT_TRUE(mapper.Button(TPadButton::DpadLeft, true, 30).empty());
    EXPECT_TRUE(mapper.Axis(TPadAxis::LeftX, 0, 40).empty()) << "the d-pad still holds left";
    EXPECT_EQ(mapper.Button(TPadButton::DpadLeft, false, 50), TCommands { Release(TPadAction::Left) });

    EXPECT_EQ(mapper.Axis(TPadAxis::LeftY, 32767, 60), TCommands { Press(TPadAction::Drop) })
        << "down is positive";
    EXPECT_EQ(mapper.Axis(TPadAxis::LeftY, -32767, 70),
        (TCommands { Release(TPadAction::Drop), Press(TPadAction::Rotate) }));
}

TEST(GamepadMapper, ReleaseAllLetsGoOfEverythingHeld)
{
    TGamepadMapper mapper;
    (void)mapper.Button(TPadButton::DpadRight, true, 0);
    (void)mapper.Axis(TPadAxis::LeftX, 30000, 0);
    (void)mapper.Button(TPadButton::East, true, 0);
    EXPECT_EQ(mapper.ReleaseAll(), (TCommands { Release(TPadAction::Right), Release(TPadAction::Drop) }));
    EXPECT_FALSE(mapper.NextRepeatAt());
    EXPECT_TRUE(mapper.ReleaseAll().empty());
    EXPECT_EQ(mapper.Button(TPadButton::DpadRight, true, 10), TCommands { Press(TPadAction::Right) });
}

} // namespace
