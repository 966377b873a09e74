#pragma once

#include "httpclient.h"
#include "uiqueue.h"
#include "uploadqueue.h"

#include <functional>
#include <string>
#include <vector>

// Sends the queued uploads one after the other. A body the server answers
// (whatever the answer: a refused table would be refused again) leaves the
// queue; the first one that fails without an answer ends the run and keeps
// it and the rest for the next start.
class TQueueSender final : private IHttpEvents {
public:
    // Called on the user-interface thread once the run is over.
    using TDone = std::function<void(int sent, int kept, const std::string& error)>;

    TQueueSender(TUploadQueue& queue, std::chrono::milliseconds timeOut);
    ~TQueueSender() override;

    // Starts sending every queued body to `url`. False while a run goes on.
    bool Start(const std::string& url, const THttpProxy& proxy, TDone done);
    [[nodiscard]] bool Busy() const { return Running; }

private:
    void SendNext();

    void HTTPHostResolved() override { }
    void HTTPConnect() override { }
    void HTTPStatus(const std::string&) override { }
    void HTTPPacketSent() override { }
    void HTTPSuccess() override { }
    void HTTPFailure() override { }
    void HTTPConnectionFailed() override { }
    void HTTPInvalidHost() override { }
    void HTTPPostEnded(const std::string& error) override;

    TUploadQueue& Queue;
    std::chrono::milliseconds TimeOut;
    std::string Url;
    THttpProxy Proxy;
    TDone Done;
    std::vector<std::string> Pending;
    int Sent = 0;
    bool Running = false;
    // Declared before the client, whose worker hands events to it.
    TUiThreadQueue UiQueue;
    THttpClient HTTP;
};
