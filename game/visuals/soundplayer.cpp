/*
 * Plays wave files through an output object from a module loaded on demand, and beeps when that is
 * impossible. PlayWave decides between the two at once; errors the output meets later come back
 * through the callback given in LoadModule.
 */
#include "soundplayer.h"

#include "moduleloader.h"
#include "waveoutput.h"

#include <QFileInfo>

#include <cstdio>
#include <utility>

TSoundPlayer::TSoundPlayer(std::function<void()> beep, QStringList moduleFolders)
    : Beep(std::move(beep))
    , ModuleFolders(std::move(moduleFolders))
{
}

// The module stays loaded for the rest of the run; only the player goes.
TSoundPlayer::~TSoundPlayer() = default;

void TSoundPlayer::LoadModule()
{
    // Set before the attempt, so a failed load is not repeated for each sound.
    Tried = true;
    const TModuleSymbol module
        = LoadModuleSymbol(ModuleFolders, QString::fromLatin1(SoundModuleFileName), CreateWaveOutputSymbol);
    if (!module.Function) {
        std::fprintf(stderr, "No sound: the sound module %s could not be loaded\n%s", SoundModuleFileName,
            module.Errors.toLocal8Bit().constData());
        return;
    }
    const auto create = reinterpret_cast<TCreateWaveOutput>(module.Function);
    // The output keeps this object's address as its callback context, so the player must not move.
    Output.reset(create(
        [](void* self) {
            auto& player = *static_cast<TSoundPlayer*>(self);
            if (player.Beep)
                player.Beep();
        },
        this));
}

void TSoundPlayer::PlayWave(const std::string& path)
{
    const QString file = QString::fromStdString(path);
    const bool playable = QFileInfo(file).isFile();
    if (!Tried && playable)
        LoadModule();
    // Stopped even when the new file is missing, so the old sound does not run on under the beep.
    if (Output)
        Output->Stop();
    if (!playable || !Output) {
        if (Beep)
            Beep();
        return;
    }
    Source_ = QUrl::fromLocalFile(file);
    Output->Play(file);
}
