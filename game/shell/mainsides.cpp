/*
 * Passes the main window's commands to the field, turning failed results into error boxes, and
 * asks for a record's name through a window made on demand.
 */
#include "mainsides.h"

#include "gamedialogs.h"
#include "messagetexts.h"
#include "recf.h"

#include <QString>

TPoleControl::TPoleControl(TStakkoPole& pole, IDialogs& dialogs, QWidget* window)
    : Pole(pole)
    , Dialogs(dialogs)
    , Window(window)
{
}

TPlayState TPoleControl::State() const
{
    // Converts by number, so TPlayState must keep the same values as the field's own states.
    return static_cast<TPlayState>(Pole.GetState());
}

void TPoleControl::StartStop()
{
    Report(Pole.StartStop());
}

TControlSettings TPoleControl::Controls() const
{
    const TSettings& settings = Pole.Settings().Current();
    // Filled by position: the order here must follow the members of TControlSettings.
    return { settings.isRotDirLeft, settings.isStepByStepDown, settings.StopPictureRotation,
        settings.BottomUpFalling };
}

void TPoleControl::Report(const TResult& result)
{
    if (!result.Ok())
        Dialogs.ShowError(Window, TranslatedMessage(result.Message()));
}

void TPoleControl::SetRotDirLeft(bool on)
{
    Report(Pole.Settings().SetRotateLeft(on));
}

void TPoleControl::SetStepByStepDown(bool on)
{
    Report(Pole.Settings().SetStepByStep(on));
}

void TPoleControl::SetStopPictureRotation(bool on)
{
    Report(Pole.Settings().SetPictureRotation(on));
}

void TPoleControl::SetBottomUpFalling(bool on)
{
    Report(Pole.Settings().SetBottomUp(on));
}

TNewRecordName::TNewRecordName() = default;

TNewRecordName::~TNewRecordName() = default;

std::string TNewRecordName::AskName(int)
{
    // A maker that returns null is called again at the next record; until a form exists, the name
    // is "noname".
    if (!Form && Maker)
        Form = Maker();
    if (!Form)
        return "noname";
    return Form->AskName().toStdString();
}
