#include "soundplayer.h"

#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaPlayer>

#include <utility>

TSoundPlayer::TSoundPlayer(std::function<void()> beep)
    : Beep(std::move(beep))
{
}

TSoundPlayer::~TSoundPlayer() = default;

// The player is made on first use: by then the application object exists,
// and a game with sound switched off never starts the media back end.
void TSoundPlayer::CreatePlayer()
{
    Output = std::make_unique<QAudioOutput>();
    Player = std::make_unique<QMediaPlayer>();
    Player->setAudioOutput(Output.get());
    // One file can raise several errors; it gets one beep.
    QObject::connect(
        Player.get(), &QMediaPlayer::errorOccurred, Player.get(), [this](QMediaPlayer::Error error) {
            if (error != QMediaPlayer::NoError && !BeepedForSource && Beep) {
                BeepedForSource = true;
                Beep();
            }
        });
}

void TSoundPlayer::PlayWave(const std::string& path)
{
    if (!Player)
        CreatePlayer();
    Player->stop();
    const QString file = QString::fromStdString(path);
    if (!QFileInfo(file).isFile()) {
        if (Beep)
            Beep();
        return;
    }
    BeepedForSource = false;
    Player->setSource(QUrl::fromLocalFile(file));
    Player->play();
}

QUrl TSoundPlayer::Source() const
{
    return Player ? Player->source() : QUrl();
}
