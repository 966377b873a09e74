#include "threadedtimer.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

// What the timer, its worker and the ticks queued on the UI thread share. The
// ticks hold it by shared_ptr, so a tick that runs after its timer was
// destroyed finds Terminated set and does nothing.
struct TTimerGate {
    // Where the tick handed to the UI thread stands.
    enum class TPhase : std::uint8_t {
        Idle,
        Queued, // posted, not yet run
        Running, // the handler runs on the UI thread
        Done, // the handler has returned
        Deferred // it came up while the timer could not tick; post again later
    };

    std::mutex Mutex;
    std::condition_variable Changed;
    bool Enabled = true;
    std::uint16_t Interval = 1000;
    TThreadPriority Priority = TThreadPriority::tpNormal;
    bool Terminated = false;
    // Touched on the UI thread only (under Mutex all the same).
    TThreadedTimer::THandler OnTimer;
    TThreadedTimer* Timer = nullptr;
    std::uint64_t Ticket = 0;
    TPhase Phase = TPhase::Idle;

    [[nodiscard]] bool Runnable() const { return Enabled && Interval != 0 && OnTimer && !Terminated; }
};

namespace {
using TPhase = TTimerGate::TPhase;

// Linux thread niceness for each priority. Raising the priority above normal
// needs privileges; without them the worker simply stays at normal.
int NiceOf(TThreadPriority priority)
{
    switch (priority) {
    case TThreadPriority::tpIdle:
        return 19;
    case TThreadPriority::tpLowest:
        return 10;
    case TThreadPriority::tpLower:
        return 5;
    case TThreadPriority::tpNormal:
        return 0;
    case TThreadPriority::tpHigher:
        return -5;
    case TThreadPriority::tpHighest:
        return -10;
    case TThreadPriority::tpTimeCritical:
        return -20;
    }
    return 0;
}

void ApplyPriority(TThreadPriority priority)
{
    if (priority == TThreadPriority::tpNormal)
        return;
    const auto tid = static_cast<id_t>(syscall(SYS_gettid));
    // A refusal (no privilege to raise it) leaves the worker at normal priority.
    (void)setpriority(PRIO_PROCESS, tid, NiceOf(priority));
}
} // namespace

TTimerThread::TTimerThread(
    TThreadedTimer& ownerTimer, std::shared_ptr<TTimerGate> gate, IUiThreadQueue& uiThread)
    : OwnerTimer(ownerTimer)
    , Gate(std::move(gate))
    , UiThread(uiThread)
    , Worker([this] { Execute(); })
{
}

TTimerThread::~TTimerThread()
{
    {
        std::lock_guard lock(Gate->Mutex);
        Gate->Terminated = true;
    }
    Gate->Changed.notify_all();
    Worker.join();
}

void TTimerThread::Execute()
{
    {
        std::unique_lock lock(Gate->Mutex);
        Gate->Changed.wait(lock, [this] { return Gate->Terminated || Gate->Runnable(); });
        if (Gate->Terminated)
            return;
        const auto priority = Gate->Priority;
        lock.unlock();
        ApplyPriority(priority);
    }
    while (SleepInterval() && DoTimer()) { }
}

bool TTimerThread::SleepInterval()
{
    std::unique_lock lock(Gate->Mutex);
    Gate->Changed.wait(lock, [this] { return Gate->Terminated || Gate->Runnable(); });
    if (Gate->Terminated)
        return false;
    // A disabled timer freezes the sleep; the deadline keeps running, so the
    // first tick after enabling again can come sooner than a full interval.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(Gate->Interval);
    for (;;) {
        const bool woken = Gate->Changed.wait_until(
            lock, deadline, [this] { return Gate->Terminated || !Gate->Runnable(); });
        if (!woken)
            return true;
        Gate->Changed.wait(lock, [this] { return Gate->Terminated || Gate->Runnable(); });
        if (Gate->Terminated)
            return false;
    }
}

