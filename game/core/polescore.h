#pragma once

#include <cstdint>

#include "polesettings.h"
#include "polesides.h"
#include "threadedtimer.h"

// Shows another picture of the set behind the field, as the score passes a
// further hundred points. The field implements it: the picture goes on its
// drawing object.
class IPictureStage {
public:
    virtual ~IPictureStage() = default;
    virtual void ChangePicture() = 0;
};

// The score of the game in progress, the fall speed it sets and the level
// shown: points for removed rows, the speed-up they earn, the start speed a
// level gives. Intervals are in ms; the level is 8 - interval / 50. The fall
// timer's interval is the speed in use.
class TPoleScore {
public:
    // All must outlive the score; the settings say whether the pictures
    // follow the score.
    TPoleScore(
        TThreadedTimer& fallTimer, IPoleOwner& owner, const TPoleSettings& settings, IPictureStage& pictures);

    // The row score and the interval a game starts with, which is also the
    // base the speed-ups count from.
    void Configure(int rowScore, std::uint16_t startInterval);
    // The start of a game: no points, the start speed, the first picture
    // stage, the labels written.
    void Reset();

    // Adds the points of `rows` rows removed at once; AddScore(0) brings the
    // speed, level, labels and picture in line with the score.
    void AddScore(int rows);
    // The fall timer's interval (0 counts as 1); the level follows.
    void SetInterval(std::uint16_t interval);
    // L = 0..8 (8 is the 1 ms floor); values outside are clamped.
    void SetLevel(int level);
    [[nodiscard]] int GetStartLevel() const { return 8 - StartInterval_ / 50; }
    // The score alone (below 0 counts as 0), for putting a game into a given
    // state; AddScore(0) brings the rest in line with it.
    void SetScore(int score);

    [[nodiscard]] int Score() const { return Score_; }
    [[nodiscard]] int Level() const { return Level_; }
    [[nodiscard]] int RowScore() const { return RowScore_; }
    [[nodiscard]] std::uint16_t StartInterval() const { return StartInterval_; }
    [[nodiscard]] std::uint16_t BaseInterval() const { return BaseInterval_; }
    // 1 + the hundreds of points the picture has followed.
    [[nodiscard]] int PictureStage() const { return PictureStage_; }

private:
    TThreadedTimer& FallTimer;
    IPoleOwner& Owner;
    const TPoleSettings& Settings;
    IPictureStage& Pictures;
    int Score_ = 0;
    int Level_ = 0;
    int RowScore_ = 0;
    std::uint16_t StartInterval_ = 0;
    std::uint16_t BaseInterval_ = 0;
    int PictureStage_ = 1;

    void UpdateLevel();
};
