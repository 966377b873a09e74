/*
 * Sends a form body by HTTP POST with libcurl on a worker thread and reports progress and outcome
 * as work queued for the user-interface thread. Post makes a fresh shared state and starts a
 * thread, whose TTransfer sets up one curl handle and performs it again for each redirect
 * followed. Curl's callbacks find their TTransfer through the data pointer and turn what they see
 * into events. The Cancelled flag ties both threads together: the worker stops on it, and each
 * queued event tests it before it calls the receiver.
 */
#include "httpclient.h"

#include <curl/curl.h>

#include <atomic>
#include <fstream>
#include <mutex>

struct THttpTransferState {
    std::atomic<bool> Cancelled { false };
    std::atomic<bool> Finished { false };
    std::mutex Lock;
    // The transfer's multi handle while one runs, so that Cancel can wake it
    // from its wait at once; guarded by Lock.
    CURLM* Multi = nullptr;

    void Cancel()
    {
        // The flag goes up before the lock is taken. If the worker has not published its handle
        // yet, Multi is null and Perform sees the flag before its first round; otherwise the
        // wake-up ends the current wait or the next one.
        Cancelled = true;
        std::lock_guard guard(Lock);
        if (Multi)
            curl_multi_wakeup(Multi);
    }
};

namespace {

void InitCurlOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

enum class TErrorKind { InvalidHost, ConnectionFailed, Other };

TErrorKind Classify(CURLcode code)
{
    switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
        return TErrorKind::InvalidHost;
    case CURLE_COULDNT_CONNECT:
    case CURLE_OPERATION_TIMEDOUT:
        return TErrorKind::ConnectionFailed;
    default:
        return TErrorKind::Other;
    }
}

// One post on the worker thread: the curl handle, its callbacks and the
// hand-over of events to the user-interface thread.
class TTransfer {
public:
    // Cancelled points at the flag but shares ownership of the whole state. It is made from State,
    // so State must stay declared before it.
    TTransfer(THttpPostRequest request, std::shared_ptr<THttpTransferState> state, IHttpEvents& events,
        TRunOnUiThread runOnUi)
        : Request(std::move(request))
        , State(state)
        , Cancelled(State, &State->Cancelled)
        , Events(events)
        , RunOnUi(std::move(runOnUi))
    {
    }

    void Run();

private:
    using TEvent = void (IHttpEvents::*)();

    void Emit(TEvent event);
    void EmitStatus(std::string text);
    void EmitEnd(std::string error);
    bool Configure(CURL* curl, curl_slist* headers);
    void Fail(CURLcode code);
    void WriteHeaderFile() const;
    CURLcode Perform(CURL* curl);

    static size_t OnHeader(char* data, size_t size, size_t count, void* self);
    static size_t OnBody(char* data, size_t size, size_t count, void* self);
    static int OnProgress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t uploaded);
    static int OnSocket(void* self, curl_socket_t, curlsocktype);
    static int OnConnected(void* self, char*, char*, int, int);

    THttpPostRequest Request;
    std::shared_ptr<THttpTransferState> State;
    // Outlives the transfer: events already queued for the user-interface
    // thread test it there.
    std::shared_ptr<std::atomic<bool>> Cancelled;
    IHttpEvents& Events;
    TRunOnUiThread RunOnUi;
    std::string ReplyHeader;
    curl_off_t Uploaded = 0;
    bool Resolved = false;
    char Error[CURL_ERROR_SIZE] = {};
};

void TTransfer::Emit(TEvent event)
{
    // Captures no `this`: the TTransfer is gone once the worker's run ends, perhaps before this
    // work gets its turn. The flag is tested at delivery, so events queued before a Cancel are
    // dropped too.
    RunOnUi([cancelled = Cancelled, events = &Events, event] {
        if (!*cancelled)
            (events->*event)();
    });
}

void TTransfer::EmitStatus(std::string text)
{
    RunOnUi([cancelled = Cancelled, events = &Events, text = std::move(text)] {
        if (!*cancelled)
            events->HTTPStatus(text);
    });
}

void TTransfer::EmitEnd(std::string error)
{
    RunOnUi([cancelled = Cancelled, events = &Events, error = std::move(error)] {
        if (!*cancelled)
            events->HTTPPostEnded(error);
    });
}

size_t TTransfer::OnHeader(char* data, size_t size, size_t count, void* self)
{
    static_cast<TTransfer*>(self)->ReplyHeader.append(data, size * count);
    return size * count;
}

size_t TTransfer::OnBody(char*, size_t size, size_t count, void*)
{
    // The reply's body is never examined.
    return size * count;
}

