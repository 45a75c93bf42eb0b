// The proxy's sockets and its TLS: a certificate for 127.0.0.1 made afresh with its key,
// a listening socket on a free port, and a thread that answers each CONNECT and then
// serves the tunnel over TLS.
#include "kit/TlsTunnelProxy.h"

#include <arpa/inet.h>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include "kit/LoopbackServer.h"
#include "kit/URLLoader.h"

namespace kit_test {

namespace {

// Used on both sides of the present: the certificate holds from 86,400 seconds ago to 86,400
// seconds ahead.
constexpr long CERTIFICATE_SECONDS = 24 * 3600;
constexpr int READ_LIMIT_SECONDS = 5;  // a client that stops sending ends its connection
// The accept loop looks at stop_ again at least this often while no connection comes, so an idle
// proxy is joined quickly.
constexpr int POLL_MS = 50;
constexpr size_t MOST_HEAD_BYTES = 1u << 16;

// Reads with `read` (n bytes into a buffer, 0 or less at the end) until a whole request
// has come: its head and as much body as its Content-Length says.
template <class Read>
bool readRequest(Read read, std::string& head, std::string& body) {
    std::string data;
    char buf[4096];
    size_t headEnd = std::string::npos, length = 0;
    for (;;) {
        // Checked before each read, since the body may have come with the head. With headEnd 40
        // and length 5, 49 bytes are enough.
        if (headEnd != std::string::npos && data.size() >= headEnd + 4 + length) break;
        int n = read(buf, int(sizeof buf));
        // The bound is checked before the new bytes are added, so data can pass it by one buffer
        // at most. Once the head is known, the body's length is allowed on top.
        if (n <= 0 || data.size() > MOST_HEAD_BYTES + length) return false;
        data.append(buf, size_t(n));
        // The search covers all the data so far, so a blank line split between two reads is still
        // found.
        if (headEnd == std::string::npos && (headEnd = data.find("\r\n\r\n")) != std::string::npos) {
            HttpRequestSeen seen;
            LoopbackServer::parseHead(data.substr(0, headEnd), seen);
            auto it = seen.headers.find("content-length");
            if (it != seen.headers.end()) length = std::stoul(it->second);
        }
    }
    head = data.substr(0, headEnd);
    body = data.substr(headEnd + 4, length);
    return true;
}

std::string certificatePath() {
    // The process id keeps apart test processes running side by side, the counter the proxies
    // within one.
    static std::atomic<int> made{0};
    return (std::filesystem::temp_directory_path() /
            ("tls-tunnel-" + std::to_string(::getpid()) + "-" + std::to_string(made++) + ".pem"))
        .string();
}

} // namespace


// A key, its certificate for 127.0.0.1 signed by itself, and the server's context.
struct TlsTunnelProxy::Tls {
    EVP_PKEY* key = nullptr;
    X509* certificate = nullptr;
    SSL_CTX* context = nullptr;

