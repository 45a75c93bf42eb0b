// Logins over a running game's world map when the network misbehaves, frame after frame
// at the game's pace (24 a second) from the login until it ends, with the slowest frame
// of each case beside how the login ended:
//   lookup_never_answers   the name lookup held until the transfer's connect limit, as a
//                          name server that never answers holds it (the kit's lookup hook
//                          stands in for the resolver); the login ends as unreachable
//   the system's lookup    the same with no hook, the system's resolver asked: run under
//                          bench/silent_name_server.sh for a name server that never
//                          answers (elsewhere the lookup just fails)
//   proxy_in_environment   http_proxy names a proxy of the benchmark's own while the
//                          address file names a plain-http server on this machine
//   reset_mid_request      a run reset while a login is in flight, then a new run's login
// Counters: answered (1 when the login's reply or failure arrived), accepted (1 when the
// reply was the server's "1"), server and proxy (the
// requests each one received), frames, and the seconds the login took.
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "../../tests/kit/LoopbackServer.h"
#include "FrameHarness.h"
#include "harness/FreshRun.h"
#include "kit/Files.h"
#include "kit/SettingsStore.h"
#include "kit/URLLoader.h"
#include "tessary/Endpoint.h"
#include "tessary/Tessary.h"

using kit_test::LoopbackServer;
using kit_test::HttpRequestSeen;

namespace {

using Clock = std::chrono::steady_clock;
using tessary::Tessary;

constexpr auto FRAME_PERIOD = std::chrono::microseconds(1000000 / 24);
constexpr auto LOGIN_LIMIT = std::chrono::seconds(40);  // past the request's own time limit
constexpr auto LOOKUP_HELD = std::chrono::duration<double>(kit::URLLoader::CONNECT_LIMIT_SECONDS);
constexpr int SERVER_LIFETIME_MS = 60000;

std::string accepted(const HttpRequestSeen&) {
    return "HTTP/1.1 200 OK\r\nContent-Length: 1\r\nConnection: close\r\n\r\n1";
}
std::string heldOpen(const HttpRequestSeen&) { return ""; }

void setHost(const std::string& origin) {
    kit::Files::createDirectories(kit::SettingsStore::folder());
    std::ofstream(tessary::Endpoint::hostFile()) << origin << "\n";
}

// A lookup that never answers: held until the connect limit passes or the benchmark lets
// it go, then failed. Its state is shared with the hook, which may outlive it.
class SilentNameServer {
public:
    SilentNameServer() {
        kit::URLLoader::setLookupHook([s = state_] {
            std::unique_lock lock(s->mutex);
            s->released.wait_for(lock, LOOKUP_HELD, [&s] { return s->done; });
            return false;
        });
    }
    ~SilentNameServer() {
        {
            std::lock_guard lock(state_->mutex);
            state_->done = true;
        }
        state_->released.notify_all();
        kit::URLLoader::setLookupHook({});
    }

private:
    struct State {
        std::mutex mutex;
        std::condition_variable released;
        bool done = false;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

struct Login {
    bool answered = false, accepted = false;
    double slowestMs = 0, frames = 0, seconds = 0;
};

// Logs in and steps frames at the game's pace until the login ends or the limit passes.
Login logIn(FrameHarness& harness) {
    Login run;
    auto start = Clock::now();
    auto next = start;
    Tessary::login("bench", "secret", {}, [&run](bool accepted) {
        run.answered = true;
        run.accepted = accepted;
    });
    while (!run.answered && Clock::now() - start < LOGIN_LIMIT) {
        auto begin = Clock::now();
        harness.frame();
        auto end = Clock::now();
        run.slowestMs = std::max(run.slowestMs, std::chrono::duration<double, std::milli>(end - begin).count());
        ++run.frames;
        next = std::max(next + FRAME_PERIOD, end);
        std::this_thread::sleep_until(next);
    }
    run.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    return run;
}

void report(benchmark::State& state, const Login& run, size_t server, size_t proxy) {
    state.counters["slowest_frame_ms"] = run.slowestMs;
    state.counters["answered"] = run.answered;
    state.counters["accepted"] = run.accepted;
    state.counters["frames"] = run.frames;
    state.counters["seconds"] = run.seconds;
    state.counters["server"] = static_cast<double>(server);
    state.counters["proxy"] = static_cast<double>(proxy);
}

void BM_LoginLookupNeverAnswers(benchmark::State& state) {
    for (auto _ : state) {
        FrameHarness harness(640, 448);
        if (!harness.toMap()) return state.SkipWithError("the world map never came");
        setHost("https://tessary.invalid");
        SilentNameServer silent;
        report(state, logIn(harness), 0, 0);
    }
}

void BM_LoginLookupOfTheSystem(benchmark::State& state) {
    for (auto _ : state) {
        FrameHarness harness(640, 448);
        if (!harness.toMap()) return state.SkipWithError("the world map never came");
        setHost("https://tessary.invalid");
        report(state, logIn(harness), 0, 0);
    }
}

void BM_LoginProxyInEnvironment(benchmark::State& state) {
    for (auto _ : state) {
        FrameHarness harness(640, 448);
        if (!harness.toMap()) return state.SkipWithError("the world map never came");
        LoopbackServer server(accepted, 8, SERVER_LIFETIME_MS), proxy(accepted, 8, SERVER_LIFETIME_MS);
        setHost(server.url(""));
        ::setenv("http_proxy", proxy.url("").c_str(), 1);
        Login run = logIn(harness);
        ::unsetenv("http_proxy");
        report(state, run, server.requests().size(), proxy.requests().size());
    }
}

void BM_LoginResetMidRequest(benchmark::State& state) {
    for (auto _ : state) {
        LoopbackServer held(heldOpen, 8, SERVER_LIFETIME_MS), server(accepted, 8, SERVER_LIFETIME_MS);
        {
            FrameHarness first(640, 448);
            if (!first.toMap()) return state.SkipWithError("the world map never came");
            setHost(held.url(""));
            Tessary::login("bench", "secret", {}, [](bool) {});
            first.steps(4);
        }
        FreshRun::reset();
        FrameHarness harness(640, 448);
        if (!harness.toMap()) return state.SkipWithError("the world map never came");
        setHost(server.url(""));
        Login run = logIn(harness);
        report(state, run, server.requests().size(), 0);
    }
}

BENCHMARK(BM_LoginLookupNeverAnswers)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoginLookupOfTheSystem)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoginProxyInEnvironment)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoginResetMidRequest)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
