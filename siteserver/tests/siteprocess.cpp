/*
 * Starts the site server as a child process with its standard output on a pipe, and talks HTTP to
 * it over blocking loopback sockets. The constructor reads the pipe until the address line gives
 * the port, then hands the pipe to a thread that appends later lines to Lines. From then on Lock
 * guards Lines and Grew wakes callers waiting for more. Get and PostUpload build a request and
 * pass it to Exchange, which connects, sends, reads until the close and splits the reply.
 */
#include "siteprocess.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <cstring>

extern char** environ;

TSiteProcess::TSiteProcess(const std::vector<std::string>& arguments)
{
    std::vector<std::string> all { std::string(BRIKAVO_APPDIR) + "/brikavo-site", "--listen", "127.0.0.1:0" };
    all.insert(all.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (auto& argument : all)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    int fds[2];
    if (::pipe(fds) != 0)
        return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's standard output becomes the pipe's write end. Both processes must drop their
    // other copies of that end, since a read reports end of file only when no writer is left.
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addclose(&actions, fds[1]);
    if (::posix_spawn(&Pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
        Pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    // The first lines name the data file and the address; the port comes from the address.
    std::string line;
    char c = 0;
    // One byte at a time, so that nothing after the address line is taken from the pipe before
    // Read gets it. Lines needs no lock here because the thread has not started. If the server
    // exits early, read returns 0 and Port_ stays 0.
    while (Pid > 0 && ::read(fds[0], &c, 1) == 1) {
        if (c != '\n') {
            line += c;
            continue;
        }
        Lines.push_back(line);
        const std::string prefix = "listening on http://127.0.0.1:";
        if (line.starts_with(prefix)) {
            Port_ = std::atoi(line.c_str() + prefix.size());
            break;
        }
        line.clear();
    }
    // The thread now owns the descriptor and closes it at end of file. It also keeps the pipe
    // drained, so the server cannot block on a full one.
    Reader = std::thread([this, fd = fds[0]] { Read(fd); });
}

void TSiteProcess::Read(int fd)
{
    std::string line;
    char buffer[4096];
    for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0;) {
        for (ssize_t i = 0; i < got; ++i) {
            if (buffer[i] != '\n') {
                line += buffer[i];
                continue;
            }
            std::lock_guard guard(Lock);
            Lines.push_back(line);
            line.clear();
            Grew.notify_all();
        }
    }
    ::close(fd);
}

TSiteProcess::~TSiteProcess()
{
    // The kill comes before the join, because Read returns only once the write end is closed.
    if (Pid > 0) {
        ::kill(Pid, SIGKILL);
        ::waitpid(Pid, nullptr, 0);
    }
    if (Reader.joinable())
        Reader.join();
}

std::vector<std::string> TSiteProcess::Output() const
{
    std::lock_guard guard(Lock);
    return Lines;
}

std::vector<std::string> TSiteProcess::OutputOf(std::size_t lines) const
{
    std::unique_lock guard(Lock);
    // The wait releases Lock, so Read can append meanwhile. Lines read by the constructor count
    // too.
    Grew.wait_for(guard, std::chrono::seconds(30), [&] { return Lines.size() >= lines; });
    return Lines;
}

std::optional<int> TSiteProcess::Terminate(std::chrono::seconds limit)
{
    if (Pid <= 0)
        return std::nullopt;
    ::kill(Pid, SIGTERM);
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        int status = 0;
        // WNOHANG keeps the loop able to notice the limit. Once the child is reaped its id may be
        // reused, so Pid is reset and the destructor sends no signal to it.
        if (::waitpid(Pid, &status, WNOHANG) == Pid) {
            Pid = -1;
            if (Reader.joinable())
                Reader.join();
            // -1 stands for an end by a signal. Read has been joined, so Lines is complete.
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // Pid is kept, so the destructor still kills the server.
    return std::nullopt;
}

std::string THttpReply::Header(const std::string& name) const
{
    std::string lower = Head;
    std::transform(
        lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    // The leading line break ties the match to the start of a header: "Length" does not match
    // inside "Content-Length". Lowering keeps the length, so positions in the lowered copy fit
    // Head.
    std::string key = "\r\n" + name + ":";
    std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::tolower(c); });
    const std::size_t at = lower.find(key);
    if (at == std::string::npos)
        return {};
    std::size_t start = at + key.size();
    while (start < Head.size() && Head[start] == ' ')
        ++start;
    return Head.substr(start, Head.find("\r\n", start) - start);
}

int UnusedLocalPort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    // Binding to port 0 lets the system choose; getsockname then writes the choice into address.
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0
        && ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    ::close(fd);
    return port;
}

int Connect(int port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // A silent server ends a recv after 30 s instead of hanging the test.
    timeval timeout { 30, 0 };
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool SendAll(int fd, const std::string& bytes)
{
    for (std::size_t sent = 0; sent < bytes.size();) {
        // MSG_NOSIGNAL turns a broken connection into an error return rather than a SIGPIPE that
        // would end the test process.
        const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

std::string ReceiveUntil(int fd, const std::string& until)
{
    std::string raw;
    char c = 0;
    // Every string ends with an empty mark, so the loop below would stop before its first byte.
    if (!until.empty()) {
        // Byte by byte, so nothing after the mark is taken from the socket.
        while (!raw.ends_with(until) && ::recv(fd, &c, 1, 0) == 1)
            raw += c;
        return raw;
    }
    char buffer[8192];
    for (ssize_t got; (got = ::recv(fd, buffer, sizeof buffer, 0)) > 0;)
        raw.append(buffer, static_cast<std::size_t>(got));
    return raw;
}

THttpReply Exchange(int port, const std::string& request)
{
    THttpReply reply;
    const int fd = Connect(port);
    if (fd < 0)
        return reply;
    SendAll(fd, request);
    const std::string raw = ReceiveUntil(fd);
    ::close(fd);
    const std::size_t end = raw.find("\r\n\r\n");
    if (end == std::string::npos || !raw.starts_with("HTTP/1."))
        return reply;
    // Keeps the last header's line break, which Header looks for as the end of a value.
    reply.Head = raw.substr(0, end + 2);
    reply.Body = raw.substr(end + 4);
    // Skips the nine characters of "HTTP/1.1 ", so "HTTP/1.1 200 OK" gives 200.
    reply.Status = std::atoi(raw.c_str() + 9);
    return reply;
}

THttpReply Get(int port, const std::string& target)
{
    return Exchange(port, "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
}

THttpReply PostUpload(int port, const std::string& body, const std::string& version)
{
    // Exchange reads until the close, which HTTP/1.0 does by default; HTTP/1.1 has to ask for it.
    return Exchange(port,
        "POST /shared/sbs.php3 " + version
            + "\r\nHost: 127.0.0.1\r\nUser-Agent: SendResults\r\nAccept: */*\r\nReferer: ScorePost\r\n"
              "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: "
            + std::to_string(body.size()) + (version == "HTTP/1.1" ? "\r\nConnection: close" : "")
            + "\r\n\r\n" + body);
}
