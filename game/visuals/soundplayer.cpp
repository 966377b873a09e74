#include "soundplayer.h"

#include "waveoutput.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>

#include <cstdio>
#include <utility>

TSoundPlayer::TSoundPlayer(std::function<void()> beep, QStringList moduleFolders)
    : Beep(std::move(beep))
    , ModuleFolders(std::move(moduleFolders))
{
}

// The module stays loaded for the rest of the run (QLibrary unloads nothing
// on destruction); only the player goes.
TSoundPlayer::~TSoundPlayer() = default;

void TSoundPlayer::LoadModule()
{
    Tried = true;
    QString errors;
    for (const QString& folder : ModuleFolders) {
        QLibrary module(QDir(folder).filePath(QString::fromLatin1(SoundModuleFileName)));
        if (!module.load()) {
            errors += module.errorString() + QLatin1Char('\n');
            continue;
        }
        const auto create = reinterpret_cast<TCreateWaveOutput>(module.resolve(CreateWaveOutputSymbol));
        if (!create) {
            errors += module.errorString() + QLatin1Char('\n');
            continue;
        }
        Output.reset(create(
            [](void* self) {
                auto& player = *static_cast<TSoundPlayer*>(self);
                if (player.Beep)
                    player.Beep();
            },
            this));
        return;
    }
    std::fprintf(stderr, "No sound: the sound module %s could not be loaded\n%s", SoundModuleFileName,
        errors.toLocal8Bit().constData());
}

void TSoundPlayer::PlayWave(const std::string& path)
{
    const QString file = QString::fromStdString(path);
    const bool playable = QFileInfo(file).isFile();
    if (!Tried && playable)
        LoadModule();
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
