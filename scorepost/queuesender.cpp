#include "queuesender.h"

#include <QTimer>

TQueueSender::TQueueSender(TUploadQueue& queue, std::chrono::milliseconds timeOut)
    : Queue(queue)
    , TimeOut(timeOut)
    , HTTP(UiQueue.Runner())
{
}

TQueueSender::~TQueueSender()
{
    HTTP.Cancel();
}

bool TQueueSender::Start(const std::string& url, const THttpProxy& proxy, TDone done)
{
    if (Running)
        return false;
    Url = url;
    Proxy = proxy;
    Done = std::move(done);
    Pending = Queue.Bodies();
    Sent = 0;
    Running = true;
    SendNext();
    return true;
}

void TQueueSender::SendNext()
{
    if (Pending.empty()) {
        Running = false;
        Done(Sent, 0, {});
        return;
    }
    THttpPostRequest request;
    request.Url = Url;
    // Sent as it was queued: the body line and its CR LF, as the first try sent it.
    request.Body = Pending.front() + "\r\n";
    request.Referer = "ScorePost";
    request.LocalProgram = "SendResults";
    request.Proxy = Proxy;
    request.TimeOut = TimeOut;
    // The previous post's worker may still be finishing after its last event.
    if (!HTTP.Post(std::move(request), *this))
        QTimer::singleShot(20, &UiQueue, [this] { SendNext(); });
}

void TQueueSender::HTTPPostEnded(const std::string& error)
{
    if (!error.empty()) {
        Running = false;
        Done(Sent, static_cast<int>(Pending.size()), error);
        return;
    }
    const TResult removed = Queue.Remove(Pending.front());
    Pending.erase(Pending.begin());
    ++Sent;
    if (!removed.Ok()) {
        Running = false;
        Done(Sent, static_cast<int>(Pending.size()), removed.Message());
        return;
    }
    SendNext();
}
