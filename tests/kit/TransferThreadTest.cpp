// The thread that runs the transfers, watched through its own API: what it hands out
// and when it sleeps.
#include "kit/TransferThread.h"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>

#include "HeldLookup.h"
#include "LoopbackServer.h"
#include "kit/MainThread.h"

using kit_test::HeldLookup;
using kit_test::HttpRequestSeen;
using kit_test::LoopbackServer;

using kit::TransferOutcome;
using kit::TransferThread;
using kit::URLLoader;
using kit::URLRequest;

namespace {

// Ids of these tests' own, far from any a loader gives.
constexpr uint64_t OWN_IDS = uint64_t(1) << 62;
// Only keeps a broken test from hanging: nothing here waits on a clock.
constexpr auto WAIT_LIMIT = std::chrono::seconds(30);

// An address longer than libcurl takes: a transfer to it cannot be set up.
std::string addressTooLong() { return "http://127.0.0.1/" + std::string(9u << 20, 'a'); }

template <class Done>
bool waitFor(Done done) {
    auto end = std::chrono::steady_clock::now() + WAIT_LIMIT;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

} // namespace

// Two transfers that cannot be set up, the first cancelled, both handed over while the
// thread is held in another transfer's lookup: it takes them in one wake-up, and only
// the second comes out.
TEST(TransferThread, ATransferCancelledInTheWakeUpThatFailsToSetItUpIsNeverHandedOut) {
    const uint64_t cancelled = OWN_IDS + 1, kept = OWN_IDS + 2;
    HeldLookup held;
    auto holder = URLLoader::create();
    holder->load(URLRequest("http://127.0.0.1:" + std::to_string(LoopbackServer::closedPort()) + "/"));
    ASSERT_TRUE(waitFor([&] { return held.entered() > 0; }));
    ASSERT_TRUE(TransferThread::start({.id = cancelled, .request = URLRequest(addressTooLong())}));
    TransferThread::cancel(cancelled);
    ASSERT_TRUE(TransferThread::start({.id = kept, .request = URLRequest(addressTooLong())}));
    held.release(false);

    std::vector<TransferOutcome> out;
    auto has = [&out](uint64_t id) { return std::any_of(out.begin(), out.end(), [id](auto& o) { return o.id == id; }); };
    EXPECT_TRUE(waitFor([&] {
        for (auto& o : TransferThread::takeOutcomes()) out.push_back(std::move(o));
        return has(kept);
    }));
    EXPECT_FALSE(has(cancelled));
    for (const auto& o : out)
        if (o.id == kept) {
            EXPECT_FALSE(o.replied);
            EXPECT_EQ(o.failure, "The transfer could not be set up");
        }
    holder->close();
}

// After its transfers end the thread sleeps with nothing to do, and wakes for the next
// order alone: no clock wakes it in between.
TEST(TransferThread, OnceItsTransfersEndTheThreadSleepsUntilTheNextOrder) {
    LoopbackServer server([](const HttpRequestSeen&) {
        return std::string("HTTP/1.1 200 OK\r\nContent-Length: 1\r\nConnection: close\r\n\r\n1");
    });
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        const uint64_t before = TransferThread::activity().wakeUps;
        bool done = false;
        auto loader = URLLoader::create();
        loader->addEventListener(kit::Event::COMPLETE, [&done](kit::Event&) { done = true; });
        loader->load(URLRequest(server.url("/")));
        EXPECT_TRUE(waitFor([&] {
            kit::MainThread::runPending();
            return done;
        }));
        EXPECT_GT(TransferThread::activity().wakeUps, before) << "the order woke it";
        EXPECT_TRUE(waitFor([] { return TransferThread::activity().idle; }));
    }
}
