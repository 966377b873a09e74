#pragma once

#include "gamepadinput.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

typedef union SDL_Event SDL_Event;
typedef struct _SDL_GameController SDL_GameController;

// Gamepads through SDL's game-controller layer, on a thread of their own.
// The thread sleeps in poll() on the pads' device files, on /dev/input (for
// pads plugged in or out) and on a wake-up descriptor, so that with no pad
// it costs nothing: no timer runs and the thread never wakes by itself.
// SDL's own wait (SDL_WaitEvent) is not used because without a window it
// checks for events every millisecond. While a direction is held the thread
// also wakes for its repeats; a pad without a device file (SDL's virtual
// joysticks) is read every PollMilliseconds while it is attached.
// Only one may exist at a time: SDL's state is the process's. The gamepad
// module hands it to the game as its IGamepadInput.
class TGamepadThread final : public IGamepadInput {
public:
    static constexpr int PollMilliseconds = 8;

    // The sink runs on the pad thread and must not block for long.
    using TSink = TPadSink;
    explicit TGamepadThread(TSink sink);
    ~TGamepadThread() override;
    TGamepadThread(const TGamepadThread&) = delete;
    TGamepadThread& operator=(const TGamepadThread&) = delete;

    // Starts the thread and waits until SDL is ready; pads already plugged
    // in are reported as attached. Empty when it runs, else what failed.
    [[nodiscard]] std::string Start() override;
    // Stops and joins the thread; SDL is shut down.
    void Stop();
    [[nodiscard]] bool Running() const { return Thread.joinable(); }

private:
    struct TPad {
        SDL_GameController* Controller = nullptr;
        int DeviceFile = -1; // only waited on and drained; SDL reads its own
        std::string Name;
        TGamepadMapper Mapper;
    };

    void Run();
    [[nodiscard]] std::string InitSdl();
    void QuitSdl();
    void Handle(const SDL_Event& event, std::int64_t now);
    void Open(int deviceIndex);
    void Close(std::int32_t instance);
    void Send(const std::vector<TPadCommand>& commands);
    void RunRepeats(std::int64_t now);
    [[nodiscard]] int Timeout(std::int64_t now) const;
    void WaitForInput(int timeout, std::int64_t now);
    void Wake();
    static int Watch(void* self, SDL_Event* event);

    TSink Sink;
    std::thread Thread;
    std::thread::id ThreadId;
    std::atomic<bool> Stopping { false };
    int WakeFile = -1; // eventfd
    int DeviceFolder = -1; // inotify on /dev/input
    std::map<std::int32_t, TPad> Pads; // by SDL instance id; the pad thread's only
    std::vector<std::int64_t> Rescans; // times to look for pads again after a change in /dev/input

    std::mutex StartLock;
    std::condition_variable Started;
    bool StartDone = false;
    std::string StartError;
};
