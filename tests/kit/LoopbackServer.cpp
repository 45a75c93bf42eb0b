// The loopback server's sockets: a listening socket on a free port, and a thread that
// accepts, reads each request whole, records it and sends the handler's reply.
#include "kit/LoopbackServer.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cctype>
#include <chrono>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace kit_test {

// Members are filled in before the body runs, so by the time the thread starts, run() finds the
// handler, the budget and the lifetime in place.
LoopbackServer::LoopbackServer(Handler handler, int maxConnections, int lifetimeMs)
    : handler_(std::move(handler)), maxConnections_(maxConnections), lifetimeMs_(lifetimeMs) {
    // The socket listens before the thread exists and before the constructor returns, so url() has
    // its port at once, and a client that connects early waits in the backlog until run() accepts
    // it.
    listen_ = listenOnLoopback(port_);
    thread_ = std::thread([this] { run(); });
}

// run() polls listen_ until it sees stop_, so the order is fixed: set the flag, join, and only
// then close the socket. The join can take a while if a request is still being read or the handler
// is still running.
LoopbackServer::~LoopbackServer() {
    stop_ = true;
    thread_.join();
    ::close(listen_);
}

std::string LoopbackServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

// Returns a copy made under the lock, because the server thread may be appending to seen_ at the
// same moment.
std::vector<HttpRequestSeen> LoopbackServer::requests() {
    std::lock_guard g(lock_);
    return seen_;
}

// A socket bound to a free loopback port, which goes into port.
static int boundOnLoopback(int& port) {
    int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // Zeroing the address leaves port 0 in it, which asks the kernel to pick a free port;
    // getsockname below reads back which one it chose.
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
    port = ntohs(a.sin_port);
    return s;
}

int LoopbackServer::listenOnLoopback(int& port) {
    int s = boundOnLoopback(port);
    ::listen(s, 8);
    return s;
}

// The socket is bound only to learn a free port number, and is closed without ever listening.
int LoopbackServer::closedPort() {
    int port = 0;
    ::close(boundOnLoopback(port));
    return port;
}

void LoopbackServer::run() {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(lifetimeMs_);
    std::vector<int> held;  // connections left unanswered on purpose
    for (int served = 0; served < maxConnections_ && !stop_ && std::chrono::steady_clock::now() < end;) {
        pollfd p{listen_, POLLIN, 0};
        // Waiting 50 ms at a time brings the loop back to its conditions, so stop_ and the
        // lifetime are noticed even when nobody connects.
        if (::poll(&p, 1, 50) <= 0) continue;
        int fd = ::accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        // Counted before the request is read, so a connection that sends nothing usable also
        // spends one of maxConnections_.
        ++served;
        HttpRequestSeen req;
        if (!readRequest(fd, req)) {
            ::close(fd);
            continue;
        }
        {
            // Recorded before the reply goes out, so a client that has its answer finds its
            // request in requests(). The lock is released before the handler runs, so the handler
            // may call requests() itself.
            std::lock_guard g(lock_);
            seen_.push_back(req);
        }
        std::string reply = handler_(req);
        if (reply.empty()) {
            held.push_back(fd);
            continue;
        }
        // send may take only part of the reply, so the loop goes on from off. MSG_NOSIGNAL turns a
        // client that has gone away into an error return instead of a SIGPIPE that would end the
        // process.
        for (size_t off = 0; off < reply.size();) {
            ssize_t n = ::send(fd, reply.data() + off, reply.size() - off, MSG_NOSIGNAL);
            if (n <= 0) break;
            off += size_t(n);
        }
        ::close(fd);
    }
    // Spending the connection budget ends the loop above, but unanswered connections must stay
    // open until destruction or the end of the lifetime, or their clients would see a close
    // instead of silence.
    while (!stop_ && std::chrono::steady_clock::now() < end && !held.empty())
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    for (int fd : held) ::close(fd);
}

// Gives up with false when 2 seconds pass without data, or when the client closes or fails before
// the request is complete.
bool LoopbackServer::readRequest(int fd, HttpRequestSeen& req) {
    std::string data;
    char buf[4096];
    size_t headerEnd = std::string::npos;
    size_t contentLength = 0;
    for (;;) {
        // The 4 is the length of the blank-line marker: with the head ending at offset 60 and a
        // content-length of 5, the request is whole at 69 bytes.
        if (headerEnd != std::string::npos && data.size() >= headerEnd + 4 + contentLength) break;
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 2000) <= 0) return false;
        ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n <= 0) return false;
        data.append(buf, size_t(n));
        // The search covers all data so far, not just the latest read, so a marker split between
        // two reads is still found. Without a content-length header the body counts as empty.
        if (headerEnd == std::string::npos && (headerEnd = data.find("\r\n\r\n")) != std::string::npos) {
            parseHead(data.substr(0, headerEnd), req);
            auto it = req.headers.find("content-length");
            if (it != req.headers.end()) contentLength = std::stoul(it->second);
        }
    }
    req.body = data.substr(headerEnd + 4, contentLength);
    return true;
}

// For "GET /a HTTP/1.1" the spaces are at 3 and 6, so the method is the first 3 characters and the
// path the 2 from offset 4.
void LoopbackServer::parseHead(const std::string& head, HttpRequestSeen& req) {
    size_t lineEnd = head.find("\r\n");
    std::string first = head.substr(0, lineEnd);
    size_t sp1 = first.find(' '), sp2 = first.find(' ', sp1 + 1);
    req.method = first.substr(0, sp1);
    req.path = first.substr(sp1 + 1, sp2 - sp1 - 1);
    // pos stands on the line break before the header line to be read, hence the + 2 throughout; a
    // head with no line break has no headers and skips the loop.
    for (size_t pos = lineEnd; pos != std::string::npos && pos + 2 < head.size();) {
        size_t next = head.find("\r\n", pos + 2);
        std::string line = head.substr(pos + 2, next == std::string::npos ? std::string::npos : next - pos - 2);
        size_t colon = line.find(':');
        if (colon != std::string::npos) {
            std::string name = line.substr(0, colon);
            // Lower case lets readRequest find "content-length" however the client spelt it. A
            // name that comes again replaces the earlier value.
            std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
            size_t v = line.find_first_not_of(' ', colon + 1);
            req.headers[name] = v == std::string::npos ? "" : line.substr(v);
        }
        pos = next;
    }
}

} // namespace kit_test
