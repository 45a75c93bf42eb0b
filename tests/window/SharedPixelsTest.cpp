// The window in a real X server (an Xvfb of the test's own), where its pixels are memory
// shared with the server: the window shows exactly the stage's picture after frames that
// change parts of it, a resize, and a switch to full screen and back; a frame at rest hands
// nothing over; no frame paints while the server may still be reading the last hand-over;
// and the pixels are held once (never SDL's surface beside them) and let go with the window.
#include <gtest/gtest.h>

#include <SDL.h>
#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "XServer.h"
#include "fixtures/WindowTitled.h"
#include "kit/Application.h"
#include "kit/BitmapData.h"
#include "kit/Event.h"
#include "kit/IncrementalRenderer.h"
#include "kit/Shape.h"
#include "kit/Sprite.h"
#include "kit/Stage.h"
#include "kit/WindowPixels.h"

// SDL's X11 driver starts D-Bus, whose connection lives as long as the process.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

namespace {

using window_test::XServer;

constexpr int SCREEN_W = 800, SCREEN_H = 600;  // the display, and so full screen
constexpr uint32_t BACKGROUND = 0x203040, GROUND = 0xCC3333, DOT = 0x33CC33, BAR = 0x3333CC;

std::shared_ptr<kit::Shape> filled(uint32_t rgb, double x, double y, double w, double h) {
    auto shape = std::make_shared<kit::Shape>();
    shape->graphics().beginFill(rgb);
    shape->graphics().drawRect(x, y, w, h);
    shape->graphics().endFill();
    return shape;
}

void refill(kit::Shape& shape, uint32_t rgb, double w, double h) {
    shape.graphics().clear();
    shape.graphics().beginFill(rgb);
    shape.graphics().drawRect(0, 0, w, h);
    shape.graphics().endFill();
}

// How many System V shared memory segments the process has mapped (the window's pixels).
int sharedSegments() {
    std::ifstream maps("/proc/self/maps");
    int count = 0;
    for (std::string line; std::getline(maps, line);)
        if (line.find("/SYSV") != std::string::npos) ++count;
    return count;
}

// A window on a stage of a ground, a dot and a bar, run frame by frame through steps, one
// a frame: each is called before the frame paints, frame after frame until it answers true;
// the window closes after the last.
class Scene {
public:
    using Step = std::function<bool()>;
    static constexpr const char* TITLE = "shared pixels";

    Scene() : app_(kit::WindowOptions{.background = BACKGROUND, .title = TITLE}), window_(fixtures::windowTitled(TITLE)) {
        kit::Stage& stage = app_.stage();
        stage.addChild(ground);
        stage.addChild(dot);
        stage.addChild(bar);
        stage.addChild(ticker_);
        ticker_->addEventListener(kit::Event::ENTER_FRAME, [this](kit::Event&) { step(); });
    }

    kit::Application& app() { return app_; }
    kit::Stage& stage() { return app_.stage(); }
    SDL_Window* window() const { return window_; }

    void then(Step s) { steps_.push_back(std::move(s)); }
    void act(std::function<void()> f) {
        then([f = std::move(f)] {
            f();
            return true;
        });
    }
    void wait(int frames) {
        then([left = frames]() mutable { return --left < 0; });
    }
    // Waits for the stage to take that size (the frame that finds it paints it), for a second at most.
    void waitForSize(int w, int h) {
        then([this, w, h, left = 24]() mutable {
            const bool sized = stage().stageWidth() == w && stage().stageHeight() == h;
            if (!sized && --left < 0)
                ADD_FAILURE() << "the stage is " << stage().stageWidth() << " x " << stage().stageHeight()
                              << ", not " << w << " x " << h;
            return sized || left < 0;
        });
    }
    // On the next frame, before it paints: the window shows the stage as the last frame left it.
    void expectShown(std::string when) {
        act([this, when] { expectShowsStage(when); });
    }
    void run() { app_.run(); }