int TTransfer::OnProgress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t uploaded)
{
    auto* transfer = static_cast<TTransfer*>(self);
    if (*transfer->Cancelled)
        return 1;
    // Curl calls this often with an unchanged total, and only growth counts. For a body of 1000
    // bytes, totals of 0, 400, 400 and 1000 give two HTTPPacketSent and, at 1000, the waiting
    // text; an empty body gives neither.
    if (uploaded > transfer->Uploaded) {
        transfer->Uploaded = uploaded;
        transfer->Emit(&IHttpEvents::HTTPPacketSent);
        if (uploaded == static_cast<curl_off_t>(transfer->Request.Body.size()))
            transfer->EmitStatus("Waiting for the reply");
    }
    return 0;
}

// Called when the socket is made, that is once the host name has been looked up.
int TTransfer::OnSocket(void* self, curl_socket_t, curlsocktype)
{
    auto* transfer = static_cast<TTransfer*>(self);
    // Curl may make several sockets for one post, for instance when it tries a host's next
    // address; only the first is reported. Run clears the flag for each redirect.
    if (!transfer->Resolved) {
        transfer->Resolved = true;
        transfer->Emit(&IHttpEvents::HTTPHostResolved);
    }
    return CURL_SOCKOPT_OK;
}

int TTransfer::OnConnected(void* self, char*, char*, int, int)
{
    // Curl calls this when the connection is ready but the request not yet sent, so HTTPConnect
    // comes before that request's first HTTPPacketSent.
    static_cast<TTransfer*>(self)->Emit(&IHttpEvents::HTTPConnect);
    return CURL_PREREQFUNC_OK;
}

// Curl keeps the pointers to Error, the body and the header list without copying, so these must
// stay in place while the handle is in use. The result is false only when curl refuses the proxy
// port, for example 70000.
bool TTransfer::Configure(CURL* curl, curl_slist* headers)
{
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, Error);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // Holds for redirect targets too, as Run sets them on this same handle.
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_0));
    curl_easy_setopt(curl, CURLOPT_URL, Request.Url.c_str());
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, Request.Body.data());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(Request.Body.size()));
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_REFERER, Request.Referer.c_str());
    curl_easy_setopt(curl, CURLOPT_USERAGENT, Request.LocalProgram.c_str());
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(Request.TimeOut.count()));
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(Request.TimeOut.count()));
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &TTransfer::OnHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &TTransfer::OnBody);
    // Switches the progress callback on; without it no HTTPPacketSent would be reported.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &TTransfer::OnProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, this);
    curl_easy_setopt(curl, CURLOPT_SOCKOPTFUNCTION, &TTransfer::OnSocket);
    curl_easy_setopt(curl, CURLOPT_SOCKOPTDATA, this);
    curl_easy_setopt(curl, CURLOPT_PREREQFUNCTION, &TTransfer::OnConnected);
    curl_easy_setopt(curl, CURLOPT_PREREQDATA, this);
    // An empty proxy also keeps curl from taking one from the environment:
    // without a proxy setting the post goes straight to the server.
    curl_easy_setopt(curl, CURLOPT_PROXY, Request.Proxy.Host.c_str());
    if (Request.Proxy.Host.empty())
        return true;
    curl_easy_setopt(curl, CURLOPT_PROXYTYPE, static_cast<long>(CURLPROXY_HTTP));
    return curl_easy_setopt(curl, CURLOPT_PROXYPORT, static_cast<long>(Request.Proxy.Port)) == CURLE_OK;
}

void TTransfer::Fail(CURLcode code)
{
    // The error buffer holds the more detailed text but can be empty; then curl's general text for
    // the code stands in.
    std::string text = Error[0] != '\0' ? std::string(Error) : std::string(curl_easy_strerror(code));
    EmitStatus(text);
    switch (Classify(code)) {
    case TErrorKind::InvalidHost:
        Emit(&IHttpEvents::HTTPInvalidHost);
        break;
    case TErrorKind::ConnectionFailed:
        Emit(&IHttpEvents::HTTPConnectionFailed);
        break;
    case TErrorKind::Other:
        break;
    }
    EmitEnd(std::move(text));
}

void TTransfer::WriteHeaderFile() const
{
    if (Request.HeaderFile.empty())
        return;
    // Truncated for each reply, so after redirects the file holds only the last one's header.
    std::ofstream file(Request.HeaderFile, std::ios::binary | std::ios::trunc);
    file.write(ReplyHeader.data(), static_cast<std::streamsize>(ReplyHeader.size()));
}

