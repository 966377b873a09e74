// Three real server processes on one PostgreSQL behind Debian's nginx, as
// the README's cluster runs them; one is killed with SIGKILL while uploads
// come in through nginx.
#include "siteprocess.h"
#include "testdatabase.h"
#include "uploadbody.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

// Debian's nginx on 127.0.0.1:port, spreading requests over the servers'
// ports as scripts/site-cluster.sh configures it (a request whose server
// went away is tried on the next one, uploads included: a table is stored
// once whoever stores it). Everything it writes stays in `folder`.
class TNginx {
public:
    TNginx(const std::string& folder, int port, const std::vector<int>& servers)
    {
        std::filesystem::create_directories(folder);
        const std::string conf = folder + "/nginx.conf";
        std::ofstream out(conf);
        out << "daemon off; worker_processes 1; pid " << folder << "/nginx.pid; error_log " << folder
            << "/error.log;\nevents { worker_connections 512; }\nhttp {\n  access_log off;\n";
        for (const char* temp : { "client_body", "proxy", "fastcgi", "uwsgi", "scgi" })
            out << "  " << temp << "_temp_path " << folder << "/" << temp << ";\n";
        out << "  upstream brikavo {\n";
        for (const int server : servers)
            out << "    server 127.0.0.1:" << server << " max_fails=1 fail_timeout=10s;\n";
        out << "    keepalive 16;\n  }\n  server {\n    listen 127.0.0.1:" << port
            << ";\n    location / {\n      proxy_pass http://brikavo;\n      proxy_http_version 1.1;\n"
               "      proxy_set_header Connection \"\";\n"
               "      proxy_set_header X-Forwarded-For $proxy_add_x_forwarded_for;\n"
               "      proxy_next_upstream error timeout http_502 non_idempotent;\n"
               "      proxy_connect_timeout 2s;\n    }\n  }\n}\n";
        out.close();
        std::vector<std::string> arguments { "/usr/sbin/nginx", "-c", conf, "-e", folder + "/error.log" };
        std::vector<char*> argv;
        for (std::string& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        if (::posix_spawn(&Pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
            Pid = -1;
    }
    ~TNginx()
    {
        if (Pid > 0) {
            ::kill(Pid, SIGTERM);
            ::waitpid(Pid, nullptr, 0);
        }
    }
    TNginx(const TNginx&) = delete;
    TNginx& operator=(const TNginx&) = delete;
    [[nodiscard]] bool Started() const { return Pid > 0; }

private:
    pid_t Pid = -1;
};

// The replies to `uploads` through the port, from `clients` threads at once,
// in the uploads' order; `answered` counts the replies as they come.
std::vector<THttpReply> UploadAll(
    int port, const std::vector<std::string>& uploads, int clients, std::atomic<int>& answered)
{
    std::vector<THttpReply> replies(uploads.size());
    std::atomic<std::size_t> next { 0 };
    std::vector<std::thread> threads;
    for (int c = 0; c < clients; ++c)
        threads.emplace_back([&] {
            for (std::size_t i; (i = next++) < uploads.size();) {
                replies[i] = PostUpload(port, uploads[i]);
                ++answered;
                answered.notify_all();
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    return replies;
}

} // namespace

// One of three servers behind nginx is killed with SIGKILL while uploads
// come in: every upload answered "stored" is in the database exactly once
// (nothing answered and lost, nothing stored twice by nginx trying it on
// another server), and nginx goes on serving pages and storing uploads
// through the other two.
TEST(ClusterTest, OneOfThreeServersKilledDuringUploadsLosesNoStoredTable)
{
    ASSERT_TRUE(std::filesystem::exists("/usr/sbin/nginx")) << "nginx is missing: run scripts/setup.sh";
    TTestDatabase database(TSqlDialect::Postgres);
    std::vector<std::unique_ptr<TSiteProcess>> servers;
    std::vector<int> ports;
    for (int i = 0; i < 3; ++i) {
        std::vector<std::string> arguments = database.ServerArguments();
        for (const char* argument :
            { "--upload-limit", "0", "--trusted-proxy", "127.0.0.1", "--threads", "8" })
            arguments.emplace_back(argument);
        servers.push_back(std::make_unique<TSiteProcess>(arguments));
        ASSERT_NE(servers.back()->Port(), 0) << "server " << i << " did not start";
        ports.push_back(servers.back()->Port());
    }
    const int port = UnusedLocalPort();
    TNginx nginx(database.Folder() + "/nginx", port, ports);
    ASSERT_TRUE(nginx.Started());
    int status = 0;
    for (int attempt = 0; attempt < 600 && status != 200; ++attempt) {
        status = Get(port, "/brikavo/").Status;
        if (status != 200)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_EQ(status, 200) << "nginx did not answer";

    std::vector<std::string> uploads;
    for (int n = 0; n < 300; ++n)
        uploads.push_back(UploadBody(
            { { "Player" + std::to_string(n % 37), 100 + n } }, "t" + std::to_string(n) + "@kill"));
    std::atomic<int> answered { 0 };
    std::vector<THttpReply> replies;
    std::thread load([&] { replies = UploadAll(port, uploads, 6, answered); });
    for (int seen = answered; seen < 100; seen = answered)
        answered.wait(seen);
    servers[1].reset(); // SIGKILL, and waited for
    load.join();

    std::map<std::string, int> inDatabase; // e-mail -> stored tables
    for (const TSqlRow& row : database.Connect()->Run("SELECT email FROM uploads"))
        ++inDatabase[row[0].value_or("")];
    int stored = 0;
    int failed = 0;
    for (std::size_t n = 0; n < uploads.size(); ++n) {
        const std::string email = "t" + std::to_string(n) + "@kill";
        if (replies[n].Status != 200) {
            ++failed;
            continue;
        }
        stored += replies[n].Body == "stored\n" ? 1 : 0;
        // "already stored": nginx tried it again after the killed server had stored it.
        EXPECT_EQ(inDatabase[email], 1) << email << " answered " << replies[n].Body;
    }
    EXPECT_GE(stored, 200);
    EXPECT_EQ(failed, 0) << "uploads not answered 200 through nginx";
    for (const auto& [email, count] : inDatabase)
        EXPECT_EQ(count, 1) << email;

    // The other two go on.
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(Get(port, "/brikavo/index.phtml?page=bestscores").Status, 200);
    EXPECT_EQ(PostUpload(port, UploadBody({ { "After", 5 } }, "after@kill")).Body, "stored\n");
}
