#pragma once

#include "fieldcontrol.h"
#include "picturesets.h"
#include "polesides.h"
#include "stakkopole.h"

#include <functional>
#include <string>

class IDialogs;
class QWidget;
class TFormRec;

// The main window's controls reach the field through this: the commands,
// the click sound and the settings the context menu changes. A command that
// fails shows its message in the error box and the game goes on.
class TPoleControl final : public IFieldControl {
public:
    TPoleControl(TStakkoPole& pole, IDialogs& dialogs, QWidget* window);

    [[nodiscard]] TPlayState State() const override;
    void StartStop() override;
    void TogglePause() override { Pole.TogglePause(); }
    void ToggleBestScores() override { Pole.ToggleBestScores(); }
    void MoveLeft() override { Pole.MoveLeft(); }
    void Rotate() override { Pole.Rotate(); }
    void MoveRight() override { Pole.MoveRight(); }
    bool Tick() override { return Pole.Tick(); }
    bool SoftDrop() override { return Pole.SoftDrop(); }
    void PlayClick() override { Pole.PlaySound(skButClick); }
    [[nodiscard]] TControlSettings Controls() const override;
    void SetRotDirLeft(bool on) override;
    void SetStepByStepDown(bool on) override;
    void SetStopPictureRotation(bool on) override;
    void SetBottomUpFalling(bool on) override;

private:
    void Report(const TResult& result);

    TStakkoPole& Pole;
    IDialogs& Dialogs;
    QWidget* Window;
};

// The new-record window as the field asks for a name. The window is created
// after the main window (and so after the field); until then no name can be
// asked and the record keeps the window's first name.
class TNewRecordName final : public INewRecordDialog {
public:
    [[nodiscard]] std::string AskName(int score) override;
    TFormRec* Form = nullptr;
};
