#include "mainsides.h"

#include "gamedialogs.h"
#include "messagetexts.h"
#include "recf.h"

#include <QString>

TResult TPoleSettingsStore::WriteAndReread()
{
    TResult written = Pole.WriteSettings();
    if (!written.Ok())
        return written;
    return Pole.ReadSettings();
}

TPoleControl::TPoleControl(TStakkoPole& pole, IDialogs& dialogs, QWidget* window)
    : Pole(pole)
    , Dialogs(dialogs)
    , Window(window)
{
}

TPlayState TPoleControl::State() const
{
    return static_cast<TPlayState>(Pole.GetState());
}

void TPoleControl::StartStop()
{
    Report(Pole.StartStop());
}

TControlSettings TPoleControl::Controls() const
{
    return { Pole.IsRotDirLeft(), Pole.IsStepByStepDown(), Pole.IsPictureRotationStopped(),
        Pole.IsBottomUpFalling() };
}

void TPoleControl::Report(const TResult& result)
{
    if (!result.Ok())
        Dialogs.ShowError(Window, TranslatedMessage(result.Message()));
}

void TPoleControl::SetRotDirLeft(bool on)
{
    Report(Pole.SetRotateLeft(on));
}

void TPoleControl::SetStepByStepDown(bool on)
{
    Report(Pole.SetStepByStep(on));
}

void TPoleControl::SetStopPictureRotation(bool on)
{
    Report(Pole.SetPictureRotation(on));
}

void TPoleControl::SetBottomUpFalling(bool on)
{
    Report(Pole.SetBottomUp(on));
}

TNewRecordName::TNewRecordName() = default;

TNewRecordName::~TNewRecordName() = default;

std::string TNewRecordName::AskName(int)
{
    if (!Form && Maker)
        Form = Maker();
    if (!Form)
        return "noname";
    return Form->AskName().toStdString();
}
