#include "kit/URLLoader.h"

#include <chrono>
#include <functional>
#include <new>
#include <stdexcept>
#include <csignal>
#include <gtest/gtest.h>
#include <thread>

#include "HeldLookup.h"
#include "LoopbackServer.h"
#include "ScopedEnv.h"
#include "TlsTunnelProxy.h"
#include "kit/Application.h"
#include "kit/IOErrorEvent.h"
#include "kit/MainThread.h"

using kit::URLLoader;
using kit::URLRequest;
using kit_test::LoopbackServer;
using kit_test::HttpRequestSeen;
using kit_test::HeldLookup;
using kit_test::ScopedEnv;
using kit_test::TlsTunnelProxy;

namespace {

// What a loader reported, recorded by its listeners.
struct Outcome {
    int completes = 0;
    int errors = 0;
    std::string errorText;
    void listen(URLLoader& l) {
        l.addEventListener(kit::Event::COMPLETE, [this](kit::Event&) { ++completes; });
        l.addEventListener<kit::IOErrorEvent>(kit::Event::IO_ERROR, [this](kit::IOErrorEvent& e) {
            ++errors;
            errorText = e.text;
        });
    }
    bool done() const { return completes + errors > 0; }
};

// Runs the main-thread queue as frames would, until the outcome is in (at most 5 s).
void pump(const Outcome& o) {
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!o.done() && std::chrono::steady_clock::now() < end) {
        kit::MainThread::runPending();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

// Runs the main-thread queue as frames would until the lookup hook holds a lookup:
// each run returns while the lookup is held, or this never ends.
void runFramesUntilHeld(const HeldLookup& held) {
    while (held.entered() == 0) {
        kit::MainThread::runPending();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    for (int i = 0; i < 3; ++i) kit::MainThread::runPending();
}

std::string reply(const std::string& status, const std::string& body, const std::string& extra = "") {
    return "HTTP/1.1 " + status + "\r\n" + extra + "Content-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

} // namespace

TEST(URLLoader, GetsATextReplyWithItsStatusAndCookies) {
    LoopbackServer server([](const HttpRequestSeen&) {
        return reply("200 OK", "1", "Set-Cookie: PHPSESSID=abc123; path=/\r\nset-cookie: theme=dark\r\n");
    });
    Outcome o;
    auto loader = URLLoader::create();
    o.listen(*loader);
    std::weak_ptr<URLLoader> weak = loader;
    std::string text;
    int status = 0;
    std::vector<std::string> cookies;
    loader->addEventListener(kit::Event::COMPLETE, [&](kit::Event&) {
        auto l = weak.lock();  // alive while its listeners run
        ASSERT_TRUE(l);
        text = l->text();
        status = l->status();
        cookies = l->getCookies();
    });
    loader->load(URLRequest(server.url("/tessary/login.php?user=a%20b&pass=x")));
    loader.reset();  // the transfer keeps its loader alive
    pump(o);
    ASSERT_EQ(o.completes, 1) << o.errorText;
    EXPECT_EQ(text, "1");
    EXPECT_EQ(status, 200);
    EXPECT_EQ(cookies, (std::vector<std::string>{"PHPSESSID=abc123", "theme=dark"}));
    EXPECT_TRUE(weak.expired()) << "a finished loader is not held any more";
    auto seen = server.requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "GET");
    EXPECT_EQ(seen[0].path, "/tessary/login.php?user=a%20b&pass=x");
    EXPECT_EQ(seen[0].headers.count("cookie"), 0u);
}

// A scheme is the same whatever its letters' case, as in any address bar.
TEST(URLLoader, AnAddressWithItsSchemeInCapitalsIsFetched) {
    LoopbackServer server([](const HttpRequestSeen&) { return reply("200 OK", "1"); });
    const std::string url = server.url("/caps");
    ASSERT_EQ(url.rfind("http://", 0), 0u);
    for (const std::string scheme : {"HTTP://", "Http://"}) {
        SCOPED_TRACE(scheme);
        Outcome o;
        auto loader = URLLoader::create();
        o.listen(*loader);
        loader->load(URLRequest(scheme + url.substr(7)));
        pump(o);
        EXPECT_EQ(o.completes, 1) << o.errorText;
        EXPECT_EQ(loader->text(), "1");
    }
    EXPECT_EQ(server.requests().size(), 2u);
}

TEST(URLLoader, PostsABodyWithContentTypeAndCookieAndGetsBytes) {
    const std::string packet("\x00\x05zlib\x00\xff", 8);
    LoopbackServer server([&](const HttpRequestSeen&) { return reply("200 OK", packet); });
    Outcome o;
    auto loader = URLLoader::create();
    loader->dataFormat = kit::URLLoaderDataFormat::BINARY;
    o.listen(*loader);
    URLRequest req(server.url("/tessary/upload_save.php?id=0"));
    req.method = "POST";
    req.contentType = "application/octet-stream";
    req.data = kit::ByteArray::fromString(packet);
    req.cookieString = "PHPSESSID=abc123";
    loader->load(req);
    pump(o);
    ASSERT_EQ(o.completes, 1) << o.errorText;
    EXPECT_EQ(loader->bytes().toString(), packet);
    auto seen = server.requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "POST");
    EXPECT_EQ(seen[0].body, packet);
    EXPECT_EQ(seen[0].headers["content-type"], "application/octet-stream");
    EXPECT_EQ(seen[0].headers["cookie"], "PHPSESSID=abc123");
}

TEST(URLLoader, AnyReplyCompletesWhateverItsStatus) {
    LoopbackServer server([](const HttpRequestSeen&) { return reply("404 Not Found", "nope"); });
    Outcome o;
    auto loader = URLLoader::create();
    o.listen(*loader);
    loader->load(URLRequest(server.url("/missing")));
    pump(o);
    EXPECT_EQ(o.completes, 1);
    EXPECT_EQ(loader->status(), 404);
    EXPECT_EQ(loader->text(), "nope");
}

TEST(URLLoader, FailuresReportAnIOError) {
    LoopbackServer silent([](const HttpRequestSeen&) { return std::string(); });  // never answers
    struct Case {
        const char* name;
        std::string url;
        double timeout;
        bool atOnce;  // reported inside load()
    } cases[] = {
        {"timeout", silent.url("/slow"), 0.3, false},
        {"refused", "http://127.0.0.1:" + std::to_string(LoopbackServer::closedPort()) + "/", 5, false},
        {"not http", "file:///etc/passwd", 5, true},
        {"empty address", "", 5, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Outcome o;
        auto loader = URLLoader::create();
        o.listen(*loader);
        URLRequest req(c.url);
        req.timeoutSeconds = c.timeout;
        loader->load(req);
        EXPECT_EQ(o.errors, c.atOnce ? 1 : 0);
        pump(o);
        EXPECT_EQ(o.errors, 1);
        EXPECT_EQ(o.completes, 0);
        EXPECT_FALSE(o.errorText.empty());
        EXPECT_FALSE(loader->loading());
    }
}

// A reply whose own work fails on the transfer's thread (a download that runs out of memory
// while it is inflated) is no reply: the request fails, naming why, and hands over nothing.
TEST(URLLoader, AReplyThatCannotBeTakenInFailsNamingWhy) {
    LoopbackServer server([](const HttpRequestSeen&) { return reply("200 OK", "packet", "Set-Cookie: s=1\r\n"); });
    struct Case {
        const char* name;
        std::function<kit::ByteArray(kit::ByteArray&&)> prepare;
    } cases[] = {
        {"out of memory", [](kit::ByteArray&&) -> kit::ByteArray { throw std::bad_alloc(); }},
        {"a failure of its own", [](kit::ByteArray&&) -> kit::ByteArray { throw std::runtime_error("bad packet"); }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        Outcome o;
        auto loader = URLLoader::create();
        o.listen(*loader);
        URLRequest req(server.url("/download"));
        req.prepareReply = c.prepare;
        loader->load(req);
        pump(o);
        EXPECT_EQ(o.completes, 0);
        EXPECT_EQ(o.errors, 1);
        EXPECT_NE(o.errorText.find("could not be taken in"), std::string::npos) << o.errorText;
        EXPECT_EQ(loader->bytes().length(), 0u) << "nothing of the reply is handed over";
        EXPECT_TRUE(loader->getCookies().empty());
    }
}

// A loader used again for a transfer that fails tells nothing of its last reply: neither
// at once, nor while the new one runs, nor when it fails.
TEST(URLLoader, ALoaderUsedAgainKeepsNothingOfItsLastReply) {
    LoopbackServer server([](const HttpRequestSeen&) { return reply("200 OK", "1", "Set-Cookie: PHPSESSID=old\r\n"); });
    struct Case {
        const char* name;
        std::string url;
    } cases[] = {
        {"refused", "http://127.0.0.1:" + std::to_string(LoopbackServer::closedPort()) + "/"},
        {"not http", "file:///etc/passwd"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto loader = URLLoader::create();
        Outcome first;
        first.listen(*loader);
        loader->load(URLRequest(server.url("/")));
        pump(first);
        ASSERT_EQ(loader->status(), 200);
        ASSERT_EQ(loader->getCookies(), (std::vector<std::string>{"PHPSESSID=old"}));

        int statusAtError = -1;
        std::vector<std::string> cookiesAtError{"unset"};
        loader->addEventListener<kit::IOErrorEvent>(kit::Event::IO_ERROR, [&](kit::IOErrorEvent&) {
            statusAtError = loader->status();
            cookiesAtError = loader->getCookies();
        });
        Outcome again;
        again.listen(*loader);
        loader->load(URLRequest(c.url));
        EXPECT_EQ(loader->status(), 0) << "as it starts";
        EXPECT_TRUE(loader->getCookies().empty()) << "as it starts";
        pump(again);
        EXPECT_EQ(again.errors, 1);
        EXPECT_EQ(statusAtError, 0);
        EXPECT_TRUE(cookiesAtError.empty());
        EXPECT_EQ(loader->text(), "");
    }
}

TEST(URLLoader, ClosingARunningTransferReportsNothing) {
    LoopbackServer silent([](const HttpRequestSeen&) { return std::string(); });
    Outcome o;
    auto loader = URLLoader::create();
    o.listen(*loader);
    loader->load(URLRequest(silent.url("/a")));
    for (int i = 0; i < 20; ++i) kit::MainThread::runPending();
    loader->close();
    EXPECT_EQ(URLLoader::activeTransfers(), 0u);
    for (int i = 0; i < 20; ++i) kit::MainThread::runPending();
    EXPECT_FALSE(o.done());
}

TEST(URLLoader, RedirectsAreRepliesThatLeadNowhere) {
    LoopbackServer elsewhere([](const HttpRequestSeen&) { return reply("200 OK", "1"); });
    struct Case {
        const char* status;
        const char* method;
    } cases[] = {
        {"301 Moved Permanently", "GET"}, {"302 Found", "POST"},          {"303 See Other", "POST"},
        {"307 Temporary Redirect", "POST"}, {"308 Permanent Redirect", "GET"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        LoopbackServer server([&](const HttpRequestSeen& r) {
            return reply(c.status, "moved", "Location: " + elsewhere.url(r.path) + "\r\n");
        });
        Outcome o;
        auto loader = URLLoader::create();
        o.listen(*loader);
        URLRequest req(server.url("/tessary/upload_save.php?id=1"));
        req.method = c.method;
        req.data = kit::ByteArray::fromString("packet");
        loader->load(req);
        pump(o);
        ASSERT_EQ(o.completes, 1) << o.errorText;
        EXPECT_EQ(loader->status(), std::atoi(c.status));
        EXPECT_EQ(loader->text(), "moved");
        EXPECT_EQ(server.requests().size(), 1u);
    }
    EXPECT_TRUE(elsewhere.requests().empty());
}

TEST(URLLoader, AReplyWhoseHeadersPassTheirBoundFails) {
    // Lines of 64 KB each, well within what one header line may be.
    std::string cookies;
    for (size_t total = 0; total <= URLLoader::MAX_HEADER_BYTES; total += 64 << 10)
        cookies += "Set-Cookie: c" + std::to_string(total) + "=" + std::string(64 << 10, 'a') + "\r\n";
    LoopbackServer server([&](const HttpRequestSeen&) { return reply("200 OK", "1", cookies); });
    Outcome o;
    auto loader = URLLoader::create();
    o.listen(*loader);
    loader->load(URLRequest(server.url("/")));
    pump(o);
    EXPECT_EQ(o.errors, 1);
    EXPECT_EQ(o.completes, 0);
    EXPECT_TRUE(loader->getCookies().empty());
}

// Whatever a lookup, a connection or a handshake waits for, it waits off the frame's
// thread: frames run, and a close returns, while the lookup is held.
TEST(URLLoader, NoFrameWaitsForALookupThatNeverAnswers) {
    LoopbackServer server([](const HttpRequestSeen&) { return reply("200 OK", "1"); });
    for (bool closed : {false, true}) {
        SCOPED_TRACE(closed ? "closed while held" : "answered at last");
        HeldLookup held;
        Outcome o;
        auto loader = URLLoader::create();
        o.listen(*loader);
        loader->load(URLRequest(server.url("/")));
        runFramesUntilHeld(held);
        EXPECT_TRUE(loader->loading());
        EXPECT_FALSE(o.done());
        if (closed) loader->close();
        held.release(true);
        if (closed) {
            for (int i = 0; i < 20; ++i) kit::MainThread::runPending();
            EXPECT_FALSE(o.done());
            EXPECT_EQ(URLLoader::activeTransfers(), 0u);
        } else {
            pump(o);
            EXPECT_EQ(o.completes, 1) << o.errorText;
            EXPECT_EQ(loader->text(), "1");
        }
    }
}

// A window closed (here by SIGTERM, which the window system turns into a close) while a
// transfer is held in its lookup: the frame loop ends and the process exits at once.
TEST(URLLoader, QuittingNeverWaitsForATransfer) {
    const std::string style = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process: no thread of the parent's
    EXPECT_EXIT(
        {
            ::setenv("SDL_VIDEODRIVER", "dummy", 1);
            HeldLookup held;  // never released
            auto loader = URLLoader::create();
            loader->load(URLRequest("https://tessary.invalid/"));
            kit::Application app(kit::WindowOptions{});
            runFramesUntilHeld(held);
            std::raise(SIGTERM);
            std::exit(app.run());
        },
        ::testing::ExitedWithCode(0), "");
    GTEST_FLAG_SET(death_test_style, style);
}

// Plain http reaches the host it names whatever proxy the environment names; https may
// go through the environment's proxy (it sees only where to connect).
TEST(URLLoader, PlainHttpNeverGoesThroughAProxy) {
    LoopbackServer server([](const HttpRequestSeen&) { return reply("200 OK", "server"); }, 16);
    LoopbackServer proxy([](const HttpRequestSeen&) { return reply("200 OK", "proxy"); }, 16);
    ScopedEnv noProxy("no_proxy", nullptr), noProxyUpper("NO_PROXY", nullptr);
    for (const char* variable : {"http_proxy", "all_proxy", "ALL_PROXY"}) {
        SCOPED_TRACE(variable);
        ScopedEnv named(variable, proxy.url("").c_str());
        Outcome o;
        auto loader = URLLoader::create();
        o.listen(*loader);
        loader->load(URLRequest(server.url("/login")));
        pump(o);
        ASSERT_EQ(o.completes, 1) << o.errorText;
        EXPECT_EQ(loader->text(), "server");
    }
    EXPECT_EQ(server.requests().size(), 3u);
    EXPECT_TRUE(proxy.requests().empty());

    ScopedEnv httpsProxy("https_proxy", proxy.url("").c_str());
    Outcome o;
    auto loader = URLLoader::create();
    o.listen(*loader);
    loader->load(URLRequest("https://127.0.0.1:" + std::to_string(LoopbackServer::closedPort()) + "/"));
    pump(o);
    auto seen = proxy.requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "CONNECT");
}

// Only the final reply speaks for a transfer: an interim 1xx before it, or a proxy's
// answer to the CONNECT of an https tunnel, gives it neither status nor cookies.
TEST(URLLoader, OnlyTheFinalReplyGivesTheStatusAndCookies) {
    ScopedEnv noProxy("no_proxy", nullptr), noProxyUpper("NO_PROXY", nullptr);
    const std::string interim = "Set-Cookie: PHPSESSID=interim\r\nSet-Cookie: theme=dark\r\n";
    struct Case {
        const char* name;
        std::string finalCookies;
        std::vector<std::string> cookies;
    } cases[] = {
        {"final reply without cookies", "", {}},
        {"final reply with its own", "Set-Cookie: PHPSESSID=final\r\n", {"PHPSESSID=final"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string final = reply("202 Accepted", "1", c.finalCookies);
        LoopbackServer server([&](const HttpRequestSeen&) { return "HTTP/1.1 103 Early Hints\r\n" + interim + "\r\n" + final; });
        TlsTunnelProxy proxy("HTTP/1.1 200 Connection established\r\n" + interim + "\r\n",
                             [&](const HttpRequestSeen&) { return final; });
        ScopedEnv httpsProxy("https_proxy", proxy.url().c_str());
        for (const std::string& url : {server.url("/"), "https://127.0.0.1:" + std::to_string(LoopbackServer::closedPort()) + "/"}) {
            SCOPED_TRACE(url);
            Outcome o;
            auto loader = URLLoader::create();
            o.listen(*loader);
            loader->load(URLRequest(url));
            pump(o);
            ASSERT_EQ(o.completes, 1) << o.errorText;
            EXPECT_EQ(loader->status(), 202);
            EXPECT_EQ(loader->getCookies(), c.cookies);
        }
        auto seen = proxy.requests();
        ASSERT_EQ(seen.size(), 2u) << "the CONNECT, then the request inside the tunnel";
        EXPECT_EQ(seen[0].method, "CONNECT");
        EXPECT_EQ(seen[1].method, "GET");
    }
}

// A proxy's answer to the tunnel's CONNECT is no part of the reply: the host's reply keeps
// its whole bound for its own headers, however much the proxy said before it.
TEST(URLLoader, AProxysAnswerLeavesTheReplyItsWholeBound) {
    ScopedEnv noProxy("no_proxy", nullptr), noProxyUpper("NO_PROXY", nullptr);
    // The host's head comes within 7 KB of the bound, and the proxy's (as long as libcurl
    // lets a proxy's answer be) takes it past the bound were the two counted together.
    constexpr size_t HOST_LINES = 7, HOST_LINE = 36500, PROXY_LINE = 12 << 10;
    std::string hostNotes;
    for (size_t i = 0; i < HOST_LINES; ++i) hostNotes += "X-Note-" + std::to_string(i) + ": " + std::string(HOST_LINE, 'n') + "\r\n";
    static_assert(HOST_LINES * HOST_LINE + PROXY_LINE > URLLoader::MAX_HEADER_BYTES);
    static_assert(HOST_LINES * HOST_LINE + (1 << 10) < URLLoader::MAX_HEADER_BYTES);
    TlsTunnelProxy proxy("HTTP/1.1 200 Connection established\r\nX-Proxy-Note: " + std::string(PROXY_LINE, 'p') + "\r\n\r\n",
                         [&](const HttpRequestSeen&) { return reply("200 OK", "1", hostNotes); });
    ScopedEnv httpsProxy("https_proxy", proxy.url().c_str());
    Outcome o;
    auto loader = URLLoader::create();
    o.listen(*loader);
    loader->load(URLRequest("https://127.0.0.1:" + std::to_string(LoopbackServer::closedPort()) + "/"));
    pump(o);
    EXPECT_EQ(o.completes, 1) << o.errorText;
    EXPECT_EQ(loader->text(), "1");
}
