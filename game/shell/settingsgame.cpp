/*
 * Passes the settings window's requests on to the field: sounds, level, state and figure source go
 * straight to Pole, while saved games go through Saves, which is built on the same Pole.
 */
#include "settingsgame.h"

#include "gametypes.h"
#include "stakkopole.h"

TSettingsGame::TSettingsGame(TStakkoPole& pole, IWriteCall& write)
    : Pole(pole)
    , Saves(pole, write)
{
}

TPoleState TSettingsGame::State() const
{
    return Pole.GetState();
}

void TSettingsGame::PlayClick()
{
    Pole.Sounds().PlaySound(skButClick);
}

void TSettingsGame::ToggleSound()
{
    Pole.Sounds().ToggleSound();
}

bool TSettingsGame::IsSoundOn() const
{
    return Pole.Sounds().IsSoundOn();
}

int TSettingsGame::GetStartLevel() const
{
    return Pole.Scoring().GetStartLevel();
}

void TSettingsGame::SetLevel(int level)
{
    Pole.Scoring().SetLevel(level);
}

void TSettingsGame::DrawNextFigure()
{
    Pole.DrawNextFigure();
}

TResult TSettingsGame::SetFigureSource(const std::string& path)
{
    // The leading :: is needed: the plain name would find this method, which takes no field.
    return ::SetFigureSource(Pole, path);
}
