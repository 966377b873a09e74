#pragma once

#include <cstdint>

// The field's states as the window sees them; the numbers are the field's own.
enum class TPlayState : std::uint8_t { Playing = 0, Stopped = 1, Paused = 2, BestScores = 3 };

// The settings that shape the controls, as the field keeps them.
struct TControlSettings {
    bool RotDirLeft = true;
    bool StepByStepDown = false;
    bool StopPictureRotation = false;
    bool BottomUpFalling = false;
};

// What the main window's controls ask of the playing field. The game passes
// the field itself (through a thin adapter); tests pass a fake that records.
class IFieldControl {
public:
    virtual ~IFieldControl() = default;
    [[nodiscard]] virtual TPlayState State() const = 0;
    virtual void StartStop() = 0;
    virtual void TogglePause() = 0;
    virtual void ToggleBestScores() = 0;
    virtual void MoveLeft() = 0;
    virtual void Rotate() = 0;
    virtual void MoveRight() = 0;
    // One fall step; true when the figure moved.
    virtual bool Tick() = 0;
    // One row on without landing; true when the figure moved.
    virtual bool SoftDrop() = 0;
    virtual void PlayClick() = 0;

    [[nodiscard]] virtual TControlSettings Controls() const = 0;
    // Each setter writes the settings file at once.
    virtual void SetRotDirLeft(bool on) = 0;
    virtual void SetStepByStepDown(bool on) = 0;
    virtual void SetStopPictureRotation(bool on) = 0;
    virtual void SetBottomUpFalling(bool on) = 0;
};