    Tls() {
        key = EVP_EC_gen("P-256");
        certificate = X509_new();
        if (!key || !certificate) throw std::runtime_error("no key for the test proxy");
        // The field counts from zero: 2 means X.509 v3, the version that may carry the extensions
        // added below.
        X509_set_version(certificate, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
        X509_gmtime_adj(X509_getm_notBefore(certificate), -CERTIFICATE_SECONDS);
        X509_gmtime_adj(X509_getm_notAfter(certificate), CERTIFICATE_SECONDS);
        X509_set_pubkey(certificate, key);
        // This points into the certificate, which keeps owning it: the entry is added in place and
        // the name is not freed here.
        X509_NAME* name = X509_get_subject_name(certificate);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1,
                                   -1, 0);
        X509_set_issuer_name(certificate, name);
        X509V3_CTX ctx;
        X509V3_set_ctx_nodb(&ctx);
        X509V3_set_ctx(&ctx, certificate, certificate, nullptr, nullptr, 0);
        // A client checking an IP address looks for it among the alternative names. CA:TRUE lets
        // this self-signed certificate stand as its own issuer.
        for (auto [nid, value] : {std::pair{NID_subject_alt_name, "IP:127.0.0.1"},
                                  std::pair{NID_basic_constraints, "critical,CA:TRUE"}}) {
            X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
            // The certificate takes a copy, so the extension is freed in each round.
            X509_add_ext(certificate, ext, -1);
            X509_EXTENSION_free(ext);
        }
        // The signature covers every field set above, so any change to the certificate must come
        // before it.
        X509_sign(certificate, key, EVP_sha256());
        context = SSL_CTX_new(TLS_server_method());
        // The context takes its own references, so the destructor still frees the key and the
        // certificate.
        if (!context || SSL_CTX_use_certificate(context, certificate) != 1 ||
            SSL_CTX_use_PrivateKey(context, key) != 1)
            throw std::runtime_error("no TLS for the test proxy");
    }
    ~Tls() {
        SSL_CTX_free(context);
        X509_free(certificate);
        EVP_PKEY_free(key);
    }
    void write(const std::string& path) const {
        FILE* f = std::fopen(path.c_str(), "w");
        if (!f) throw std::runtime_error("cannot write " + path);
        PEM_write_X509(f, certificate);
        std::fclose(f);
    }
};

// The thread starts last because run() uses the socket, the context and the handler. The
// certificate file is written before its path is given to the loader.
TlsTunnelProxy::TlsTunnelProxy(std::string connectHead, Handler handler, int maxConnections, int lifetimeMs)
    : connectHead_(std::move(connectHead)), handler_(std::move(handler)), maxConnections_(maxConnections),
      lifetimeMs_(lifetimeMs), tls_(std::make_unique<Tls>()), certificateFile_(certificatePath()) {
    tls_->write(certificateFile_);
    kit::URLLoader::setTrustedCertificates(certificateFile_);
    listen_ = LoopbackServer::listenOnLoopback(port_);
    thread_ = std::thread([this] { run(); });
}

TlsTunnelProxy::~TlsTunnelProxy() {
    stop_ = true;
    // Joined before the socket is closed, as run() may still be polling it. A connection being
    // served is finished first.
    thread_.join();
    ::close(listen_);
    kit::URLLoader::setTrustedCertificates("");
    std::filesystem::remove(certificateFile_);
}

std::string TlsTunnelProxy::url() const { return "http://127.0.0.1:" + std::to_string(port_); }

std::vector<HttpRequestSeen> TlsTunnelProxy::requests() {
    std::lock_guard g(lock_);
    return seen_;
}

// Returns a copy of its own, so the handler runs without the lock held.
HttpRequestSeen TlsTunnelProxy::record(const std::string& head, const std::string& body) {
    HttpRequestSeen seen;
    LoopbackServer::parseHead(head, seen);
    seen.body = body;
    std::lock_guard g(lock_);
    seen_.push_back(seen);
    return seen;
}

void TlsTunnelProxy::run() {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(lifetimeMs_);
    // Only accepted connections use up the budget. The lifetime is looked at between connections
    // and does not cut one short.
    for (int served = 0; served < maxConnections_ && !stop_ && std::chrono::steady_clock::now() < end;) {
        pollfd p{listen_, POLLIN, 0};
        if (::poll(&p, 1, POLL_MS) <= 0) continue;
        int fd = ::accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        ++served;
        // The limit is for each receive, not the whole request. The TLS reads use the same socket,
        // so it bounds them too.
        timeval limit{READ_LIMIT_SECONDS, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
        serve(fd);
        ::close(fd);
    }
}

void TlsTunnelProxy::serve(int fd) {
    std::string head, body;
    auto plain = [fd](char* to, int n) { return int(::recv(fd, to, size_t(n), 0)); };
    // Bytes read past this request are dropped, so the client must await the answer before it
    // starts its handshake.
    if (!readRequest(plain, head, body)) return;
    record(head, body);
    if (::send(fd, connectHead_.data(), connectHead_.size(), MSG_NOSIGNAL) != ssize_t(connectHead_.size())) return;
    SSL* ssl = SSL_new(tls_->context);
    // SSL_free leaves a descriptor set this way open; run() closes it.
    SSL_set_fd(ssl, fd);
    auto secure = [ssl](char* to, int n) { return SSL_read(ssl, to, n); };
    if (SSL_accept(ssl) == 1 && readRequest(secure, head, body)) {
        std::string reply = handler_(record(head, body));
        SSL_write(ssl, reply.data(), int(reply.size()));
        // Sends the TLS closing notice without waiting for the client's own.
        SSL_shutdown(ssl);
    }
    SSL_free(ssl);
}

} // namespace kit_test
