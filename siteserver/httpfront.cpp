#include "httpfront.h"

#include "siteapp.h"
#include "upload.h"
#include "urlquery.h"

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/thread_pool.hpp>
#include <boost/beast/core/bind_handler.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http.hpp>

#include <malloc.h>
#include <sys/socket.h>

#include <algorithm>
#include <atomic>
#include <ctime>
#include <iterator>
#include <mutex>
#include <optional>
#include <vector>

namespace {

namespace beast = boost::beast;
namespace http = beast::http;
namespace net = boost::asio;
using tcp = net::ip::tcp;
using TSteady = std::chrono::steady_clock;
using TResponsePtr = std::shared_ptr<http::response<http::string_body>>;

// The request line and the header fields together; a browser sends well
// under 2 KiB. The count bounds the work per request, the size its memory.
constexpr std::size_t MaxHeaderBytes = 8192;
constexpr std::size_t MaxHeaderFields = 64;
// What one connection may hold read ahead of its parser: a whole request
// and a pipelined one behind it.
constexpr std::size_t MaxBufferedBytes = 2 * (MaxHeaderBytes + MaxUploadBytes);
// At a stop, how long a connection with nothing received is kept: a request
// sent just before the signal may still be on its way through the kernel.
constexpr std::chrono::milliseconds IdleGrace { 300 };

std::string UtcNow()
{
    const std::time_t now = std::time(nullptr);
    std::tm parts {};
    gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
    return text;
}

// Printable ASCII of outside text for the log; anything else as '?'.
std::string Printable(std::string_view text)
{
    std::string out(text.substr(0, 200));
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F || c == '"')
            c = '?';
    return out;
}

std::string_view View(beast::string_view text)
{
    return { text.data(), text.size() };
}

std::string VersionText(unsigned version)
{
    return "HTTP/" + std::to_string(version / 10) + "." + std::to_string(version % 10);
}

// One line per request:
//   time address "METHOD target VERSION" status bytes took ["reason"]
// status "-" for a request the connection ended before it could be answered;
// took is the time to handle the request once it had arrived.
struct TLogEntry {
    std::string Address;
    std::string RequestLine = "-";
    std::string Status;
    std::size_t Bytes = 0;
    std::optional<TSteady::duration> Took;
    std::string Reason;
};

class TLog {
public:
    explicit TLog(std::FILE* file)
        : File(file)
    {
    }

    void Write(const TLogEntry& entry)
    {
        std::string took = "-";
        if (entry.Took) {
            const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(*entry.Took).count();
            took = std::to_string(micros / 1000) + "." + std::to_string(micros % 1000 / 100) + "ms";
        }
        std::string line = UtcNow() + " " + entry.Address + " \"" + entry.RequestLine + "\" " + entry.Status
            + " " + std::to_string(entry.Bytes) + " " + took;
        if (!entry.Reason.empty())
            line += " \"" + Printable(entry.Reason) + "\"";
        line += "\n";
        std::lock_guard guard(Lock);
        std::fputs(line.c_str(), File);
        std::fflush(File);
    }

private:
    std::FILE* File;
    std::mutex Lock;
};

// What every connection shares. The event loop runs on one thread; the
// application runs on the worker threads.
struct TShared {
    TShared(TSiteApp& app, std::FILE* log, const THttpLimits& limits)
        : App(app)
        , Log(log)
        , Limits(limits)
        , Workers(static_cast<std::size_t>(limits.Threads))
    {
    }

    TSiteApp& App;
    TLog Log;
    THttpLimits Limits;
    net::io_context Io { 1 };
    net::thread_pool Workers;
    std::atomic<std::size_t> Open { 0 };
    bool Stopping = false; // event loop only
};

TResponsePtr TextResponse(unsigned version, int status, const std::string& text)
{
    auto response
        = std::make_shared<http::response<http::string_body>>(static_cast<http::status>(status), version);
    response->set(http::field::content_type, "text/plain; charset=utf-8");
    response->body() = text + "\n";
    response->prepare_payload();
    return response;
}

