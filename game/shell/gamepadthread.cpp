/*
 * Reads pads through SDL on one thread and turns their events into notices for the sink. Start
 * launches Run and blocks until InitSdl has succeeded or failed. After that, each pass of Run
 * hands the queued SDL events to Handle, which passes input to the pad's own mapper, then sends
 * due repeats and sleeps in poll() until a descriptor or the nearest deadline wakes it. The pad
 * table is used by the pad thread alone and needs no lock; other threads reach it only through the
 * Stopping flag and the wake-up descriptor.
 */
#include "gamepadthread.h"

#include <SDL2/SDL.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <climits>

namespace {

std::int64_t NowMilliseconds()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// After a change in /dev/input the system may need a moment to give the new
// node its rights (and udev to announce it); look again after these spans.
constexpr std::array<std::int64_t, 4> RescanAfter { 50, 250, 1000, 3000 };

// SDL names the face buttons by letter, the mapper by position, so A, the lowest one, becomes
// South. Buttons without a case here still reach the mapper, as Other.
TPadButton PadButton(std::uint8_t button)
{
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
        return TPadButton::South;
    case SDL_CONTROLLER_BUTTON_B:
        return TPadButton::East;
    case SDL_CONTROLLER_BUTTON_X:
        return TPadButton::West;
    case SDL_CONTROLLER_BUTTON_Y:
        return TPadButton::North;
    case SDL_CONTROLLER_BUTTON_BACK:
        return TPadButton::Back;
    case SDL_CONTROLLER_BUTTON_START:
        return TPadButton::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
        return TPadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
        return TPadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        return TPadButton::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        return TPadButton::DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        return TPadButton::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        return TPadButton::DpadRight;
    default:
        return TPadButton::Other;
    }
}

TPadAxis PadAxis(std::uint8_t axis)
{
    switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX:
        return TPadAxis::LeftX;
    case SDL_CONTROLLER_AXIS_LEFTY:
        return TPadAxis::LeftY;
    default:
        return TPadAxis::Other;
    }
}

// poll() reports a file as readable for as long as unread data remains, so whatever woke the
// thread must be emptied or the next wait returns at once. The file must be non-blocking: the loop
// ends on the read that finds nothing.
void Drain(int file)
{
    std::array<char, 4096> buffer {};
    while (read(file, buffer.data(), buffer.size()) > 0) { }
}

} // namespace

TGamepadThread::TGamepadThread(TSink sink)
    : Sink(std::move(sink))
{
}

// Joins before the members go: destroying a std::thread that is still joinable ends the program.
TGamepadThread::~TGamepadThread()
{
    Stop();
}

std::string TGamepadThread::Start()
{
    // A second call while the thread runs changes nothing and counts as success.
    if (Thread.joinable())
        return {};
    // Reset before the thread exists, since Run reads or writes all of these; this also lets Start
    // follow an earlier Stop or a failed start.
    Stopping = false;
    StartDone = false;
    StartError.clear();
    WakeFile = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (WakeFile < 0)
        return "Gamepads: cannot create the thread's wake-up descriptor.";
    Thread = std::thread([this] { Run(); });
    std::unique_lock lock(StartLock);
    // The condition covers both a spurious wake-up and a thread that finished its start before
    // this wait began.
    Started.wait(lock, [this] { return StartDone; });
    // Run has returned by itself after a failed start. Joining it here makes Running() false again
    // and leaves nothing for Stop to do.
    if (!StartError.empty()) {
        lock.unlock();
        Thread.join();
        close(WakeFile);
        WakeFile = -1;
    }
    return StartError;
}

// Must not be called from the sink, which runs on the pad thread: the thread would be joining
// itself.
void TGamepadThread::Stop()
{
    if (!Thread.joinable())
        return;
    // The flag goes up before the wake-up; the other way round the thread could wake, still see
    // false and go back to sleep. A wake-up sent between the loop's check and poll() is not lost,
    // because the descriptor stays readable until drained.
    Stopping = true;
    Wake();
    Thread.join();
    // Closed only after the join, as the thread polls this descriptor until its last pass.
    close(WakeFile);
    WakeFile = -1;
}

