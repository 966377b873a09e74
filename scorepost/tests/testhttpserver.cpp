/*
 * Runs a small HTTP server for tests on a loopback port chosen by the system. One background
 * thread accepts a connection, reads a full request, records it and sends what the responder
 * returns, then turns to the next. The record is shared with the test's thread and guarded by
 * Lock, while Stopping tells every wait on the server's thread to give up. A request counts as
 * received before its reply is made, so a test that has waited for it may still be ahead of the
 * reply.
 */
#include "testhttpserver.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace {

// Port 0 lets the system choose a free port, which PortOf then reads back. The socket is bound but
// not yet listening, and the caller must close it.
int BindLocal(int port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int yes = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        throw std::runtime_error("cannot bind a local port");
    return fd;
}

int PortOf(int fd)
{
    sockaddr_in address {};
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    return ntohs(address.sin_port);
}

std::string Lower(std::string text)
{
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // bytes above 127 can be as plain char.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Waits for `fd` to become readable; false when stopping or after 5 seconds.
bool WaitReadable(int fd, const std::atomic<bool>& stopping)
{
    // Waits in slices of 50 ms so that a stop is noticed quickly.
    for (int i = 0; i < 100 && !stopping; ++i) {
        pollfd item { fd, POLLIN, 0 };
        if (::poll(&item, 1, 50) > 0)
            return true;
    }
    return false;
}

} // namespace

std::string TRecordedRequest::Header(const std::string& name) const
{
    const std::string lower = Lower(Head);
    // The leading line break ties the match to the start of a header line, so "Length" does not
    // match inside "Content-Length". Lowering keeps the length, so a position found in the copy
    // also fits Head.
    const std::string key = "\r\n" + Lower(name) + ":";
    const auto at = lower.find(key);
    if (at == std::string::npos)
        return {};
    auto begin = at + key.size();
    while (begin < Head.size() && Head[begin] == ' ')
        ++begin;
    return Head.substr(begin, Head.find("\r\n", begin) - begin);
}

TTestHttpServer::TTestHttpServer(TResponder responder)
    : Responder(std::move(responder))
    , Listener(BindLocal(0))
    , Port_(PortOf(Listener))
{
    ::listen(Listener, 8);
    // Started last, when the socket listens and every member the thread uses is ready.
    Thread = std::thread([this] { Serve(); });
}

TTestHttpServer::~TTestHttpServer()
{
    // The flag must be set before the join, or Serve would never return. The listener is closed
    // only after the thread has stopped polling it.
    Stopping = true;
    Thread.join();
    ::close(Listener);
}

std::string TTestHttpServer::Address() const
{
    return "http://127.0.0.1:" + std::to_string(Port_);
}

std::vector<TRecordedRequest> TTestHttpServer::Requests() const
{
    std::lock_guard guard(Lock);
    return Received;
}

bool TTestHttpServer::WaitForRequests(std::size_t count, std::chrono::milliseconds limit) const
{
    // Looks every 10 ms; a limit of zero gives false without looking.
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (Requests().size() >= count)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// Each line in `extraHeaders` must end with its own "\r\n", because the blank line that closes the
// head follows directly.
std::string TTestHttpServer::Reply(
    const std::string& status, const std::string& extraHeaders, const std::string& body)
{
    return "HTTP/1.0 " + status + "\r\nContent-Type: text/html\r\nContent-Length: "
        + std::to_string(body.size()) + "\r\n" + extraHeaders + "\r\n" + body;
}

void TTestHttpServer::Serve()
{
    while (!Stopping) {
        // Polls before accepting, since a blocking accept would not notice Stopping.
        pollfd item { Listener, POLLIN, 0 };
        if (::poll(&item, 1, 50) <= 0)
            continue;
        const int connection = ::accept4(Listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0)
            continue;
        Handle(connection);
        ::close(connection);
    }
}

void TTestHttpServer::Handle(int connection)
{
    std::string data;
    std::size_t headEnd = std::string::npos;
    std::size_t wanted = 0;
    char buffer[4096];
    while (!Stopping && data.size() < (1u << 20)) {
        // The request is complete once head and announced body are in: a head of 100 bytes with
        // Content-Length 20 needs 120 bytes.
        if (headEnd != std::string::npos && data.size() >= headEnd + wanted)
            break;
        if (!WaitReadable(connection, Stopping))
            return;
        const auto got = ::recv(connection, buffer, sizeof buffer, 0);
        if (got <= 0)
            return;
        data.append(buffer, static_cast<std::size_t>(got));
        // Searches all data so far, as the blank line may be split between two reads. Adding 4
        // keeps it in the head; without a Content-Length no body is awaited.
        if (headEnd == std::string::npos && (headEnd = data.find("\r\n\r\n")) != std::string::npos) {
            headEnd += 4;
            TRecordedRequest probe { data.substr(0, headEnd), {} };
            const std::string length = probe.Header("Content-Length");
            wanted = length.empty() ? 0 : std::stoul(length);
        }
    }
    if (headEnd == std::string::npos)
        return;
    TRecordedRequest request { data.substr(0, headEnd), data.substr(headEnd) };
    int index = 0;
    {
        // The lock is released before the responder runs, so a responder may itself call
        // Requests().
        std::lock_guard guard(Lock);
        index = static_cast<int>(Received.size());
        Received.push_back(request);
    }
    const std::optional<std::string> reply = Responder(request, index);
    if (!reply) {
        // Holding this connection also holds the only server thread, so later connections go
        // unserved until the destructor runs.
        while (!Stopping)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return;
    }
    ::send(connection, reply->data(), reply->size(), MSG_NOSIGNAL);
}

int UnusedLocalPort()
{
    const int fd = BindLocal(0);
    const int port = PortOf(fd);
    ::close(fd);
    return port;
}
