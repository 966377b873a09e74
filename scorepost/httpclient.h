#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

// An HTTP proxy; an empty host means a direct connection. Port 0 means none
// was given: a post through that proxy ends at once, saying so.
struct THttpProxy {
    std::string Host;
    int Port = 0;
    bool operator==(const THttpProxy&) const = default;
};

// How long a post may take, host lookup and redirects included.
inline constexpr std::chrono::milliseconds DefaultPostTimeOut { 30000 };

// One HTTP/1.0 POST of a form body.
struct THttpPostRequest {
    std::string Url;
    // Sent unchanged as the request body, with its length as Content-Length.
    std::string Body;
    std::string Referer;
    // The identification of the sending program, sent as the User-Agent.
    std::string LocalProgram;
    // The reply's status and header lines are written to this file; empty: nowhere.
    std::string HeaderFile;
    THttpProxy Proxy;
    // Bounds the whole post, redirects included: host lookup, connecting and
    // waiting for the reply.
    std::chrono::milliseconds TimeOut = DefaultPostTimeOut;
    // Replies 300 to 302 repeat the post at their Location this many times at
    // most; the next one counts as a failure.
    int MaxRedirects = 10;
};

// What the client reports while a post runs, always on the user-interface
// thread and in the order it happened.
class IHttpEvents {
public:
    virtual ~IHttpEvents() = default;
    virtual void HTTPHostResolved() = 0;
    virtual void HTTPConnect() = 0;
    // Only the messages that matter to the player: the wait for the reply,
    // redirects and errors.
    virtual void HTTPStatus(const std::string& text) = 0;
    // A part of the body has been accepted by the network.
    virtual void HTTPPacketSent() = 0;
    // The server answered below 300.
    virtual void HTTPSuccess() = 0;
    // The server answered 303 or above, or redirected too often.
    virtual void HTTPFailure() = 0;
    // No connection could be made, or the server did not answer in time.
    virtual void HTTPConnectionFailed() = 0;
    // The server's or the proxy's host name could not be resolved.
    virtual void HTTPInvalidHost() = 0;
    // The post is over and no further event of it follows. `error` is empty
    // when the server answered (after HTTPSuccess or HTTPFailure); otherwise it
    // is the client's own text of what went wrong.
    virtual void HTTPPostEnded(const std::string& error) = 0;
};

// What a post's worker shares with the client that started it.
struct THttpTransferState;

// Hands a piece of work to the user-interface thread, to run there later.
using TRunOnUiThread = std::function<void(std::function<void()>)>;

// Posts with libcurl on a worker thread, so the window stays responsive, and
// hands every event to the user-interface thread.
class THttpClient {
public:
    explicit THttpClient(TRunOnUiThread runOnUi);
    ~THttpClient();
    THttpClient(const THttpClient&) = delete;
    THttpClient& operator=(const THttpClient&) = delete;

    // Starts the post. False, and nothing happens, while an earlier one runs.
    bool Post(THttpPostRequest request, IHttpEvents& events);
    // Ends a running post within a moment; none of its events is delivered
    // after this returns. Does nothing when no post runs.
    void Cancel();
    [[nodiscard]] bool Busy() const;

private:
    TRunOnUiThread RunOnUi;
    std::shared_ptr<THttpTransferState> Current;
    std::thread Worker;
};