// The reason a refusal goes to the log with.
std::string ReasonOf(const TSiteResponse& reply)
{
    if (reply.Status < 400)
        return {};
    if (!reply.Reason.empty())
        return reply.Reason;
    if (reply.ContentType.starts_with("text/plain"))
        return reply.Body.substr(0, reply.Body.find('\n'));
    return {};
}

// The client behind a trusted proxy: the last address of X-Forwarded-For
// that is not itself a trusted proxy (each proxy appends the peer it saw, so
// what stands left of that is the client's own claim). The peer when the
// peer is no trusted proxy or the field names no valid address.
std::string ClientAddress(
    const std::string& peer, std::string_view forwarded, const std::vector<std::string>& trusted)
{
    const auto isTrusted = [&trusted](std::string_view address) {
        return std::find(trusted.begin(), trusted.end(), address) != trusted.end();
    };
    if (forwarded.empty() || !isTrusted(peer))
        return peer;
    std::string client = peer;
    while (!forwarded.empty()) {
        const std::size_t comma = forwarded.rfind(',');
        std::string_view entry = comma == std::string_view::npos ? forwarded : forwarded.substr(comma + 1);
        forwarded = comma == std::string_view::npos ? std::string_view() : forwarded.substr(0, comma);
        while (!entry.empty() && (entry.front() == ' ' || entry.front() == '\t'))
            entry.remove_prefix(1);
        while (!entry.empty() && (entry.back() == ' ' || entry.back() == '\t'))
            entry.remove_suffix(1);
        beast::error_code error;
        const net::ip::address address = net::ip::make_address(std::string(entry), error);
        if (error)
            return client;
        client = address.to_string();
        if (!isTrusted(client))
            return client;
    }
    return client;
}

// One client connection, from its accept to its close. Everything but
// Handle runs on the event loop.
class TSession : public std::enable_shared_from_this<TSession> {
public:
    TSession(tcp::socket socket, TShared& shared, std::string address)
        : Shared(shared)
        , Stream(std::move(socket))
        , Buffer(MaxBufferedBytes)
        , Address(std::move(address))
    {
    }
    ~TSession() { --Shared.Open; }
    TSession(const TSession&) = delete;
    TSession& operator=(const TSession&) = delete;

    void Start() { ReadRequest(); }

    // At the server's stop: an idle connection ends once `idleToo` (a
    // request a client sent just before may still be on its way); one that
    // is receiving a request gets the grace (`force` ends it too).
    void Stop(bool force, bool idleToo)
    {
        if (State == TState::Closed || (State == TState::Reading && (force || (idleToo && Idle())))) {
            beast::error_code ignored;
            Stream.socket().close(ignored);
        }
    }

private:
    enum class TState { Reading, Handling, Writing, Closed };

    // Waiting for a request of which nothing has come: no byte parsed, none
    // buffered, none in the socket that the loop has yet to read.
    [[nodiscard]] bool Idle()
    {
        if (Parser->got_some() || Buffer.size() > 0)
            return false;
        beast::error_code error;
        const std::size_t waiting = Stream.socket().available(error);
        return error || waiting == 0;
    }

    void ReadRequest()
    {
        State = TState::Reading;
        Parser.emplace();
        Parser->header_limit(MaxHeaderBytes);
        Parser->body_limit(MaxUploadBytes);
        Stream.expires_after(Shared.Limits.RequestTime);
        http::async_read_header(
            Stream, Buffer, *Parser, beast::bind_front_handler(&TSession::OnHeader, shared_from_this()));
    }

