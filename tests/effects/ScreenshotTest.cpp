// Each effect mid-way over the picture it is made for, rendered on the headless stage at
// the default window size and saved as a PNG for a look (in quorveld-effects-shots under
// the temporary folder); each must change what is on the screen where it lies.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EffectStage.h"
#include "battlescreen/BattleRenderer.h"
#include "cutscenes/Darkness.h"
#include "cutscenes/DialogBackground.h"
#include "effects/LightAnim.h"
#include "effects/Lights.h"
#include "effects/Snow.h"
#include "effects/Torches.h"
#include "effects/Waves.h"
#include "help/BounceHelp.h"
#include "kit/BitmapData.h"
#include "shell/MainMenu.h"
#include "ui/DialogBox.h"

using effects_test::EffectStage;
using help::BounceHelp;

namespace {

// Location backgrounds of the battle sheet.
constexpr int CAVE = 1, DUNGEON = 2, BEACH = 3, ICE = 7;

std::shared_ptr<kit::Sprite> battleBackground(EffectStage& s, int n) {
    auto bg = s.show(std::make_shared<kit::Sprite>());
    BattleRenderer::drawBackground(bg->graphics(), n);
    return bg;
}

std::vector<uint32_t> pixels(kit::HeadlessStage& stage) {
    const auto& fb = stage.render();
    std::vector<uint32_t> out;
    out.reserve(static_cast<size_t>(fb.width()) * fb.height());
    for (int y = 0; y < fb.height(); ++y)
        for (int x = 0; x < fb.width(); ++x) out.push_back(fb.getPixel32(x, y));
    return out;
}

// Saves the screen and counts the window pixels the effect changes.
int shoot(EffectStage& s, kit::DisplayObject& effect, const std::string& name) {
    s.headless->savePng((EffectStage::shotFolder() / (name + ".png")).string());
    auto with = pixels(*s.headless);
    effect.visible = false;
    auto without = pixels(*s.headless);
    effect.visible = true;
    int changed = 0;
    for (size_t i = 0; i < with.size(); ++i) changed += with[i] != without[i];
    return changed;
}

} // namespace

TEST(Screenshots, BattleOverlays) {
    EffectStage s;
    {
        battleBackground(s, CAVE);
        auto lights = s.show(std::make_shared<Lights>(10, 0.25));
        s.frames(30);
        EXPECT_GT(shoot(s, *lights, "lights-cave"), 20000);
        s.screen->removeChildren();
    }
    {
        battleBackground(s, DUNGEON);
        auto torches = s.show(std::make_shared<Torches>());
        s.frames(6);
        EXPECT_GT(shoot(s, *torches, "torches-dungeon"), 2000);
        s.screen->removeChildren();
    }
    {
        battleBackground(s, ICE);
        auto snow = s.show(std::make_shared<Snow>(320, 224));
        s.frames(60);
        EXPECT_GT(shoot(s, *snow, "snow-ice"), 300);
        s.screen->removeChildren();
    }
    {
        battleBackground(s, BEACH);
        auto waves = s.show(std::make_shared<Waves>());
        waves->y = 128;
        s.frames(20);
        EXPECT_EQ(waves->shownFrame(), 1);
        EXPECT_GT(shoot(s, *waves, "water-beach"), 20000);
        s.screen->removeChildren();
    }
    {
        battleBackground(s, CAVE);
        auto flash = s.show(std::make_shared<LightAnim>(false, LightAnim::Options{.color = 0x80C0FF}));
        s.frames(5);
        EXPECT_GT(shoot(s, *flash, "light-flash"), 20000);
        s.screen->removeChildren();
    }
}

TEST(Screenshots, SceneEffectsAndABubble) {
    EffectStage s;
    {
        auto scene = s.show(std::make_shared<kit::Sprite>());
        MainMenu::drawBackground(scene->graphics(), {0, 0, 4});
        auto box = s.show(std::make_shared<ui::DialogBox>("The air grows cold. Something stirs in the dark.", nullptr));
        auto dark = std::make_shared<cutscenes::Darkness>(0.15, 0x300060, cutscenes::Darkness::Options{.start = -48});
        box->addChild(dark);
        auto backdrop = std::make_shared<cutscenes::DialogBackground>(-1, box);
        scene->addChild(backdrop);
        s.frames(60);
        EXPECT_GT(shoot(s, *dark, "darkness-dialog"), 5000);
        // The box is opaque: the backdrop shows around it, not through its words.
        EXPECT_GT(shoot(s, *backdrop, "backdrop-dialog"), 15000);
        s.screen->removeChildren();
        Main::menus.clear();  // the stack owns the box; taking it off the screen does not close it
    }
    {
        auto scene = s.show(std::make_shared<kit::Sprite>());
        MainMenu::drawBackground(scene->graphics(), {0, 0, 0});
        auto bubble = s.show(std::make_shared<BounceHelp>(
            BounceHelp::getArrow(BounceHelp::Direction::TargetAbove) + BounceHelp::help_text[0],
            BounceHelp::Direction::TargetAbove, 60, 70, BounceHelp::Options{.frames = 0}));
        s.frames(16 + 80);
        ASSERT_NE(bubble->sprite, nullptr);
        EXPECT_GT(shoot(s, *bubble, "bubble"), 2000);
        s.screen->removeChildren();
    }
}
