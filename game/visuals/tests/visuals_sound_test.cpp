/*
 * Plays small generated wave files through TSoundPlayer and counts how often it falls back to the
 * beep callback. The cases cover missing and undecodable files, the sound module being loaded on
 * first need or absent, and a new sound replacing the current one.
 */
#include "soundplayer.h"
#include "visuals_fixtures.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// A short mono 8 kHz 16-bit wave file of silence.
QByteArray WaveBytes()
{
    // 800 samples at 8000 per second last a tenth of a second and take 1600 bytes.
    const std::uint32_t samples = 800;
    const std::uint32_t dataBytes = samples * 2;
    QByteArray bytes;
    // RIFF numbers are little-endian, so 8000 (0x1F40) is written as 40 1F 00 00 whatever the
    // host's byte order.
    const auto put32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            bytes.append(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    const auto put16 = [&](std::uint16_t v) {
        bytes.append(static_cast<char>(v & 0xFF));
        bytes.append(static_cast<char>(v >> 8));
    };
    bytes.append("RIFF");
    // The RIFF size leaves out the first 8 bytes of the file: 36 + 1600 = 1636 for a file of 1644
    // bytes.
    put32(36 + dataBytes);
    bytes.append("WAVEfmt ");
    // The format block is 16 bytes in fixed order: PCM, one channel, 8000 samples a second, 16000
    // bytes a second (8000 * 2), 2 bytes per frame, 16 bits per sample.
    put32(16);
    put16(1);
    put16(1);
    put32(8000);
    put32(16000);
    put16(2);
    put16(16);
    bytes.append("data");
    put32(dataBytes);
    bytes.append(QByteArray(static_cast<int>(dataBytes), '\0'));
    return bytes;
}

class SoundTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureGuiApp();
        ASSERT_TRUE(Dir.isValid());
        Write("line.wav", WaveBytes());
        Write("down.wav", WaveBytes());
    }

    void Write(const char* name, const QByteArray& bytes)
    {
        QFile file(Dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    std::string Path(const char* name) const { return Dir.filePath(name).toStdString(); }

    QTemporaryDir Dir;
    // Declared before Player, whose callback increments it, so the counter outlives the player.
    int Beeps = 0;
    TSoundPlayer Player { [this] { ++Beeps; }, { QStringLiteral(BRIKAVO_APPDIR) } };
};

TEST_F(SoundTest, MissingFileGivesTheBeep)
{
    Player.PlayWave(Path("line.wav"));
    Player.PlayWave(Path("gameover.wav"));
    EXPECT_EQ(Beeps, 1);
    Player.PlayWave(Dir.path().toStdString()); // a folder is no sound either
    EXPECT_EQ(Beeps, 2);
}

TEST_F(SoundTest, NoModuleIsLoadedBeforeTheFirstSound)
{
    EXPECT_FALSE(Player.ModuleLoaded());
    Player.PlayWave(Path("gameover.wav")); // missing: the beep needs no module
    EXPECT_FALSE(Player.ModuleLoaded());
    Player.PlayWave(Path("line.wav"));
    EXPECT_TRUE(Player.ModuleLoaded());
}

// A program folder without the sound module still gives every sound: as the beep.
TEST(SoundModuleTest, WithoutTheModuleEverySoundIsTheBeep)
{
    EnsureGuiApp();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile wave(dir.filePath("line.wav"));
    ASSERT_TRUE(wave.open(QIODevice::WriteOnly));
    wave.write(WaveBytes());
    // Closing flushes the buffered bytes, so the player finds a complete file.
    wave.close();
    int beeps = 0;
    TSoundPlayer player([&beeps] { ++beeps; }, { dir.path() });
    player.PlayWave(wave.fileName().toStdString());
    player.PlayWave(wave.fileName().toStdString());
    EXPECT_EQ(beeps, 2);
    EXPECT_FALSE(player.ModuleLoaded());
}

TEST_F(SoundTest, NewSoundTakesOverTheOnePlayer)
{
    Player.PlayWave(Path("line.wav"));
    EXPECT_EQ(Player.Source().toLocalFile(), Dir.filePath("line.wav"));
    Player.PlayWave(Path("down.wav"));
    EXPECT_EQ(Player.Source().toLocalFile(), Dir.filePath("down.wav"));
    EXPECT_EQ(Beeps, 0);
}

TEST_F(SoundTest, FileThatCannotBePlayedGivesTheBeep)
{
    Write("butclick.wav", QByteArray("this is no wave file at all"));
    Player.PlayWave(Path("butclick.wav"));
    // The file exists, so the failure may surface only later, through the event loop. Events are
    // pumped until the beep comes; the ten-second limit turns a beep that never comes into a
    // failed check instead of a hang.
    const QDeadlineTimer deadline(10000);
    while (Beeps == 0 && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(Beeps, 1);
}

} // namespace