    void OnHeader(beast::error_code error, std::size_t)
    {
        if (error)
            return OnReadError(error);
        const auto& request = Parser->get();
        if (static_cast<std::size_t>(std::distance(request.begin(), request.end())) > MaxHeaderFields)
            return Refuse(431, "more than " + std::to_string(MaxHeaderFields) + " header fields");
        if (request.version() >= 11 && beast::iequals(request[http::field::expect], "100-continue")
            && !Parser->is_done()) {
            auto proceed = std::make_shared<http::response<http::empty_body>>(
                http::status::continue_, request.version());
            http::async_write(Stream, *proceed,
                [self = shared_from_this(), proceed](beast::error_code failed, std::size_t) {
                    if (failed)
                        return self->Close();
                    self->ReadBody();
                });
            return;
        }
        ReadBody();
    }

    void ReadBody()
    {
        if (Parser->is_done())
            return Dispatch();
        http::async_read(
            Stream, Buffer, *Parser, [self = shared_from_this()](beast::error_code error, std::size_t) {
                if (error)
                    return self->OnReadError(error);
                self->Dispatch();
            });
    }

    void OnReadError(beast::error_code error)
    {
        const bool partial = Parser->got_some();
        if (error == http::error::header_limit || error == http::error::buffer_overflow)
            return Refuse(
                431, "the request header is longer than " + std::to_string(MaxHeaderBytes) + " bytes");
        if (error == http::error::body_limit)
            return Refuse(413, "the upload is longer than " + std::to_string(MaxUploadBytes) + " bytes");
        if (error == beast::error::timeout && partial)
            return Refuse(408,
                "the request did not arrive within " + std::to_string(Shared.Limits.RequestTime.count())
                    + " s");
        if (&error.category() == &http::make_error_code(http::error::bad_target).category()
            && error != http::error::end_of_stream && error != http::error::partial_message)
            return Refuse(400, "bad request: " + error.message());
        if (partial)
            Shared.Log.Write({ Address, RequestLine(), "-", 0, std::nullopt,
                "the connection ended before the request was complete: " + error.message() });
        Close();
    }

    [[nodiscard]] std::string RequestLine() const
    {
        const auto& request = Parser->get();
        if (request.method_string().empty())
            return "-";
        return Printable(View(request.method_string())) + " " + Printable(View(request.target())) + " "
            + VersionText(request.version());
    }

    // Answers and closes; the rest of the request is not read.
    void Refuse(int status, const std::string& reason)
    {
        const auto& request = Parser->get();
        const unsigned version = request.method_string().empty() ? 11 : request.version();
        TResponsePtr response = TextResponse(version, status, reason);
        response->keep_alive(false);
        Shared.Log.Write({ Address, RequestLine(), std::to_string(status), response->body().size(),
            std::nullopt, reason });
        Refused = true;
        Write(std::move(response));
    }

    void Dispatch()
    {
        State = TState::Handling;
        auto request = std::make_shared<http::request<http::string_body>>(Parser->release());
        net::post(
            Shared.Workers, [self = shared_from_this(), request, guard = net::make_work_guard(Shared.Io)] {
                self->Handle(*request);
            });
    }

    // On a worker thread.
    void Handle(http::request<http::string_body>& request)
    {
        const auto start = TSteady::now();
        const std::string_view target = View(request.target());
        const std::size_t question = target.find('?');
        TSiteRequest site;
        site.Method = std::string(View(request.method_string()));
        site.Path = DecodeUrlPart(target.substr(0, question), PlusIsSpace::No);
        if (request.method() == http::verb::post)
            site.Body = std::move(request.body());
        else if (question != std::string_view::npos)
            site.Query = ParseQuery(target.substr(question + 1));
        site.RemoteAddress
            = ClientAddress(Address, View(request["X-Forwarded-For"]), Shared.Limits.TrustedProxies);
        site.AcceptLanguage = std::string(View(request[http::field::accept_language]));
        TSiteResponse reply = Shared.App.Handle(site);

        auto response = std::make_shared<http::response<http::string_body>>(
            static_cast<http::status>(reply.Status), request.version());
        response->set(http::field::content_type, reply.ContentType);
        for (const auto& [name, value] : reply.Headers)
            response->set(name, value);
        response->keep_alive(request.keep_alive());
        const std::size_t size = reply.Body.size();
        const std::string reason = ReasonOf(reply);
        if (request.method() == http::verb::head) {
            response->content_length(size);
        } else {
            response->body() = std::move(reply.Body);
            response->prepare_payload();
        }
        Shared.Log.Write({ site.RemoteAddress,
            Printable(View(request.method_string())) + " " + Printable(target) + " "
                + VersionText(request.version()),
            std::to_string(reply.Status), size, TSteady::now() - start, reason });
        net::post(Shared.Io, [self = shared_from_this(), response] { self->Write(response); });
    }