void TGamepadThread::Wake()
{
    // An eventfd takes writes of exactly eight bytes and adds them up, so several wake-ups before
    // the next drain end in a single wake.
    const std::uint64_t one = 1;
    if (WakeFile >= 0)
        (void)!write(WakeFile, &one, sizeof one);
}

// Runs on whatever thread pushes an SDL event. A pad attached or detached by
// another thread of the program (SDL's virtual joysticks) must wake the pad
// thread, which would otherwise sleep on through it.
int TGamepadThread::Watch(void* self, SDL_Event*)
{
    auto* thread = static_cast<TGamepadThread*>(self);
    // Events pushed by the pad thread itself come from its own SDL_PollEvent loop, which is about
    // to read them; waking for those would only cost an extra pass.
    if (std::this_thread::get_id() != thread->ThreadId)
        thread->Wake();
    return 0;
}

std::string TGamepadThread::InitSdl()
{
    // SDL must leave the program's signals alone, and reads pads through the
    // kernel's event devices only (its HID drivers would open raw devices and
    // start threads of their own).
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_JOYSTICK_HIDAPI, "0");
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        return std::string("Gamepads cannot be used: ") + SDL_GetError();
    SDL_AddEventWatch(&TGamepadThread::Watch, this);
    // Without the folder watch the start still succeeds and DeviceFolder stays -1, which
    // WaitForInput leaves out of its list.
    DeviceFolder = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (DeviceFolder >= 0
        && inotify_add_watch(DeviceFolder, "/dev/input", IN_CREATE | IN_DELETE | IN_ATTRIB | IN_MOVED_TO)
            < 0) {
        close(DeviceFolder);
        DeviceFolder = -1;
    }
    return {};
}

void TGamepadThread::QuitSdl()
{
    // Controllers are closed while the SDL subsystem that owns them is still up, and the event
    // watch goes before SDL shuts down.
    for (auto& [instance, pad] : Pads) {
        if (pad.DeviceFile >= 0)
            close(pad.DeviceFile);
        SDL_GameControllerClose(pad.Controller);
    }
    Pads.clear();
    SDL_DelEventWatch(&TGamepadThread::Watch, this);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    SDL_Quit();
    if (DeviceFolder >= 0)
        close(DeviceFolder);
    DeviceFolder = -1;
}

void TGamepadThread::Run()
{
    // Set before InitSdl registers Watch, which compares against it from any thread.
    ThreadId = std::this_thread::get_id();
    const std::string error = InitSdl();
    {
        std::lock_guard lock(StartLock);
        StartError = error;
        StartDone = true;
    }
    // From here the sink may be called before Start has returned to its caller.
    Started.notify_all();
    if (!error.empty())
        return;
    while (!Stopping) {
        // One time serves the whole pass, so events, repeats and the timeout are measured against
        // the same moment.
        const std::int64_t now = NowMilliseconds();
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0)
            Handle(event, now);
        // After the events, so that a release already in the queue reaches the mapper before
        // repeats are considered.
        RunRepeats(now);
        // Times that have come are dropped, since the SDL_PollEvent loop above has just done the
        // looking.
        Rescans.erase(
            std::remove_if(Rescans.begin(), Rescans.end(), [&](std::int64_t at) { return at <= now; }),
            Rescans.end());
        WaitForInput(Timeout(now), now);
    }
    QuitSdl();
}

// Milliseconds until the nearest deadline, or -1, which poll() takes as no limit. At now = 1000, a
// repeat due at 1120 gives 120; a pad without a device file lowers that to 8. An overdue time
// gives 0 rather than a negative number, which would mean waiting forever.
int TGamepadThread::Timeout(std::int64_t now) const
{
    std::int64_t wake = LLONG_MAX;
    for (const auto& [instance, pad] : Pads) {
        if (const auto at = pad.Mapper.NextRepeatAt())
            wake = std::min(wake, *at);
        if (pad.DeviceFile < 0)
            wake = std::min(wake, now + PollMilliseconds);
    }
    for (const std::int64_t at : Rescans)
        wake = std::min(wake, at);
    if (wake == LLONG_MAX)
        return -1;
    return static_cast<int>(std::clamp<std::int64_t>(wake - now, 0, INT_MAX));
}

