#pragma once
// The client against a loopback server of the test's own: a controller on a headless
// stage in its own folders, the server's address written where the game reads it, and
// helpers that run the main thread until a reply is in and read what the player sees.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "kit/LoopbackServer.h"
#include "kit/MainThread.h"
#include "kit/URLLoader.h"
#include "shell/Main.h"
#include "shell/ShellStage.h"
#include "tessary/Tessary.h"

namespace kit {
class SettingsStore;
}

namespace tessary_test {

using tessary::Tessary;

std::string reply(const std::string& status, const std::string& body, const std::string& extra = "");
std::string ok(const std::string& body, const std::string& extra = "");

// A big-endian signed 16-bit length, as the packets carry it.
std::string len16(int n);
std::string zlib(const std::string& plain);

struct TessaryTest : ::testing::Test {
    shell_test::ShellStage shell;
    std::unique_ptr<kit_test::LoopbackServer> server;

    TessaryTest();
    ~TessaryTest() override;

    // Starts a server answering with handler and points the game at it. It stays up as
    // long as the longest wait, so a slow machine never finds it gone mid-test.
    void serve(kit_test::LoopbackServer::Handler handler, int connections = 32);
    // Writes the address file as a player would, beside the settings.
    static void setHost(const std::string& text);

    // Runs the main thread as frames would until done() holds or no transfer is left
    // running. The bound only keeps a broken test from hanging: a loaded machine under
    // the sanitizers can take seconds to move and inflate the large replies.
    static constexpr auto WAIT_LIMIT = std::chrono::seconds(120);
    static constexpr auto WINDOW_WAIT_LIMIT = std::chrono::seconds(30);
    template <class Done>
    static void pumpUntil(Done done) {
        auto end = std::chrono::steady_clock::now() + WAIT_LIMIT;
        for (;;) {
            kit::MainThread::runPending();
            if (done() || kit::URLLoader::activeTransfers() == 0 || std::chrono::steady_clock::now() > end) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    static void pumpAll();
    // The same with whole frames stepped, for the windows: at least `frames` frames,
    // then more until done() holds (within the same bound).
    template <class Done>
    void stepUntil(Done done, int frames = 1) {
        shell.headless->step(frames);
        auto end = std::chrono::steady_clock::now() + WINDOW_WAIT_LIMIT;
        while (!done() && std::chrono::steady_clock::now() < end) {
            shell.headless->step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    // Waits for a window of kind W on top of the stack, then for its slide-in (a window
    // stands on the stack from its making, a frame before it is shown).
    static constexpr int SLIDE_FRAMES = 8;
    template <class W>
    W* awaitWindow() {
        stepUntil([] { return top<W>() != nullptr; });
        shell.headless->step(SLIDE_FRAMES);
        return top<W>();
    }
    // A press and release at a point of an object, in its own coordinates.
    void clickAt(kit::DisplayObject& object, double x, double y);
    template <class W>
    static W* top() {
        return Main::menus.empty() ? nullptr : dynamic_cast<W*>(Main::menus.back().get());
    }

    // The message queued for the next frame or on top of the window stack, its line
    // breaks read as spaces; "" for none.
    static std::string message();
    static int pauseTokens();
    std::vector<kit_test::HttpRequestSeen> requests();
    static kit::SettingsStore& store();
};

} // namespace tessary_test
