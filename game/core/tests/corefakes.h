/*
 * These classes stand in for the interfaces the field talks to, so a test can run it without a
 * screen, sound, dialogs or a user-interface thread. A test steers them through public members,
 * such as the clock's time or the score from which a record counts, and afterwards reads the
 * values, lists and counters they filled. Drawing calls end up as text lines in one log that the
 * graphic factory owns and its graphics share, so their order can be checked across graphics.
 * Posted tasks cross from the posting thread to the test's thread through a locked queue, while
 * the temporary folder works on the real disk.
 */
#pragma once

// Fakes of the field's sides that record what they were asked. They live with
// the tests only.

#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include <unistd.h>

#include "figura.h"
#include "fileio.h"
#include "polesides.h"
#include "random.h"
#include "threadedtimer.h"

// Time stands still until a test assigns Seconds, so whatever is derived from the clock repeats
// from run to run.
class TFixedClock final : public IClock {
public:
    explicit TFixedClock(std::int64_t seconds = 1700000000)
        : Seconds(seconds)
    {
    }
    [[nodiscard]] std::int64_t SecondsSinceEpoch() const override { return Seconds; }
    std::int64_t Seconds;
};

class TFakeOwner final : public IPoleOwner {
public:
    void ShowScore(int score, int level) override
    {
        ShownScore = score;
        ShownLevel = level;
        ++ShowScoreCalls;
    }
    void RefreshButtons() override { ++RefreshCalls; }
    void ClearDropActive() override { DropActive = false; }
    void ClearPausedByDeactivate() override { PausedByDeactivate = false; }
    void ShowSendResultsButton(bool visible) override { SendResultsVisible = visible; }
    void ShowError(const std::string& message) override { Errors.push_back(message); }

    // Starts at -1 so that a shown score of 0 can be told from no call at all.
    int ShownScore = -1;
    int ShownLevel = -1;
    int ShowScoreCalls = 0;
    int RefreshCalls = 0;
    // This flag and the next start true because the field can only clear them through this
    // interface; a false value proves that the call came.
    bool DropActive = true;
    bool PausedByDeactivate = true;
    bool SendResultsVisible = false;
    std::vector<std::string> Errors;
};

// Records every drawing call as text, e.g. "DrawFigure 5 3".
class TFakeGraphic final : public IStakkoGraphic {
public:
    // Keeps a reference to the log, not a copy, so the log's owner must outlive the graphic.
    explicit TFakeGraphic(std::vector<std::string>& log, int imageCount)
        : Log(log)
        , Images(imageCount)
    {
    }
    void Configure(const TGraphicConfig&) override { Log.push_back("Configure"); }
    void ClearAll() override { Log.push_back("ClearAll"); }
    void PrepareFigure(const TFigura& f) override
    {
        Log.push_back("PrepareFigure " + std::to_string(f.Width) + "x" + std::to_string(f.Height));
    }
    void DrawFigure(int x, int y) override { Log.push_back("DrawFigure " + Xy(x, y)); }
    void ShowLanding(int x, int y) override { Log.push_back("ShowLanding " + Xy(x, y)); }
    void HideLanding() override { Log.push_back("HideLanding"); }
    void StampFigure(int x, int y) override { Log.push_back("StampFigure " + Xy(x, y)); }
    void StampBlock(int c, int r, int k, int kind) override
    {
        // A negative kind leaves no trace in the text: cell 2, 5 with k 1 and kind -1 logs
        // "StampBlock 2 5 1", while kind 4 logs "StampBlock 2 5 1 kind 4".
        Log.push_back("StampBlock " + Xy(c, r) + " " + std::to_string(k)
            + (kind >= 0 ? " kind " + std::to_string(kind) : std::string()));
    }
    void ShiftRows(int row, bool bottomUp) override
    {
        Log.push_back("ShiftRows " + std::to_string(row) + (bottomUp ? " up" : " down"));
    }
    void RedrawField() override { Log.push_back("RedrawField"); }
    void DrawPreview(const TFigura& f) override
    {
        Log.push_back("DrawPreview " + std::to_string(f.ImageIndex));
    }
    void ShowStatus(TPoleStatus s) override
    {
        Log.push_back("ShowStatus " + std::to_string(static_cast<int>(s)));
    }
    void ShowBestScores(const std::vector<std::string>& lines) override
    {
        Log.push_back("ShowBestScores " + std::to_string(lines.size()));
    }
    void SetPicture(const std::string& name) override { Log.push_back("SetPicture " + name); }
    [[nodiscard]] int ImageCount() const override { return Images; }

private:
    static std::string Xy(int x, int y) { return std::to_string(x) + " " + std::to_string(y); }
    std::vector<std::string>& Log;
    int Images;
};

class TFakeGraphicFactory final : public IStakkoGraphicFactory {
public:
    [[nodiscard]] std::unique_ptr<IStakkoGraphic> CreateGraphic(const TGraphicConfig& config) override
    {
        Configs.push_back(config);
        return std::make_unique<TFakeGraphic>(Log, ImageCount);
    }
    // Lines of the log that start with prefix.
    [[nodiscard]] std::vector<std::string> Calls(const std::string& prefix) const
    {
        std::vector<std::string> found;
        // Searching backwards from position 0 can match only at the start of the line. "Show"
        // therefore finds ShowLanding, ShowStatus and ShowBestScores alike, and an empty prefix
        // returns the whole log.
        for (const auto& line : Log)
            if (line.rfind(prefix, 0) == 0)
                found.push_back(line);
        return found;
    }
    std::vector<std::string> Log;
    std::vector<TGraphicConfig> Configs;
    // Copied into each graphic when it is created; a later change reaches only graphics created
    // after it.
    int ImageCount = 3;
};

