// The window's decisions that need no window: what a frame hands to the window's pixels,
// and when a window counts as filling its display (full screen carried out).
#include <gtest/gtest.h>

#include <vector>

#include "kit/Application.h"
#include "kit/WindowGeometry.h"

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

} // namespace
