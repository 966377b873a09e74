#pragma once

#include "fieldcontrol.h"
#include "polesides.h"
#include "stakkopole.h"

#include <functional>
#include <memory>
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
    void PlayClick() override { Pole.Sounds().PlaySound(skButClick); }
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

// The new-record window as the field asks for a name. The window is made at
// the first record, by the maker the program hands over once the main window
// (and so the field) exists, and then kept, so that it offers the last name
// typed; most runs never make it. Without a maker no name can be asked and
// the record keeps the window's first name.
class TNewRecordName final : public INewRecordDialog {
public:
    using TMaker = std::function<std::unique_ptr<TFormRec>()>;

    TNewRecordName();
    ~TNewRecordName() override;

    [[nodiscard]] std::string AskName(int score) override;
    void SetMaker(TMaker maker) { Maker = std::move(maker); }

private:
    TMaker Maker;
    std::unique_ptr<TFormRec> Form;
};
