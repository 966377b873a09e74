/*
 * Runs a private tinyproxy process for a test. The constructor writes a configuration into a new
 * temporary folder, starts the program with it and waits until its port accepts connections; the
 * destructor stops the process and removes the folder. A failed start does not throw, so a test
 * must ask Running() before it uses the port.
 */
#include "tinyproxy.h"

#include "testhttpserver.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

bool Accepts(int port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return ok;
}

} // namespace

TTinyProxy::TTinyProxy()
{
    // mkdtemp writes the final name over the X's, so this must be a writable array.
    char pattern[] = "/tmp/brikavo-tinyproxy-XXXXXX";
    Folder = ::mkdtemp(pattern);
    Port_ = UnusedLocalPort();
    const auto config = Folder / "tinyproxy.conf";
    std::ofstream(config) << "Port " << Port_ << "\nListen 127.0.0.1\nTimeout 10\nAllow 127.0.0.1\n"
                          << "LogFile \"" << (Folder / "tinyproxy.log").string() << "\"\nLogLevel Connect\n"
                          << "PidFile \"" << (Folder / "tinyproxy.pid").string() << "\"\nMaxClients 4\n";
    const std::string program = "tinyproxy";
    const std::string configPath = config.string();
    char* argv[] = { const_cast<char*>(program.c_str()), const_cast<char*>("-d"), const_cast<char*>("-c"),
        const_cast<char*>(configPath.c_str()), nullptr };
    if (::posix_spawnp(&Pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) {
        Pid = -1;
        return;
    }
    // Tries up to 100 times, 20 ms apart, so about two seconds.
    for (int i = 0; i < 100 && !Running_; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        Running_ = Accepts(Port_);
    }
}

TTinyProxy::~TTinyProxy()
{
    // Guards against a Pid of -1, with which kill would signal every process it may.
    if (Pid > 0) {
        ::kill(Pid, SIGTERM);
        ::waitpid(Pid, nullptr, 0);
    }
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(Folder, ignored);
}

std::string TTinyProxy::Log() const
{
    std::ifstream file(Folder / "tinyproxy.log");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}