    std::shared_ptr<kit::Shape> ground = filled(GROUND, 0, 0, 640, 448);
    std::shared_ptr<kit::Shape> dot = filled(DOT, 100, 100, 6, 6);
    std::shared_ptr<kit::Shape> bar = filled(BAR, 0, 0, 200, 20);

private:
    void step() {
        if (next_ < steps_.size() && steps_[next_]()) ++next_;
        if (next_ == steps_.size()) app_.quit();
    }

public:
    // How many pixels the window shows otherwise than the stage is (all of them when its
    // size is not the stage's), and where the first is.
    int wrongPixels(int& firstX, int& firstY) {
        const int w = stage().stageWidth(), h = stage().stageHeight();
        kit::BitmapData expected(w, h, false, 0xFF000000);
        kit::IncrementalRenderer().render(stage(), expected);
        const XServer::Picture shown = XServer::shown(window_);
        if (shown.width != w || shown.height != h) return w * h;
        int wrong = 0;
        firstX = firstY = -1;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (shown.pixels[size_t(y) * w + x] != (expected.row(y)[x] & 0xFFFFFF) && wrong++ == 0) {
                    firstX = x;
                    firstY = y;
                }
        return wrong;
    }

private:
    void expectShowsStage(const std::string& when) {
        int firstX = -1, firstY = -1;
        EXPECT_EQ(wrongPixels(firstX, firstY), 0) << when << ": the first wrong pixel at " << firstX << ", " << firstY;
    }