class TFakeRecords final : public IRecordsTable {
public:
    [[nodiscard]] bool IsNewRecord(int score) const override { return score >= RecordFrom; }
    [[nodiscard]] TResult Insert(int score, const std::string& name) override
    {
        // Noted before the outcome is chosen, so a test of a failed write can still see the score
        // and name that were handed over.
        Inserted.emplace_back(score, name);
        return FailWrite ? TResult::Failure("records.tbl cannot be written.") : TResult::Success();
    }
    [[nodiscard]] std::vector<std::string> GetLines() const override { return { "1. A 100", "2. B 50" }; }

    // The limit itself counts as a record: with the default, 999999 is none and 1000000 is one.
    int RecordFrom = 1000000;
    bool FailWrite = false;
    std::vector<std::pair<int, std::string>> Inserted;
};

class TFakeNewRecord final : public INewRecordDialog {
public:
    [[nodiscard]] std::string AskName(int score) override
    {
        AskedFor.push_back(score);
        return Name;
    }
    std::string Name = "Ann";
    std::vector<int> AskedFor;
};

class TFakePictures final : public IPictureSets {
public:
    std::string PickPicture() override
    {
        ++Changes;
        // The empty name makes the field's ChangePicture skip SetPicture, so only the counter
        // shows that a picture was asked for.
        return {};
    }
    int Changes = 0;
};

class TFakeSounds final : public ISoundOutput {
public:
    void PlayWave(const std::string& path) override { Played.push_back(path); }
    std::vector<std::string> Played;
};

// A user-interface thread played by the test's own thread: posted tasks wait
// in a queue until the test runs them.
class TManualUiQueue final : public IUiThreadQueue {
public:
    void Post(std::function<void()> task) override
    {
        {
            std::lock_guard lock(Mutex);
            Tasks.push_back(std::move(task));
            ++Posted;
        }
        // Notified after the lock is released, so a woken waiter need not block on the mutex at
        // once.
        Arrived.notify_all();
    }
    // Waits up to timeout for at least count posts in all.
    bool WaitForPosts(int count, std::chrono::milliseconds timeout)
    {
        // Posted counts every post and does not drop when tasks run, so count is a total since
        // construction: after two posts already run, waiting for one more means passing 3.
        std::unique_lock lock(Mutex);
        return Arrived.wait_for(lock, timeout, [&] { return Posted >= count; });
    }
    // Runs the tasks queued now, on the calling thread; returns how many.
    int RunPending()
    {
        std::deque<std::function<void()>> now;
        {
            std::lock_guard lock(Mutex);
            // Taking the whole queue out under the lock lets the tasks run without it. A task that
            // posts again would otherwise deadlock on the mutex; its new task waits for the next
            // call.
            now.swap(Tasks);
        }
        for (auto& task : now)
            task();
        return static_cast<int>(now.size());
    }
    // Runs tasks as they come until done() holds or the timeout passes.
    bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout)
    {
        const auto end = std::chrono::steady_clock::now() + timeout;
        while (!done()) {
            if (std::chrono::steady_clock::now() > end)
                return false;
            {
                std::unique_lock lock(Mutex);
                // The short wait makes the loop look at done() again even when nothing is posted,
                // since the condition may change without a task. The timeout is checked only
                // between rounds, so a long task can overrun it.
                Arrived.wait_for(lock, std::chrono::milliseconds(5), [&] { return !Tasks.empty(); });
            }
            RunPending();
        }
        return true;
    }
    [[nodiscard]] int PostCount()
    {
        std::lock_guard lock(Mutex);
        return Posted;
    }

private:
    std::mutex Mutex;
    std::condition_variable Arrived;
    std::deque<std::function<void()>> Tasks;
    int Posted = 0;
};

// The field's file writes: the real ones until a test points Target at a
// failing fake, and back.
class TSwitchableWrite final : public IWriteCall {
public:
    std::int64_t Write(int fd, const void* data, std::size_t size) override
    {
        return Target->Write(fd, data, size);
    }
    // Not owned: a fake put here must outlive its use, or Target must be pointed back first.
    IWriteCall* Target = &TPosixWrite::Instance();
};

// A folder of its own under the system's temporary folder, removed at the end.
class TTempFolder {
public:
    TTempFolder()
    {
        static int counter = 0;
        // The process id keeps test programs running side by side apart, and the counter separates
        // folders within one process, ending in _0, _1 and so on.
        Path = std::filesystem::temp_directory_path()
            / ("brikavo_core_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        std::filesystem::create_directories(Path);
    }
    ~TTempFolder()
    {
        std::error_code ignored;
        // The overload with an error code reports a failed removal there instead of throwing a
        // filesystem error out of the destructor.
        std::filesystem::remove_all(Path, ignored);
    }
    // A copy would share the path, and the first of the two destroyed would remove the folder the
    // other still uses.
    TTempFolder(const TTempFolder&) = delete;
    TTempFolder& operator=(const TTempFolder&) = delete;

    std::string Write(const std::string& name, const std::string& bytes) const
    {
        const auto file = Path / name;
        // Binary mode keeps line ends such as "\r\n" byte for byte. The unnamed stream closes at
        // the end of this statement, so the bytes are flushed before the path is returned.
        std::ofstream(file, std::ios::binary) << bytes;
        return file.string();
    }
    std::filesystem::path Path;
};
