#pragma once
// A tiny HTTP server on 127.0.0.1 for the HTTP tests: it answers each request with
// what the handler returns (a whole raw response; empty keeps the connection open
// without answering), records what it received, and stops by itself when destroyed,
// after its connection budget or after its lifetime, whichever comes first.
#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace kit_test {

struct HttpRequestSeen {
    std::string method, path, body;
    std::map<std::string, std::string> headers;  // names in lower case
};

class LoopbackServer {
public:
    using Handler = std::function<std::string(const HttpRequestSeen&)>;

    explicit LoopbackServer(Handler handler, int maxConnections = 8, int lifetimeMs = 10000);
    ~LoopbackServer();

    std::string url(const std::string& path) const;
    std::vector<HttpRequestSeen> requests();

    // A port on which nothing listens.
    static int closedPort();
    // A socket listening on a free loopback port, which goes into port.
    static int listenOnLoopback(int& port);
    // A request's head (request line and header lines, without the blank line) read into req.
    static void parseHead(const std::string& head, HttpRequestSeen& req);

private:
    void run();
    static bool readRequest(int fd, HttpRequestSeen& req);

    Handler handler_;
    int maxConnections_, lifetimeMs_;
    int listen_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::mutex lock_;
    std::vector<HttpRequestSeen> seen_;
    std::thread thread_;
};

} // namespace kit_test