    kit::Application app_;
    SDL_Window* window_;
    std::shared_ptr<kit::Sprite> ticker_ = std::make_shared<kit::Sprite>();
    std::vector<Step> steps_;
    size_t next_ = 0;
};

class SharedPixels : public ::testing::Test {
protected:
    static void SetUpTestSuite() { server = new XServer(SCREEN_W, SCREEN_H); }
    static void TearDownTestSuite() {
        delete server;
        server = nullptr;
    }
    void SetUp() override {
        if (!server->failure().empty()) GTEST_SKIP() << "no X server to open a window in: " << server->failure();
    }
    static XServer* server;
};

XServer* SharedPixels::server = nullptr;

TEST_F(SharedPixels, TheWindowShowsTheStageThroughChangesResizesAndFullScreen) {
    {
        Scene scene;
        ASSERT_TRUE(scene.window());
        ASSERT_TRUE(scene.app().pixels().shared()) << "the window's pixels are shared with the X server";
        scene.wait(2);
        scene.expectShown("the first frames");
        scene.act([&] {
            scene.dot->x = 300;
            refill(*scene.bar, DOT, 120, 30);
            scene.stage().addChild(filled(BAR, 500, 400, 30, 30));
        });
        scene.expectShown("parts of the stage changed");
        scene.act([&] { SDL_SetWindowSize(scene.window(), 520, 380); });
        scene.waitForSize(520, 380);
        scene.expectShown("the window made smaller");
        scene.act([&] { scene.dot->y = 300; });
        scene.expectShown("a part changed at the new size");
        scene.act([&] { scene.stage().setFullScreen(true); });
        scene.waitForSize(SCREEN_W, SCREEN_H);
        scene.expectShown("full screen");
        scene.act([&] {
            EXPECT_EQ(sharedSegments(), 1) << "our pixels alone, never SDL's surface beside them";
            scene.stage().setFullScreen(false);
        });
        scene.waitForSize(520, 380);  // the size the window had before
        scene.expectShown("back from full screen");
        scene.run();
        EXPECT_TRUE(scene.app().pixels().shared());
    }
    EXPECT_EQ(sharedSegments(), 0) << "the pixels are let go with the window";
}

// Each frame that changes something hands it over and one at rest hands nothing (once the
// painter has settled: the first frame after a move may paint the spot where it ended
// again); a frame finds the server done with the last hand-over, its word read by the
// event pump, and seldom has to wait for it.
TEST_F(SharedPixels, FramesHandOverOnlyWhatChangedAndSeldomWaitForTheServer) {
    Scene scene;
    ASSERT_TRUE(scene.app().pixels().shared());
    constexpr int MOVES = 24, SETTLING = 1, REST = 6;
    std::vector<long> handedOver;  // before each frame paints
    scene.wait(2);
    constexpr int FRAMES = MOVES + SETTLING + REST;
    for (int i = 0; i <= FRAMES; ++i)
        scene.act([&, i] {
            handedOver.push_back(scene.app().handedOver());
            if (i < MOVES) scene.dot->x = 100 + 4 * i;
        });
    scene.expectShown("after the frames at rest");
    scene.run();
    ASSERT_EQ(handedOver.size(), size_t(FRAMES + 1));
    for (int i = 1; i <= MOVES; ++i) EXPECT_EQ(handedOver[i], handedOver[i - 1] + 1) << "the move of frame " << i - 1;
    const int rested = MOVES + SETTLING;
    for (int i = rested + 1; i <= FRAMES; ++i) EXPECT_EQ(handedOver[i], handedOver[rested]) << "frame at rest " << i - 1;
    EXPECT_LT(scene.app().pixels().waits(), MOVES / 2) << "frames that waited for the server";
}

// Once the run has ended while the program still has work to do (the settings' last wait),
// the window keeps its picture with no frame run: made another size, or hidden and shown
// again (its picture lost), it shows the stage again. Closed once more meanwhile, the
// program hears of it.
TEST_F(SharedPixels, TheWindowKeepsItsPictureWhileTheProgramWaitsAfterTheRun) {
    constexpr int TRIES = 48;  // two seconds of frames for the server to ask for a picture
    Scene scene;
    scene.wait(2);
    scene.run();
    const long frames = scene.app().frames();
    // Keeps the window shown until it shows the stage (or the tries run out); answers how
    // many pixels are still wrong.
    auto keptShown = [&] {
        int wrong = 0, firstX = -1, firstY = -1;
        for (int i = 0; i < TRIES && (wrong = scene.wrongPixels(firstX, firstY)) != 0; ++i) {
            EXPECT_FALSE(scene.app().keepShown()) << "nobody asked to end";
            std::this_thread::sleep_for(std::chrono::milliseconds(40));
        }
        return wrong;
    };
    SDL_SetWindowSize(scene.window(), 520, 380);
    EXPECT_EQ(keptShown(), 0) << "made smaller while the program waits";
    EXPECT_EQ(scene.stage().stageWidth(), 520);
    SDL_HideWindow(scene.window());
    scene.app().keepShown();
    SDL_ShowWindow(scene.window());
    EXPECT_EQ(keptShown(), 0) << "shown again while the program waits";
    EXPECT_EQ(scene.app().frames(), frames) << "no frame of the game runs after the run";
    SDL_Event closed{};
    closed.type = SDL_QUIT;
    SDL_PushEvent(&closed);
    EXPECT_TRUE(scene.app().keepShown()) << "the window closed again";
}

// A display object that notes, each time it is painted, whether the server had been let go.
class PaintWatch : public kit::Shape {
public:
    explicit PaintWatch(const std::atomic<bool>& released) : released_(released) {}
    mutable std::vector<bool> paintedReleased;

protected:
    void renderSelf(kit::RenderTarget& target, const kit::Matrix& world, const kit::ColorTransform& ct) const override {
        paintedReleased.push_back(released_.load());
        kit::Shape::renderSelf(target, world, ct);
    }

private:
    const std::atomic<bool>& released_;
};

// While the server is held by another client it reads none of a hand-over: the next frame
// waits for it before painting into the pixels the server has still to read.
TEST_F(SharedPixels, NoFramePaintsWhileTheServerMayStillReadTheLastHandOver) {
    constexpr auto HELD = std::chrono::milliseconds(300);  // several frames' time
    std::atomic<bool> released{false};
    std::thread releaser;
    Scene scene;
    ASSERT_TRUE(scene.app().pixels().shared());
    auto watch = std::make_shared<PaintWatch>(released);
    refill(*watch, DOT, 10, 10);
    scene.stage().addChild(watch);
    scene.wait(4);  // at rest: the last hand-over long done
    scene.act([&] {
        server->hold();
        releaser = std::thread([&] {
            std::this_thread::sleep_for(HELD);
            released = true;
            server->release();
        });
        watch->x = 200;  // handed over while the server is held
    });
    std::vector<bool> next;  // as each paint of the next frame found the server
    scene.act([&] {
        watch->x = 300;  // painted into the pixels of that hand-over
        watch->paintedReleased.clear();
    });
    scene.act([&] {
        next = watch->paintedReleased;
        releaser.join();
    });
    scene.expectShown("after the server was let go");
    scene.run();
    if (releaser.joinable()) releaser.join();
    EXPECT_FALSE(next.empty());
    EXPECT_EQ(next, std::vector<bool>(next.size(), true)) << "a paint while the server still held the hand-over";
}

} // namespace
