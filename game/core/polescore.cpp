/*
 * Turns cleared rows into points, and points into a shorter fall interval, from which the level is
 * derived. AddScore runs the whole chain: score, interval, level, display, then perhaps a new
 * picture. SetScore only stores, so AddScore(0) has to follow it, as in RestoreGame.
 */
#include "polescore.h"

#include <algorithm>

namespace {
// The whole square root of a non-negative value.
int WholeSqrt(int value)
{
    int root = 0;
    while ((root + 1) * (root + 1) <= value)
        ++root;
    return root;
}
} // namespace

TPoleScore::TPoleScore(
    TThreadedTimer& fallTimer, IPoleOwner& owner, const TPoleSettings& settings, IPictureStage& pictures)
    : FallTimer(fallTimer)
    , Owner(owner)
    , Settings(settings)
    , Pictures(pictures)
{
}

void TPoleScore::Configure(int rowScore, std::uint16_t startInterval)
{
    RowScore_ = rowScore;
    StartInterval_ = startInterval;
    BaseInterval_ = startInterval;
}

void TPoleScore::Reset()
{
    PictureStage_ = 1;
    SetInterval(StartInterval_);
    Score_ = 0;
    AddScore(0);
}

void TPoleScore::AddScore(int rows)
{
    // With a RowScore_ of 10, three rows give 10 + 12 + 14 = 36.
    for (int i = 0; i < rows; ++i)
        Score_ += RowScore_ + 2 * i;
    // Base 400 and score 300 give 400 - 10 * 10 = 300; a candidate that is not shorter is ignored.
    const int candidate = static_cast<int>(BaseInterval_) - 10 * WholeSqrt(Score_ / 3);
    if (candidate < static_cast<int>(FallTimer.Interval()))
        SetInterval(static_cast<std::uint16_t>(std::max(candidate, 1)));
    UpdateLevel();
    Owner.ShowScore(Score_, Level_);
    // Passing several hundreds at once changes the picture once.
    if (!Settings.Current().StopPictureRotation && Score_ / 100 + 1 > PictureStage_) {
        PictureStage_ = Score_ / 100 + 1;
        Pictures.ChangePicture();
    }
}

void TPoleScore::SetInterval(std::uint16_t interval)
{
    FallTimer.SetInterval(interval == 0 ? 1 : interval);
    UpdateLevel();
}

void TPoleScore::UpdateLevel()
{
    const int level = 8 - FallTimer.Interval() / 50;
    if (level == Level_)
        return;
    Level_ = level;
    Owner.ShowScore(Score_, Level_);
}

void TPoleScore::SetLevel(int level)
{
    level = std::clamp(level, 0, 8);
    // Level 3 gives 250, which UpdateLevel turns back into 8 - 5 = 3; level 8 gives 0, which
    // SetInterval raises to 1.
    StartInterval_ = static_cast<std::uint16_t>(400 - 50 * level);
    SetInterval(StartInterval_);
    AddScore(0);
}

void TPoleScore::SetScore(int score)
{
    Score_ = std::max(score, 0);
}
