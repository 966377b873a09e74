#include "settingsgame.h"

#include "gametypes.h"

TSettingsGame::TSettingsGame(TStakkoPole& pole, IWriteCall& write)
    : Pole(pole)
    , Saves(pole, write)
{
}

TResult TSettingsGame::SetFigureSource(const std::string& path)
{
    return ::SetFigureSource(Pole, path);
}