    // The header and the body leave in one write.
    void Write(TResponsePtr response)
    {
        if (Shared.Stopping)
            response->keep_alive(false);
        State = TState::Writing;
        Stream.expires_after(Shared.Limits.RequestTime);
        http::async_write(
            Stream, *response, [self = shared_from_this(), response](beast::error_code error, std::size_t) {
                // A stop that came during the write does not end the
                // connection here: the client may have its next request
                // under way already; the stop's watch ends it when idle.
                if (error || !response->keep_alive())
                    return self->Close();
                self->ReadRequest();
            });
    }

    // After a refusal the client may still be sending the request: what it
    // sends is read and dropped for a moment, since closing a socket with
    // unread bytes resets the connection and the client would lose the answer.
    void Close()
    {
        State = TState::Closed;
        beast::error_code ignored;
        Stream.socket().shutdown(tcp::socket::shutdown_send, ignored);
        if (Refused && !Shared.Stopping) {
            Stream.expires_after(std::chrono::seconds(2));
            Drain();
        }
    }

    void Drain()
    {
        Buffer.clear();
        Stream.async_read_some(Buffer.prepare(Buffer.max_size()),
            [self = shared_from_this()](beast::error_code error, std::size_t) {
                if (!error)
                    self->Drain();
            });
    }

    TShared& Shared;
    beast::tcp_stream Stream;
    beast::flat_buffer Buffer;
    std::optional<http::request_parser<http::string_body>> Parser;
    const std::string Address;
    TState State = TState::Reading;
    bool Refused = false;
};

std::string AddressText(const tcp::endpoint& peer)
{
    const net::ip::address address = peer.address();
    if (address.is_v6() && address.to_v6().is_v4_mapped())
        return net::ip::make_address_v4(net::ip::v4_mapped, address.to_v6()).to_string();
    return address.to_string();
}

} // namespace

class TSiteHttpServer::TServer {
public:
    TServer(TSiteApp& app, std::FILE* log, const THttpLimits& limits)
        : Shared(app, log, limits)
        , Acceptor(Shared.Io)
        , Timer(Shared.Io)
    {
    }

    int Bind(const std::string& host, int port)
    {
        beast::error_code error;
        tcp::resolver resolver(Shared.Io);
        const auto found = resolver.resolve(host, std::to_string(port), tcp::resolver::passive, error);
        if (error || found.empty())
            return -1;
        const tcp::endpoint endpoint = found.begin()->endpoint();
        Acceptor.open(endpoint.protocol(), error);
        if (!error)
            Acceptor.set_option(net::socket_base::reuse_address(true), error);
        if (!error)
            Acceptor.bind(endpoint, error);
        if (!error)
            Acceptor.listen(net::socket_base::max_listen_connections, error);
        if (error)
            return -1;
        return Acceptor.local_endpoint().port();
    }

    bool Run()
    {
        Accept();
        Shared.Io.run();
        Shared.Workers.join();
        return true;
    }

    void Stop()
    {
        net::post(Shared.Io, [this] { StopNow(); });
    }

private:
    void Accept()
    {
        Acceptor.async_accept([this](beast::error_code error, tcp::socket socket) {
            if (Shared.Stopping)
                return;
            if (error == net::error::no_descriptors || error == net::error::no_buffer_space
                || error == net::error::no_memory) {
                // Out of descriptors: try again in a moment rather than spin.
                Timer.expires_after(std::chrono::milliseconds(100));
                Timer.async_wait([this](beast::error_code) {
                    if (!Shared.Stopping)
                        Accept();
                });
                return;
            }
            if (!error)
                Admit(std::move(socket));
            Accept();
        });
    }

