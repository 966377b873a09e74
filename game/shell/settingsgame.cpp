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
    Pole.PlaySound(skButClick);
}

void TSettingsGame::ToggleSound()
{
    Pole.ToggleSound();
}

bool TSettingsGame::IsSoundOn() const
{
    return Pole.IsSoundOn();
}

int TSettingsGame::GetStartLevel() const
{
    return Pole.GetStartLevel();
}

void TSettingsGame::SetLevel(int level)
{
    Pole.SetLevel(level);
}

void TSettingsGame::DrawNextFigure()
{
    Pole.DrawNextFigure();
}

TResult TSettingsGame::SetFigureSource(const std::string& path)
{
    return ::SetFigureSource(Pole, path);
}