bool TTimerThread::DoTimer()
{
    std::unique_lock lock(Gate->Mutex);
    for (;;) {
        Gate->Changed.wait(lock, [this] { return Gate->Terminated || Gate->Runnable(); });
        if (Gate->Terminated)
            return false;
        const auto ticket = ++Gate->Ticket;
        Gate->Phase = TPhase::Queued;
        lock.unlock();
        UiThread.Post([gate = Gate, ticket] { TThreadedTimer::RunTick(gate, ticket); });
        lock.lock();
        Gate->Changed.wait(lock, [this] {
            return Gate->Terminated || Gate->Phase == TPhase::Done || Gate->Phase == TPhase::Deferred;
        });
        if (Gate->Terminated)
            return false;
        if (Gate->Phase == TPhase::Done)
            return true;
    }
}

TThreadedTimer::TThreadedTimer(IUiThreadQueue& uiThread)
    : Gate(std::make_shared<TTimerGate>())
{
    Gate->Timer = this;
    Thread = std::make_unique<TTimerThread>(*this, Gate, uiThread);
}

TThreadedTimer::~TThreadedTimer()
{
    {
        std::lock_guard lock(Gate->Mutex);
        Gate->Enabled = false;
        Gate->Timer = nullptr;
    }
    // Joins the worker without waiting for the UI thread.
    Thread.reset();
}

bool TThreadedTimer::Enabled() const
{
    std::lock_guard lock(Gate->Mutex);
    return Gate->Enabled;
}

void TThreadedTimer::SetEnabled(bool enabled)
{
    {
        std::lock_guard lock(Gate->Mutex);
        if (Gate->Enabled == enabled)
            return;
        Gate->Enabled = enabled;
    }
    UpdateTimer();
}

std::uint16_t TThreadedTimer::Interval() const
{
    std::lock_guard lock(Gate->Mutex);
    return Gate->Interval;
}

void TThreadedTimer::SetInterval(std::uint16_t interval)
{
    {
        std::lock_guard lock(Gate->Mutex);
        if (Gate->Interval == interval)
            return;
        Gate->Interval = interval;
    }
    UpdateTimer();
}

TThreadPriority TThreadedTimer::Priority() const
{
    std::lock_guard lock(Gate->Mutex);
    return Gate->Priority;
}

void TThreadedTimer::SetPriority(TThreadPriority priority)
{
    {
        std::lock_guard lock(Gate->Mutex);
        if (Gate->Priority == priority)
            return;
        Gate->Priority = priority;
    }
    UpdateTimer();
}

void TThreadedTimer::SetOnTimer(THandler handler)
{
    {
        std::lock_guard lock(Gate->Mutex);
        Gate->OnTimer = std::move(handler);
    }
    UpdateTimer();
}

void TThreadedTimer::UpdateTimer()
{
    // The worker re-reads the gate's values whenever it is woken.
    Gate->Changed.notify_all();
}

void TThreadedTimer::RunTick(const std::shared_ptr<TTimerGate>& gate, std::uint64_t ticket)
{
    THandler handler;
    TThreadedTimer* timer = nullptr;
    {
        std::lock_guard lock(gate->Mutex);
        if (gate->Terminated || gate->Ticket != ticket || gate->Phase != TPhase::Queued)
            return;
        if (!gate->Runnable()) {
            gate->Phase = TPhase::Deferred;
            gate->Changed.notify_all();
            return;
        }
        gate->Phase = TPhase::Running;
        // A copy: the handler may replace itself or destroy the timer.
        handler = gate->OnTimer;
        timer = gate->Timer;
    }
    handler(*timer);
    std::lock_guard lock(gate->Mutex);
    if (gate->Ticket == ticket && gate->Phase == TPhase::Running) {
        gate->Phase = TPhase::Done;
        gate->Changed.notify_all();
    }
}
