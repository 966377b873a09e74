// The sound module: the wave player on Qt Multimedia, loaded by the game on its
// first sound.
#include "waveoutput.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QUrl>

namespace {

class TMediaWaveOutput final : public IWaveOutput {
public:
    TMediaWaveOutput(void (*onError)(void*), void* context)
    {
        Player.setAudioOutput(&Output);
        // One file can raise several errors; it reports one.
        QObject::connect(&Player, &QMediaPlayer::errorOccurred, &Player,
            [this, onError, context](QMediaPlayer::Error error) {
                if (error != QMediaPlayer::NoError && !ReportedForSource && onError) {
                    ReportedForSource = true;
                    onError(context);
                }
            });
    }

    void Play(const QString& file) override
    {
        Player.stop();
        ReportedForSource = false;
        Player.setSource(QUrl::fromLocalFile(file));
        Player.play();
    }

    void Stop() override { Player.stop(); }

private:
    QAudioOutput Output;
    QMediaPlayer Player;
    bool ReportedForSource = false;
};

} // namespace

extern "C" __attribute__((visibility("default"))) IWaveOutput* BrikavoCreateWaveOutput(
    void (*onError)(void*), void* context)
{
    return new TMediaWaveOutput(onError, context);
}
