#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <thread>

// Runs work on the user-interface thread. Post queues the task and returns at
// once; the task runs later on that thread, in order. A queue that has stopped
// (the program is closing) may drop tasks: the timer never depends on a task
// running. The shell implements it with Qt's queued calls; tests with a thread
// of their own or a queue they drain by hand.
class IUiThreadQueue {
public:
    virtual ~IUiThreadQueue() = default;
    virtual void Post(std::function<void()> task) = 0;
};

enum class TThreadPriority : std::uint8_t {
    tpIdle,
    tpLowest,
    tpLower,
    tpNormal,
    tpHigher,
    tpHighest,
    tpTimeCritical
};

class TThreadedTimer;
struct TTimerGate;

// The worker of a TThreadedTimer: sleeps Interval milliseconds (read afresh
// before each sleep), then hands the tick to the user-interface thread and
// waits until the handler has run there. It waits at the timer's gate while
// the timer is disabled, has Interval 0 or no handler.
class TTimerThread {
public:
    TTimerThread(TThreadedTimer& ownerTimer, std::shared_ptr<TTimerGate> gate, IUiThreadQueue& uiThread);
    // Tells the worker to stop and joins it; never waits for the UI thread.
    ~TTimerThread();
    TTimerThread(const TTimerThread&) = delete;
    TTimerThread& operator=(const TTimerThread&) = delete;

    TThreadedTimer& OwnerTimer;

private:
    void Execute();
    // Sleeps one interval; false when told to terminate.
    bool SleepInterval();
    // Hands one tick to the UI thread and waits for it; false when told to terminate.
    bool DoTimer();

    std::shared_ptr<TTimerGate> Gate;
    IUiThreadQueue& UiThread;
    std::thread Worker;
};

// A timer whose handler runs on the user-interface thread, driven by a worker
// thread. Every setter and the destructor must be called on the UI thread.
// Disabling or destroying the timer never waits for the UI thread, also while
// the worker waits for a tick to run there; no handler call starts while the
// timer is disabled.
class TThreadedTimer {
public:
    using THandler = std::function<void(TThreadedTimer& sender)>;

    explicit TThreadedTimer(IUiThreadQueue& uiThread);
    ~TThreadedTimer();
    TThreadedTimer(const TThreadedTimer&) = delete;
    TThreadedTimer& operator=(const TThreadedTimer&) = delete;

    [[nodiscard]] bool Enabled() const;
    void SetEnabled(bool enabled);
    // Milliseconds between the end of one tick and the start of the next.
    [[nodiscard]] std::uint16_t Interval() const;
    void SetInterval(std::uint16_t interval);
    // Taken by the worker once, when it starts.
    [[nodiscard]] TThreadPriority Priority() const;
    void SetPriority(TThreadPriority priority);
    void SetOnTimer(THandler handler);

private:
    friend class TTimerThread;
    // Opens the gate when the timer may tick, closes it otherwise.
    void UpdateTimer();
    // On the UI thread: runs the handler unless the tick was given up.
    static void RunTick(const std::shared_ptr<TTimerGate>& gate, std::uint64_t ticket);

    std::shared_ptr<TTimerGate> Gate;
    std::unique_ptr<TTimerThread> Thread;
};
