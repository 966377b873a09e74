#pragma once

#include <QString>

// What the sound module offers: one player of wave files, in which a new sound
// cuts off the one still playing. The module (libbrikavo_sound.so, built on Qt
// Multimedia) is loaded on the first sound, so that the media stack (Qt
// Multimedia, PulseAudio, GStreamer and their libraries) costs a game nothing
// until it makes a sound, and nothing at all with sound switched off.
class IWaveOutput {
public:
    virtual ~IWaveOutput() = default;
    // Returns at once; the sound plays on. A file that cannot be played calls
    // the module's error callback, once per file.
    virtual void Play(const QString& file) = 0;
    // Silences the sound still playing.
    virtual void Stop() = 0;
};

// The module's one entry point: a new player whose errors call
// onError(context) on the user-interface thread.
using TCreateWaveOutput = IWaveOutput* (*)(void (*onError)(void*), void* context);
inline constexpr const char* CreateWaveOutputSymbol = "BrikavoCreateWaveOutput";
inline constexpr const char* SoundModuleFileName = "libbrikavo_sound.so";