// curl_easy_perform, but on a multi handle whose wait Cancel can break.
CURLcode TTransfer::Perform(CURL* curl)
{
    std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)> multi(curl_multi_init(), &curl_multi_cleanup);
    if (!multi || curl_multi_add_handle(multi.get(), curl) != CURLM_OK)
        return CURLE_OUT_OF_MEMORY;
    {
        std::lock_guard guard(State->Lock);
        State->Multi = multi.get();
    }
    CURLcode result = CURLE_ABORTED_BY_CALLBACK;
    while (!*Cancelled) {
        int running = 0;
        if (curl_multi_perform(multi.get(), &running) != CURLM_OK)
            break;
        if (running == 0) {
            int left = 0;
            const CURLMsg* message = curl_multi_info_read(multi.get(), &left);
            result = message && message->msg == CURLMSG_DONE ? message->data.result : CURLE_RECV_ERROR;
            break;
        }
        // Wakes on network activity, on curl's own time-outs and on Cancel.
        curl_multi_poll(multi.get(), nullptr, 0, 5000, nullptr);
    }
    {
        // Withdrawn under the lock before `multi` is destroyed, so that Cancel cannot wake a freed
        // handle.
        std::lock_guard guard(State->Lock);
        State->Multi = nullptr;
    }
    curl_multi_remove_handle(multi.get(), curl);
    return result;
}

void TTransfer::Run()
{
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headers(
        curl_slist_append(nullptr, "Content-Type: application/x-www-form-urlencoded"), &curl_slist_free_all);
    if (!curl || !headers) {
        EmitEnd("The HTTP client could not be started");
        return;
    }
    // Port 0 would make curl fall back to its own default proxy port, one the
    // user never gave.
    if (!Request.Proxy.Host.empty() && Request.Proxy.Port == 0) {
        std::string text = "The proxy port is missing: no port is set for the proxy server "
            + Request.Proxy.Host + ". Enter the proxy's port in the proxy settings.";
        EmitStatus(text);
        EmitEnd(std::move(text));
        return;
    }
    if (!Configure(curl.get(), headers.get())) {
        Emit(&IHttpEvents::HTTPConnectionFailed);
        EmitEnd("The proxy port " + std::to_string(Request.Proxy.Port) + " is not a valid port");
        return;
    }
    // Redirects are followed by hand, and the handle keeps its options, so each round posts the
    // same body. With MaxRedirects at 10, at most eleven posts go out; if the eleventh reply is a
    // redirect too, it ends as HTTPFailure.
    for (int redirects = 0;; ++redirects) {
        ReplyHeader.clear();
        Uploaded = 0;
        Resolved = false;
        Error[0] = '\0';
        const CURLcode result = Perform(curl.get());
        if (*Cancelled)
            return;
        if (result != CURLE_OK) {
            Fail(result);
            return;
        }
        WriteHeaderFile();
        long status = 0;
        curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &status);
        const char* location = nullptr;
        // Curl gives the target as a full URL even when the Location line is relative; without
        // such a line the pointer is null.
        curl_easy_getinfo(curl.get(), CURLINFO_REDIRECT_URL, &location);
        if (status >= 300 && status <= 302 && location && redirects < Request.MaxRedirects) {
            EmitStatus(std::string("Moved to ") + location);
            // curl_easy_setopt copies the string, so `location` may go with the next perform.
            curl_easy_setopt(curl.get(), CURLOPT_URL, location);
            continue;
        }
        // An HTTP error status is still an answer: 404 gives HTTPFailure with an empty end text,
        // since only curl's own errors go through Fail.
        Emit(status < 300 ? &IHttpEvents::HTTPSuccess : &IHttpEvents::HTTPFailure);
        EmitEnd({});
        return;
    }
}

} // namespace

THttpClient::THttpClient(TRunOnUiThread runOnUi)
    : RunOnUi(std::move(runOnUi))
{
    InitCurlOnce();
}

THttpClient::~THttpClient()
{
    Cancel();
}

bool THttpClient::Post(THttpPostRequest request, IHttpEvents& events)
{
    if (Busy())
        return false;
    // A finished worker must still be joined, since assigning to a joinable std::thread ends the
    // program.
    if (Worker.joinable())
        Worker.join();
    // A fresh state per post: events still queued from a cancelled one keep their own raised flag
    // and stay silent.
    Current = std::make_shared<THttpTransferState>();
    Worker
        = std::thread([state = Current, request = std::move(request), &events, runOnUi = RunOnUi]() mutable {
              TTransfer(std::move(request), state, events, std::move(runOnUi)).Run();
              state->Finished = true;
          });
    return true;
}

void THttpClient::Cancel()
{
    // Also raises the flag of a post whose worker is done but whose events are still queued. When
    // this is called on the user-interface thread, no event can be between its test and its
    // delivery.
    if (Current)
        Current->Cancel();
    if (Worker.joinable())
        Worker.join();
}

bool THttpClient::Busy() const
{
    return Current && !Current->Finished;
}
