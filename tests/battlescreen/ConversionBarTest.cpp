// The conversion bar as the player sees it, in the window and full screen: once a Convert
// cast has taken, the enemy's mana bar gives way to the white bar the tutorial promises,
// filled as far as the conversion has come, from the first cast on.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <utility>

#include "BattleScreenFixture.h"
#include "battlescreen/FollowerRenderer.h"
#include "kit/BitmapData.h"
#include "model/FollowerType.h"
#include "skill/Spell.h"

namespace battlescreen_test {
namespace {

constexpr int BAR = 32;  // the battle's bars, in the sprite's units

struct ConversionBarTest : BattleScreenTest {
    // The colour of the bar's top row at x (in the sprite's bar units) over the sprite.
    uint32_t topRowAt(const FollowerRenderer& sprite, double x) {
        shell.headless->render();
        const auto at = sprite.health->localToGlobal({x + 0.5, 3});
        return shell.headless->framebuffer().getPixel32(int(at.x), int(at.y)) & 0xFFFFFF;
    }
    static bool white(uint32_t rgb) { return ((rgb >> 16) & 0xFF) > 240 && ((rgb >> 8) & 0xFF) > 240 && (rgb & 0xFF) > 240; }
};

TEST_F(ConversionBarTest, TheFirstCastThatTakesShowsAWhiteBarInTheWindowAndFullScreen) {
    const std::pair<int, int> windows[] = {{640, 448}, {1920, 1080}};
    for (auto [width, height] : windows) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        shell.headless->resize(width, height);
        Main::player->level = 30;
        auto hare = theirs(WEAK, 2);
        start({mine(KIND, 12)}, {hare});
        shell.headless->step(12);  // both have walked into their slots
        auto* sprite = dynamic_cast<FollowerRenderer*>(hare->renderer);
        ASSERT_NE(sprite, nullptr);
        Main::player->mp_deity = Main::player->max_deity;
        drag(CONVERT_SLOT, ENEMY_FRONT);
        ASSERT_GT(hare->convert, 0) << "the cast took";
        ASSERT_LT(hare->convert, 1);
        shell.headless->step();
        const int filled = FollowerRenderer::barWidth(hare->convert, BAR);
        EXPECT_TRUE(white(topRowAt(*sprite, 0))) << std::hex << topRowAt(*sprite, 0);
        EXPECT_TRUE(white(topRowAt(*sprite, filled - 1))) << "to its end, " << std::dec << filled << " wide";
        EXPECT_EQ(topRowAt(*sprite, filled + 1), 0u) << "the rest of the bar is black";
        Main::closeAll();
        Main::instance->setView(std::make_shared<kit::Sprite>(), false);
        shell.headless->step();
    }
}

// A foe the cast barely moves (the hardest kind to convert, of the alignment opposite the
// deity's, at level 99, with a single point of mana behind the cast) shows the white bar
// too, a pixel wide, rather than the mana bar it had.
TEST_F(ConversionBarTest, ACastThatBarelyTakesStillShowsAPixelOfWhite) {
    constexpr int GOOD = 0, EVIL = 2;
    Main::player->level = 30;
    int hardest = -1;
    for (size_t k = 0; k < FollowerType::list.size(); ++k) {
        const auto& type = *FollowerType::list[k];
        if ((type.alignment == GOOD || type.alignment == EVIL) &&
            (hardest < 0 || type.difficulty > FollowerType::list[hardest]->difficulty))
            hardest = static_cast<int>(k);
    }
    ASSERT_GE(hardest, 0);
    Main::player->alignment = EVIL - FollowerType::list[hardest]->alignment;
    auto foe = theirs(hardest, 99);
    start({mine(KIND, 12)}, {foe});
    shell.headless->step(12);
    auto* sprite = dynamic_cast<FollowerRenderer*>(foe->renderer);
    ASSERT_NE(sprite, nullptr);
    Main::player->mp_deity = skill::Spell::list.at(0).mana;  // Convert's price: one point to convert with
    drag(CONVERT_SLOT, ENEMY_FRONT);
    ASSERT_GT(foe->convert, 0) << "the cast took";
    ASSERT_EQ(FollowerRenderer::barWidth(foe->convert, BAR), 0) << "less than half a pixel's worth: " << foe->convert;
    shell.headless->step();
    EXPECT_TRUE(white(topRowAt(*sprite, 0))) << std::hex << topRowAt(*sprite, 0);
    EXPECT_EQ(topRowAt(*sprite, 2), 0u) << "the rest of the bar is black";
}

}  // namespace
}  // namespace battlescreen_test
