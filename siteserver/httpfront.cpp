#include "httpfront.h"

#include "siteapp.h"
#include "upload.h"

#include <httplib.h>

#include <sys/socket.h>

#include <atomic>
#include <chrono>
#include <ctime>
#include <mutex>
#include <optional>

namespace {

// When the request being handled on this thread arrived.
thread_local std::optional<std::chrono::steady_clock::time_point> RequestStart;

std::string UtcNow()
{
    const std::time_t now = std::time(nullptr);
    std::tm parts {};
    gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
    return text;
}

// Printable ASCII of a request line for the log; anything else as '?'.
std::string Printable(std::string_view text)
{
    std::string out(text.substr(0, 200));
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F || c == '"')
            c = '?';
    return out;
}

} // namespace

class TSiteHttpServer::TServer final : public httplib::Server {
public:
    // The library listens with a backlog of 5; a burst of new connections
    // would overflow it and wait for the clients' retransmissions.
    void WidenBacklog() { ::listen(svr_sock_, SOMAXCONN); }

    // Ends the accept loop without what stop() also does: marking the socket
    // closed, which makes every worker drop the connection it has accepted
    // but not read yet. Shut down instead, the socket wakes the accept loop
    // with an error; the workers then finish every connection in hand before
    // the loop's end joins them.
    void StopAccepting()
    {
        if (!Stopping.exchange(true))
            ::shutdown(svr_sock_, SHUT_RDWR);
    }
    [[nodiscard]] bool Stopped() const { return Stopping; }

private:
    std::atomic<bool> Stopping { false };
};

TSiteHttpServer::TSiteHttpServer(TSiteApp& app, std::FILE* log, int threads)
    : Server(std::make_unique<TServer>())
{
    TServer& server = *Server;
    server.new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<std::size_t>(threads)); };
    server.set_payload_max_length(MaxUploadBytes);
    server.set_keep_alive_max_count(1000);
    server.set_read_timeout(10);
    server.set_write_timeout(10);
    server.set_pre_routing_handler([](const httplib::Request&, httplib::Response&) {
        RequestStart = std::chrono::steady_clock::now();
        return httplib::Server::HandlerResponse::Unhandled;
    });
    const auto handle = [&app](const httplib::Request& request, httplib::Response& response) {
        TSiteRequest site { request.method, request.path, {}, {}, request.remote_addr };
        if (request.method == "POST")
            site.Body = request.body;
        else
            site.Query.insert(request.params.begin(), request.params.end());
        TSiteResponse reply = app.Handle(site);
        response.status = reply.Status;
        for (const auto& [name, value] : reply.Headers)
            response.set_header(name, value);
        response.set_content(std::move(reply.Body), reply.ContentType);
    };
    const httplib::Server::Handler handler = handle;
    server.Get(".*", handler);
    server.Post(".*", handler);
    server.Put(".*", handler);
    server.Patch(".*", handler);
    server.Delete(".*", handler);
    server.Options(".*", handler);
    // The library's own refusals (a body over the limit, a bad request line) get a text too.
    server.set_error_handler(httplib::Server::HandlerWithResponse([](const httplib::Request&, httplib::Response& response) {
        if (!response.body.empty())
            return httplib::Server::HandlerResponse::Unhandled;
        const std::string text = response.status == 413
            ? "the upload is longer than " + std::to_string(MaxUploadBytes) + " bytes\n"
            : std::to_string(response.status) + "\n";
        response.set_content(text, "text/plain; charset=utf-8");
        return httplib::Server::HandlerResponse::Handled;
    }));
    static std::mutex logLock;
    server.set_logger([log](const httplib::Request& request, const httplib::Response& response) {
        std::string took = "-";
        if (RequestStart) {
            const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(
                std::chrono::steady_clock::now() - *RequestStart)
                                    .count();
            took = std::to_string(micros / 1000) + "." + std::to_string(micros % 1000 / 100) + "ms";
            RequestStart.reset();
        }
        const std::string line = UtcNow() + " " + request.remote_addr + " \"" + Printable(request.method) + " "
            + Printable(request.target) + " " + Printable(request.version) + "\" " + std::to_string(response.status)
            + " " + std::to_string(response.body.size()) + " " + took + "\n";
        std::lock_guard guard(logLock);
        std::fputs(line.c_str(), log);
        std::fflush(log);
    });
}

TSiteHttpServer::~TSiteHttpServer() = default;

int TSiteHttpServer::Bind(const std::string& host, int port)
{
    int bound = port;
    if (port == 0)
        bound = Server->bind_to_any_port(host);
    else if (!Server->bind_to_port(host, port))
        bound = -1;
    if (bound > 0)
        Server->WidenBacklog();
    return bound;
}

bool TSiteHttpServer::Run()
{
    // The accept loop reports the shut-down socket as an error.
    return Server->listen_after_bind() || Server->Stopped();
}

void TSiteHttpServer::Stop()
{
    Server->StopAccepting();
}
