// The window's decisions that need no window: what a frame hands to the window's pixels,
// and when a window counts as filling its display (full screen carried out); and, in a
// window of SDL's dummy driver, what frames hand over and when input reaches the stage.
#include <gtest/gtest.h>

#include <SDL.h>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "kit/Application.h"
#include "kit/Event.h"
#include "kit/Keyboard.h"
#include "kit/KeyboardEvent.h"
#include "kit/Shape.h"
#include "kit/Sprite.h"
#include "kit/Stage.h"
#include "kit/WindowGeometry.h"
#include "fixtures/WindowTitled.h"

using kit::Application;
using kit::PixelRect;

namespace {

const PixelRect WINDOW{0, 0, 640, 448};

TEST(Window, AFrameHandsOverWhatWasPaintedOrAllWhenTheWindowHoldsNoneOfIt) {
    const std::vector<PixelRect> painted{{10, 20, 30, 40}, {600, 400, 700, 500}, {650, 0, 700, 10}};
    const std::vector<PixelRect> clipped{{10, 20, 30, 40}, {600, 400, 640, 448}};
    const std::vector<PixelRect> all{WINDOW}, none;
    struct Case {
        const char* what;
        Application::Handover why;
        std::vector<PixelRect> painted, expected;
    };
    const Case cases[] = {
        {"what was painted, within the window", {}, painted, clipped},
        {"nothing painted: nothing", {}, none, none},
        {"the window exposed", {.exposed = true}, none, all},
        {"a new framebuffer", {.newFramebuffer = true}, painted, all},
        {"a new window surface after a resize", {.newSurface = true}, none, all},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Application::toHandOver(c.why, c.painted, WINDOW), c.expected) << c.what;
}

TEST(Window, FillsTheDisplayOnlyWhenBothSidesDo) {
    struct Case {
        int width, height;
        bool fills;
    };
    constexpr int DW = 1920, DH = 1080;
    const Case cases[] = {{DW, DH, true}, {DW + 8, DH + 8, true}, {DW, DH - 1, false},
                          {DW - 1, DH, false}, {640, 448, false}};
    for (const Case& c : cases)
        EXPECT_EQ(kit::WindowGeometry::covers(c.width, c.height, DW, DH), c.fills) << c.width << " x " << c.height;
}

// The window's pixels as it shows them, at a point.
uint32_t shownAt(SDL_Window* window, int x, int y) {
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (!surface || x >= surface->w || y >= surface->h) return 0;
    uint32_t pixel = 0;
    std::memcpy(&pixel, static_cast<uint8_t*>(surface->pixels) + size_t(y) * surface->pitch + size_t(x) * 4, 4);
    return pixel & 0xFFFFFF;
}

std::shared_ptr<kit::Shape> filled(uint32_t rgb, double w, double h) {
    auto shape = std::make_shared<kit::Shape>();
    shape->graphics().beginFill(rgb);
    shape->graphics().drawRect(0, 0, w, h);
    shape->graphics().endFill();
    return shape;
}

constexpr uint32_t GROUND = 0xCC3333, DOT = 0x33CC33;

// A window whose stage holds a ground, a small dot above it and a sprite that ticks.
struct DotOnGround {
    explicit DotOnGround(const char* title)
        : app(kit::WindowOptions{.title = title}), window(fixtures::windowTitled(title)), stage(app.stage()) {
        stage.addChild(filled(GROUND, stage.stageWidth(), stage.stageHeight()));
        stage.addChild(dot);
        stage.addChild(ticker);
    }
    kit::Application app;
    SDL_Window* window;
    kit::Stage& stage;
    std::shared_ptr<kit::Shape> dot = filled(DOT, 4, 4);
    std::shared_ptr<kit::Sprite> ticker = std::make_shared<kit::Sprite>();
};

// The window system may make a window's pixels anew at the size they had (a switch to full
// screen taken back, a size asked for and undone before the frame): the frame that meets
// them hands over the whole picture, not only the little that changed, or the window
// shows empty pixels where nothing moved.
TEST(Window, PixelsMadeAnewAreHandedTheWholeFrameAtOnce) {
    if (!std::getenv("SDL_VIDEODRIVER")) ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    DotOnGround scene("pixels made anew");
    kit::Application& app = scene.app;
    SDL_Window* window = scene.window;
    kit::Stage& stage = scene.stage;
    auto dot = scene.dot;
    ASSERT_TRUE(window);
    auto& ticker = scene.ticker;
    constexpr int REMADE = 3;
    int frame = 0;
    std::vector<uint32_t> corners;
    ticker->addEventListener(kit::Event::ENTER_FRAME, [&](kit::Event&) {
        ++frame;
        dot->x = 8 * frame;  // a little changes every frame
        if (frame > REMADE) {  // what the last frame handed over, before this one paints
            corners.push_back(shownAt(window, stage.stageWidth() - 1, stage.stageHeight() - 1));
            app.quit();
        } else if (frame == REMADE) {
            int w = 0, h = 0;
            SDL_GetWindowSize(window, &w, &h);
            SDL_SetWindowSize(window, w + 16, h);
            SDL_SetWindowSize(window, w, h);
        }
    });
    app.run();
    ASSERT_EQ(corners.size(), 1u);
    EXPECT_EQ(corners[0], GROUND) << "the far corner, where nothing changed";
}

// Frames at rest hand the window nothing; the frame that moves something shows it at once,
// at both ends of the move.
TEST(Window, OnlyAFrameThatChangesSomethingHandsItOver) {
    if (!std::getenv("SDL_VIDEODRIVER")) ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    DotOnGround scene("frames at rest");
    kit::Application& app = scene.app;
    SDL_Window* window = scene.window;
    auto dot = scene.dot;
    ASSERT_TRUE(window);
    dot->x = dot->y = 100;
    auto& ticker = scene.ticker;
    constexpr int SETTLED = 4, MOVED = 8;
    int frame = 0;
    std::vector<long> handedOver;  // before each frame's own painting
    std::vector<uint32_t> shown;   // where the dot was and where it went, before the frame after the move
    ticker->addEventListener(kit::Event::ENTER_FRAME, [&](kit::Event&) {
        handedOver.push_back(app.handedOver());
        if (++frame == MOVED) dot->x = 200;
        if (frame == MOVED + 1) {
            shown = {shownAt(window, 101, 101), shownAt(window, 201, 101)};
            app.quit();
        }
    });
    app.run();
    ASSERT_EQ(handedOver.size(), size_t(MOVED + 1));
    for (int f = SETTLED; f < MOVED; ++f)
        EXPECT_EQ(handedOver[f], handedOver[SETTLED - 1]) << "frame " << f << " changed nothing, handed nothing";
    EXPECT_EQ(handedOver[MOVED], handedOver[MOVED - 1] + 1) << "the move is handed over in its frame";
    EXPECT_EQ(shown, (std::vector<uint32_t>{GROUND, DOT}));
}

// Input is read once a frame, before it runs: what arrives during a frame reaches the stage
// before the next frame, and what waits in the queue at the start before the first.
TEST(Window, InputReachesTheStageBeforeTheNextFrame) {
    if (!std::getenv("SDL_VIDEODRIVER")) ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    kit::Application app(kit::WindowOptions{.title = "input between frames"});
    SDL_Window* window = fixtures::windowTitled("input between frames");
    ASSERT_TRUE(window);
    auto press = [window](SDL_Keycode key) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.windowID = SDL_GetWindowID(window);
        e.key.keysym.sym = key;
        SDL_PushEvent(&e);
    };
    kit::Stage& stage = app.stage();
    int frame = 0;
    std::vector<std::pair<int, int>> keys;  // the key and the frames run before it arrived
    stage.addEventListener(kit::KeyboardEvent::KEY_DOWN, [&](kit::Event& e) {
        keys.emplace_back(static_cast<kit::KeyboardEvent&>(e).keyCode, frame);
    });
    auto ticker = std::make_shared<kit::Sprite>();
    stage.addChild(ticker);
    ticker->addEventListener(kit::Event::ENTER_FRAME, [&](kit::Event&) {
        if (++frame == 2) press(SDLK_b);
        if (frame == 4) app.quit();
    });
    press(SDLK_a);
    app.run();
    EXPECT_EQ(keys, (std::vector<std::pair<int, int>>{{kit::Keyboard::A, 0}, {kit::Keyboard::A + 1, 2}}));
}

} // namespace
