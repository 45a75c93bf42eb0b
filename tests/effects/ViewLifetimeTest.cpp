// Every effect laid on one view at once: when the view leaves the stage they all stop
// where they are, and when it goes nothing of theirs is left behind (ASan watches the
// frames that follow).
#include <gtest/gtest.h>

#include <vector>

#include "EffectStage.h"
#include "cutscenes/Darkness.h"
#include "cutscenes/DialogBackground.h"
#include "cutscenes/FadeInOut.h"
#include "effects/LightAnim.h"
#include "effects/Lights.h"
#include "effects/Shake.h"
#include "effects/Snow.h"
#include "effects/SyncLights.h"
#include "effects/Torch.h"
#include "effects/Torches.h"
#include "effects/Waves.h"
#include "help/BounceHelp.h"
#include "ui/Window.h"

using effects_test::EffectStage;

// Stacks the effects on one parent sprite, lets them run, and then tests stopping and destruction
// in turn. Values that move with the frames are gathered in a State before and after a spell off
// the stage, and must match exactly. Weak pointers then show whether dropping the view frees its
// children, although a shake and a fade were started on two of them.
TEST(EffectsOnAView, StopWhenTheViewLeavesAndGoWithIt) {
    EffectStage s;
    auto view = s.show(std::make_shared<kit::Sprite>());
    auto box = std::make_shared<ui::Window>(100, 40, ui::WindowOptions{.align = ui::WindowAlign::Bottom, .modal = false});
    view->addChild(box);
    auto lights = view->addChild(std::make_shared<Lights>(10, 0.25));
    auto torches = view->addChild(std::make_shared<Torches>());
    auto sync = view->addChild(std::make_shared<SyncLights>(0.3));
    auto snow = view->addChild(std::make_shared<Snow>(320, 224));
    auto waves = view->addChild(std::make_shared<Waves>());
    auto dark = view->addChild(std::make_shared<cutscenes::Darkness>(0.15, 0x300060));
    auto backdrop = view->addChild(std::make_shared<cutscenes::DialogBackground>(-1, box));
    auto bubble = view->addChild(std::make_shared<help::BounceHelp>(
        "Your Followers", help::BounceHelp::Direction::TargetBelow, 10, 10, help::BounceHelp::Options{.frames = 0}));
    auto flash = view->addChild(std::make_shared<LightAnim>(true));
    Shake::start(lights, {.ct = 200, .power = 4});
    cutscenes::FadeInOut::start(sync, true);
    // Eight frames set things moving while the flash, which leaves on its thirteenth, is still on
    // the view and the shake of 200 is far from done.
    s.frames(8);

    // This plain pointer is valid while torches lives; now() reads through it and through the
    // shared pointers, so it must not be called after the resets below.
    auto* torch = dynamic_cast<Torch*>(torches->getChildAt(0));
    ASSERT_NE(torch, nullptr);
    struct State {
        double lightsCt, lightsX, syncAlpha, darkCt, backdropX, bubbleY, flashCt;
        int torchCt, bubbleCt;
        size_t flakes;
        bool operator==(const State&) const = default;
    };
    auto now = [&] {
        return State{lights->ct, lights->x, sync->alpha, dark->ct, backdrop->x, bubble->y, flash->ct,
                     torch->ct, bubble->ct, snow->flakes.size()};
    };
    const State before = now();
    s.screen->removeChild(view.get());
    s.frames(30);
    EXPECT_TRUE(now() == before) << "nothing on a view off the stage moves";

    std::vector<std::weak_ptr<kit::DisplayObject>> all{view,  lights, torches, sync,     snow, waves,
                                                       dark,  backdrop, bubble, flash, box};
    lights.reset();
    torches.reset();
    sync.reset();
    snow.reset();
    waves.reset();
    dark.reset();
    backdrop.reset();
    bubble.reset();
    flash.reset();
    box.reset();
    // The view goes last: until then it still holds its children, so they are freed together here.
    view.reset();
    for (const auto& w : all) EXPECT_TRUE(w.expired()) << "a listener or a helper kept an effect alive";
    s.frames(5);
}
