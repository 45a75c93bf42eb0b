#pragma once
// An https server behind a proxy of its own, on 127.0.0.1, for the tests of what a
// proxy's answer may do to a reply. Each connection opens with a CONNECT, answered with
// the head the test gives (status line and headers, as a proxy sends them); the same
// connection then serves the tunnel itself over TLS, with a certificate made for
// 127.0.0.1, and answers the request inside with the handler's reply. The certificate
// is written to a file of its own, which the game's transfers trust while the proxy
// lives (kit::URLLoader::setTrustedCertificates; the system's again when it goes). It
// stops when destroyed, after its connection budget or after its lifetime, whichever
// comes first.
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "kit/LoopbackServer.h"

namespace kit_test {

class TlsTunnelProxy {
public:
    using Handler = LoopbackServer::Handler;

    TlsTunnelProxy(std::string connectHead, Handler handler, int maxConnections = 8, int lifetimeMs = 10000);
    ~TlsTunnelProxy();
    TlsTunnelProxy(const TlsTunnelProxy&) = delete;
    TlsTunnelProxy& operator=(const TlsTunnelProxy&) = delete;

    // The proxy's address, for https_proxy.
    std::string url() const;
    // The file of the certificate it serves, in PEM.
    const std::string& certificateFile() const { return certificateFile_; }
    // What came, in order: each CONNECT, then the request inside its tunnel.
    std::vector<HttpRequestSeen> requests();

private:
    struct Tls;
    void run();
    void serve(int fd);
    HttpRequestSeen record(const std::string& head, const std::string& body);

    std::string connectHead_;
    Handler handler_;
    int maxConnections_, lifetimeMs_;
    std::unique_ptr<Tls> tls_;
    std::string certificateFile_;
    int listen_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::mutex lock_;
    std::vector<HttpRequestSeen> seen_;
    std::thread thread_;
};

} // namespace kit_test