    void Admit(tcp::socket socket)
    {
        beast::error_code error;
        const tcp::endpoint peer = socket.remote_endpoint(error);
        std::string address = error ? std::string("-") : AddressText(peer);
        if (Shared.Open >= Shared.Limits.MaxConnections) {
            // A short answer fits in the socket's buffer; it is not waited for.
            const std::string text = "too many open connections; try again in a moment\n";
            const std::string busy
                = "HTTP/1.1 503 Service Unavailable\r\nContent-Type: text/plain; charset=utf-8\r\n"
                  "Retry-After: 5\r\nConnection: close\r\nContent-Length: "
                + std::to_string(text.size()) + "\r\n\r\n" + text;
            [[maybe_unused]] const auto sent
                = ::send(socket.native_handle(), busy.data(), busy.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
            Shared.Log.Write({ std::move(address), "-", "503", text.size(), std::nullopt,
                "more than " + std::to_string(Shared.Limits.MaxConnections) + " open connections" });
            return;
        }
        socket.set_option(tcp::no_delay(true), error);
        ++Shared.Open;
        auto session = std::make_shared<TSession>(std::move(socket), Shared, std::move(address));
        Remember(session);
        session->Start();
    }

    // The registry Stop walks; ended sessions are dropped as it grows.
    void Remember(const std::shared_ptr<TSession>& session)
    {
        if (Sessions.size() >= 2 * Shared.Open + 64) {
            std::erase_if(Sessions, [](const std::weak_ptr<TSession>& weak) { return weak.expired(); });
            // Memory that a crowd of connections held goes back to the system.
            ::malloc_trim(0);
        }
        Sessions.push_back(session);
    }

    void StopNow()
    {
        if (Shared.Stopping)
            return;
        Shared.Stopping = true;
        beast::error_code ignored;
        Acceptor.close(ignored);
        Timer.cancel();
        const auto now = TSteady::now();
        WatchStop(now + IdleGrace, now + Shared.Limits.StopGrace);
    }

    // Until no connection is left: after a moment, ends the idle ones; at
    // the grace's end, those still receiving. The rest are being answered,
    // each within its own deadline.
    void WatchStop(TSteady::time_point idleEnd, TSteady::time_point graceEnd)
    {
        const auto now = TSteady::now();
        const bool over = now >= graceEnd;
        const bool idleToo = now >= idleEnd;
        if (EachSession([over, idleToo](TSession& session) { session.Stop(over, idleToo); }) == 0)
            return;
        Timer.expires_after(std::chrono::milliseconds(20));
        Timer.async_wait([this, idleEnd, graceEnd](beast::error_code error) {
            if (!error)
                WatchStop(idleEnd, graceEnd);
        });
    }

    // The number of sessions alive.
    template <typename TCall> std::size_t EachSession(TCall call)
    {
        std::size_t alive = 0;
        for (const auto& weak : Sessions)
            if (const auto session = weak.lock()) {
                call(*session);
                ++alive;
            }
        return alive;
    }

    TShared Shared;
    tcp::acceptor Acceptor;
    net::steady_timer Timer;
    std::vector<std::weak_ptr<TSession>> Sessions; // event loop only
};

TSiteHttpServer::TSiteHttpServer(TSiteApp& app, std::FILE* log, const THttpLimits& limits)
    : Server(std::make_unique<TServer>(app, log, limits))
{
}

TSiteHttpServer::~TSiteHttpServer() = default;

int TSiteHttpServer::Bind(const std::string& host, int port)
{
    return Server->Bind(host, port);
}

bool TSiteHttpServer::Run()
{
    return Server->Run();
}

void TSiteHttpServer::Stop()
{
    Server->Stop();
}
