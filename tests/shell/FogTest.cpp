#include <gtest/gtest.h>

#include <vector>

#include "kit/BitmapData.h"
#include "kit/HeadlessStage.h"
#include "kit/Random.h"
#include "shell/Fog.h"
#include "shell/Main.h"

namespace {

constexpr int SIZE = 48;

// A fog of full strength straight on a small stage, so screen pixels are texture pixels.
struct FogTest : ::testing::Test {
    kit::HeadlessStage headless{SIZE, SIZE};
    std::shared_ptr<Fog> fog;

    void SetUp() override {
        kit::Random::seed(7);
        fog = std::make_shared<Fog>(1.0, SIZE, SIZE);
    }
    std::vector<uint32_t> shot() {
        const auto& fb = headless.render();
        return fb.getPixels({0, 0, SIZE, SIZE});
    }
    static uint32_t at(const std::vector<uint32_t>& p, int x, int y) { return p[y * SIZE + x]; }
    // Whether `later` is `earlier` moved d pixels right and d down.
    static bool movedBy(const std::vector<uint32_t>& earlier, const std::vector<uint32_t>& later, int d) {
        for (int y = 0; y + d < SIZE; ++y)
            for (int x = 0; x + d < SIZE; ++x)
                if (at(later, x + d, y + d) != at(earlier, x, y)) return false;
        return true;
    }
    // How far the picture has drifted since `before` (0 to 6), or -1 when it matches none.
    int driftSince(const std::vector<uint32_t>& before) {
        auto now = shot();
        for (int d = 0; d <= 6; ++d)
            if (movedBy(before, now, d)) return d;
        return -1;
    }
};

} // namespace

TEST_F(FogTest, ShowsTheSharedTextureAtItsOffsetBeforeAnyFrame) {
    ASSERT_TRUE(Fog::noise) << "data/noise.png is in the run folder";
    EXPECT_EQ(Fog::noise, Main::getImage(Fog::TEXTURE)) << "through the image cache";
    auto second = std::make_shared<Fog>(0.5);
    EXPECT_EQ(Fog::noise, Main::getImage(Fog::TEXTURE));
    EXPECT_FALSE(fog->graphics().isEmpty()) << "drawn at construction, off the stage";

    // The first picture is the texture at the offset the fog started with (it has moved
    // on by one since): clear texels give black, misty ones light (the faintest could
    // round either way and are not judged).
    headless.stage().addChild(fog);
    auto p = shot();
    const auto& tex = *Fog::noise;
    int lit = 0, clear = 0;
    for (int y = 0; y < SIZE; ++y)
        for (int x = 0; x < SIZE; ++x) {
            int u = ((x - (fog->tx - 1)) % tex.width() + tex.width()) % tex.width();
            int v = ((y - (fog->ty - 1)) % tex.height() + tex.height()) % tex.height();
            uint32_t a = tex.getPixel32(u, v) >> 24;
            bool black = (at(p, x, y) & 0xFFFFFF) == 0;
            if (a == 0) {
                ASSERT_TRUE(black) << x << "," << y;
                ++clear;
            } else if (a >= 8) {
                ASSERT_FALSE(black) << x << "," << y;
                ++lit;
            }
        }
    EXPECT_GT(lit, 0);
    EXPECT_GT(clear, 0) << "the test needs both kinds of texel to mean anything";
}

TEST_F(FogTest, OnTheStageItDriftsOnePixelEverySecondFrame) {
    headless.stage().addChild(fog);
    auto before = shot();
    std::vector<int> drift;
    for (int frame = 1; frame <= 6; ++frame) {
        headless.step();
        drift.push_back(driftSince(before));
    }
    EXPECT_EQ(drift, (std::vector<int>{0, 1, 1, 2, 2, 3}));
}

TEST_F(FogTest, LeavingTheStageStopsItAndComingBackNeverDoublesTheDrift) {
    headless.stage().addChild(fog);
    headless.step(3);
    headless.stage().removeChild(fog.get());
    headless.stage().addChild(fog);
    auto before = shot();
    headless.stage().removeChild(fog.get());
    headless.step(4);
    headless.stage().addChild(fog);
    EXPECT_EQ(driftSince(before), 0) << "no drift while off the stage";

    for (int i = 0; i < 3; ++i) {
        headless.stage().removeChild(fog.get());
        headless.stage().addChild(fog);
    }
    headless.step(6);
    EXPECT_EQ(driftSince(before), 3) << "one pixel every second frame, as before";
}