void TGamepadThread::WaitForInput(int timeout, std::int64_t now)
{
    std::vector<pollfd> files { { WakeFile, POLLIN, 0 } };
    if (DeviceFolder >= 0)
        files.push_back({ DeviceFolder, POLLIN, 0 });
    for (const auto& [instance, pad] : Pads)
        if (pad.DeviceFile >= 0)
            files.push_back({ pad.DeviceFile, POLLIN, 0 });
    // A timeout and an interrupted call end alike: Run goes round again and works out a new
    // timeout.
    if (poll(files.data(), files.size(), timeout) <= 0)
        return;
    for (const pollfd& file : files) {
        if (file.revents == 0)
            continue;
        if ((file.revents & (POLLERR | POLLHUP | POLLNVAL)) != 0 && file.fd != WakeFile
            && file.fd != DeviceFolder) {
            // An unplugged pad's file: SDL reports the removal; stop waiting on it.
            for (auto& [instance, pad] : Pads)
                if (pad.DeviceFile == file.fd) {
                    // With -1 the pad counts as one without a file, so Timeout has it read every 8
                    // ms until SDL's removal event leads to Close.
                    close(pad.DeviceFile);
                    pad.DeviceFile = -1;
                }
            continue;
        }
        Drain(file.fd);
        if (file.fd == DeviceFolder)
            for (const std::int64_t after : RescanAfter)
                Rescans.push_back(now + after);
    }
}

void TGamepadThread::Handle(const SDL_Event& event, std::int64_t now)
{
    switch (event.type) {
    // For an added pad `which` is a device index, for a removed one an instance id; only the
    // latter is a key of Pads.
    case SDL_CONTROLLERDEVICEADDED:
        Open(event.cdevice.which);
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        Close(event.cdevice.which);
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        // Input from a pad that is not in the table is ignored.
        if (const auto pad = Pads.find(event.cbutton.which); pad != Pads.end())
            Send(pad->second.Mapper.Button(
                PadButton(event.cbutton.button), event.type == SDL_CONTROLLERBUTTONDOWN, now));
        break;
    case SDL_CONTROLLERAXISMOTION:
        if (const auto pad = Pads.find(event.caxis.which); pad != Pads.end())
            Send(pad->second.Mapper.Axis(PadAxis(event.caxis.axis), event.caxis.value, now));
        break;
    default:
        break;
    }
}

void TGamepadThread::Open(int deviceIndex)
{
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (controller == nullptr)
        return;
    const std::int32_t instance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    if (Pads.count(instance) != 0) {
        SDL_GameControllerClose(controller); // opened twice: SDL counts the references
        return;
    }
    TPad& pad = Pads[instance];
    pad.Controller = controller;
    const char* name = SDL_GameControllerName(controller);
    pad.Name = name != nullptr ? name : "Gamepad";
    // No path, or a file that cannot be opened, leaves -1 and the pad is read on the timer
    // instead.
    if (const char* path = SDL_GameControllerPath(controller))
        pad.DeviceFile = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    TPadNotice notice;
    notice.Kind = TPadNotice::TKind::Attached;
    notice.Name = pad.Name;
    Sink(notice);
}

void TGamepadThread::Close(std::int32_t instance)
{
    const auto found = Pads.find(instance);
    if (found == Pads.end())
        return;
    TPad& pad = found->second;
    // Releases go out before the Detached notice, so the sink hears the end of held commands while
    // the pad still counts as attached.
    Send(pad.Mapper.ReleaseAll());
    TPadNotice notice;
    notice.Kind = TPadNotice::TKind::Detached;
    // Copied now, because erasing the entry destroys the pad before the notice is sent.
    notice.Name = pad.Name;
    if (pad.DeviceFile >= 0)
        close(pad.DeviceFile);
    SDL_GameControllerClose(pad.Controller);
    Pads.erase(found);
    Sink(notice);
}

void TGamepadThread::Send(const std::vector<TPadCommand>& commands)
{
    for (const TPadCommand& command : commands) {
        TPadNotice notice;
        notice.Command = command;
        Sink(notice);
    }
}

void TGamepadThread::RunRepeats(std::int64_t now)
{
    for (auto& [instance, pad] : Pads)
        Send(pad.Mapper.Elapse(now));
}
