// A spell or item aimed in battle that is not used says why on the line above the panel,
// every time, and spends nothing: a follower too weak to convert, a rival who knows
// Convert, too little mana, the casting wait, a drop on nobody or on a follower the spell
// is not for, a click where only a drag casts; and a drop on the place where the named
// follower stood, after the line has closed up, hits nobody else.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "BattleScreenFixture.h"
#include "TextLayout.h"
#include "battlescreen/BattleNotice.h"
#include "battlescreen/DragIcon.h"
#include "battlescreen/ManaSlider.h"
#include "battlescreen/SpellButton.h"
#include "fixtures/LayoutCheck.h"
#include "model/Item.h"
#include "skill/Spell.h"

namespace battlescreen_test {
namespace {

constexpr int HEAL = 10;
constexpr int APPLE = 0;
const kit::Point OWN_SECOND{116, 88};
const kit::Point OPEN_GROUND{160, 120};

struct RefusalTest : BattleScreenTest {
    FollowerPtr ally, fallen, hare;
    void SetUp() override {
        BattleScreenTest::SetUp();
        begin();
    }
    // A new game's deity with Convert, Smite, Heal, the Apples and the Mana Charges on its
    // hotbar, whose follower and a fallen one face a hare at L01 and Ryga; the battle holds
    // still (as the tutorial holds it for a cast), so that nobody's blow changes the field.
    void begin() {
        Main::newGame("Tester", 0, 1, KIND);
        Main::player->spell_lvls[SMITE] = 1;
        Main::player->spell_lvls[HEAL] = 1;
        Main::player->hotbar1 = {0, SMITE, HEAL, ~APPLE, ~Item::MANA_CHARGE};
        _SpellButtons::SpellButton::shownTip = true;  // the mana note of the first press has been read
        enemy = std::make_shared<Deity>(0, 5);
        enemy->name = "Ryga";
        ally = mine(KIND, 3);
        fallen = mine(KIND, 3);
        hare = theirs(WEAK, 0);  // shown as L01
        start({ally, fallen}, {hare});
        screen().paused = BattleRenderer::Pause::Held;
        fallen->set_hp(0);
        shell.headless->step(24);  // all have walked in; the fallen one lies as a grave
    }
    std::string notice() {
        auto line = screen().notice();
        return line ? line->text() : "";
    }
    void click(kit::Point at) {
        press(at.x, at.y);
        shell.headless->step();
        release(at.x, at.y);
        shell.headless->step();
    }
};

TEST_F(RefusalTest, EveryRefusalSaysWhyAndSpendsNothing) {
    struct Case {
        const char* what;
        std::function<void()> setUp;
        std::function<void(RefusalTest&)> act;
        std::string says;
    };
    const std::vector<Case> cases{
        {"Convert on a follower at the lowest level of the cheapest kind", [] {},
         [](RefusalTest& t) { t.drag(slot(0), ENEMY_FRONT); }, "Meadow Hare cannot be converted below L02"},
        {"Convert against a rival who knows it", [this] { enemy->spell_lvls[0] = 1; },
         [](RefusalTest& t) { t.drag(slot(0), ENEMY_FRONT); }, "Ryga knows Convert: the followers of Ryga cannot be converted"},
        {"a spell the followers' pool could pay for",
         [] {
             auto& d = *Main::player;
             d.max_follower += d.mp_deity;
             d.mp_follower += d.mp_deity;
             d.max_deity -= d.mp_deity;
             d.mp_deity = 0;
         },
         [](RefusalTest& t) { t.drag(slot(1), ENEMY_FRONT); }, "Smite needs 2 mana: drag the mana slider left"},
        {"a spell during the casting wait", [] { Main::player->recharge = Main::player->max_recharge = 1000; },
         [](RefusalTest& t) { t.drag(slot(1), ENEMY_FRONT); }, "Wait for the hotbar to recharge"},
        {"a drop on open ground", [] {}, [](RefusalTest& t) { t.drag(slot(1), OPEN_GROUND); }, "Drag Smite onto an enemy"},
        {"a click on a spell that casts by a drag", [] {}, [](RefusalTest& t) { t.click(slot(1)); },
         "Drag Smite onto an enemy"},
        {"a heal on a fallen follower", [] {}, [](RefusalTest& t) { t.drag(slot(2), OWN_SECOND); }, "Tusked Raider has fallen"},
        {"an apple for a follower at full health", [] {}, [](RefusalTest& t) { t.drag(slot(3), OWN_FRONT); },
         "Tusked Raider does not need Apple now"},
        {"a click on an item none of which is left", [] {}, [](RefusalTest& t) { t.click(slot(4)); },
         "You have no Mana Charge left"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        begin();
        c.setUp();
        const int mana = Main::player->mp_deity, apples = Main::item_list[APPLE];
        const double hareHp = hare->hp();
        c.act(*this);
        EXPECT_EQ(notice(), c.says);
        EXPECT_EQ(Main::player->mp_deity, mana) << "nothing is paid";
        EXPECT_EQ(Main::item_list[APPLE], apples);
        EXPECT_EQ(hare->hp(), hareHp);
        EXPECT_EQ(hare->convert, 0);
        EXPECT_TRUE(Main::menus.empty()) << "no window stops the battle to say it";
    }
}

// The line stands in the strip above the panel, clear of the labels and the controls, and
// reads to its end, a long one too; the next drag takes it away for its own line, and the
// battle's result takes away the last.
TEST_F(RefusalTest, TheNoticeStandsAbovePanelReadsWholeAndGivesWayToTheNextDrag) {
    enemy->spell_lvls[0] = 1;
    enemy->name = std::string(14, 'W');  // as long as a name may be, in the widest letter
    drag(slot(0), ENEMY_FRONT);
    auto line = screen().notice();
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(layout_check::clean(*Main::instance->inner));
    EXPECT_TRUE(text_layout::checkLayout());
    text_layout::Collector shown(*line);
    std::string letters;
    for (const auto& t : shown.texts) {
        EXPECT_GE(t.box.y, BattleNotice::TOP - 0.5);
        EXPECT_LE(t.box.bottom(), PANEL_Y + 0.5);
        EXPECT_GE(t.box.x, -0.5);
        EXPECT_LE(t.box.right(), Main::WIDTH + 0.5);
        letters += t.what;
    }
    EXPECT_NE(letters.find("cannotbeconverted"), std::string::npos) << letters;

    press(slot(1).x, slot(1).y);
    shell.headless->step();
    EXPECT_EQ(screen().notice(), nullptr);
    release(slot(1).x, slot(1).y);

    // Nor does one stay on under the results of the battle it spoke of.
    shell.headless->step();
    ASSERT_NE(screen().notice(), nullptr);
    screen().paused = BattleRenderer::Pause::Running;
    hare->set_hp(0);
    for (int i = 0; i < 200 && !screen().writer; ++i) shell.headless->step();
    ASSERT_NE(screen().writer, nullptr) << "the result shows";
    EXPECT_EQ(screen().notice(), nullptr);
}

// The pointer names a follower and stays; the follower leaves the field and the one behind
// it closes up under the pointer: the release hits neither.
TEST_F(RefusalTest, ADropWhereTheNamedFollowerStoodHitsNobodyElse) {
    auto behind = theirs(KIND, 3);
    battle->team2.push_back(behind);
    shell.headless->step(24);  // it has walked into the second slot
    press(slot(1).x, slot(1).y);
    shell.headless->step();
    for (int k = 1; k <= 4; ++k) {
        moveTo(slot(1).x + (ENEMY_FRONT.x - slot(1).x) * k / 4, slot(1).y + (ENEMY_FRONT.y - slot(1).y) * k / 4);
        shell.headless->step();
    }
    ASSERT_EQ(screen().team2->getChildAt(0)->scaleY, DragIcon::HIGHLIGHT) << "the hare is named";
    battle->team2.erase(battle->team2.begin());  // the hare flees
    shell.headless->step(30);                       // the follower behind it closes up
    const int mana = Main::player->mp_deity;
    const double hp = behind->hp();
    release(ENEMY_FRONT.x, ENEMY_FRONT.y);
    shell.headless->step();
    EXPECT_EQ(behind->hp(), hp) << "the follower that moved in is not hit";
    EXPECT_EQ(Main::player->mp_deity, mana);
    EXPECT_EQ(notice(), "Smite not cast: Meadow Hare moved away");

    // Aimed anew, it is hit.
    drag(slot(1), ENEMY_FRONT);
    EXPECT_LT(behind->hp(), hp);
}

// A spell the deity's own pool cannot pay, though the followers' pool could, makes the
// mana slider blink, every time, so that a newcomer sees which bar the line means; the
// first such press, which shows the note about the slider, blinks it as the note closes.
// Other refusals leave it alone.
TEST_F(RefusalTest, ARefusalForTheSlidersSakeMakesItBlink) {
    ManaSlider& slider = *screen().slider;
    auto dark = [&] { return slider.colorTransform.blueMultiplier < 1; };
    // Watches the slider over one blink after the act: whether it went dark, and whether it is lit at the end.
    auto watch = [&](const std::function<void()>& act) {
        act();
        bool wentDark = dark();
        for (int i = 0; i < ManaSlider::BLINK_FRAMES + 2; ++i) {
            shell.headless->step();
            wentDark = wentDark || dark();
        }
        EXPECT_FALSE(dark()) << "lit again after the blink";
        return wentDark;
    };
    EXPECT_FALSE(watch([&] { drag(slot(1), OPEN_GROUND); })) << "a drop on open ground is not the slider's fault";

    auto& d = *Main::player;
    d.max_follower += d.mp_deity;
    d.mp_follower += d.mp_deity;
    d.max_deity -= d.mp_deity;
    d.mp_deity = 0;
    for (int time = 1; time <= 2; ++time) {
        SCOPED_TRACE(time);
        EXPECT_TRUE(watch([&] { drag(slot(1), ENEMY_FRONT); })) << "a drag";
        EXPECT_TRUE(watch([&] { click(slot(2)); })) << "a click";
    }

    _SpellButtons::SpellButton::shownTip = false;
    click(slot(1));
    ASSERT_FALSE(Main::menus.empty()) << "the first press shows the note about the slider";
    shell.headless->step(ManaSlider::BLINK_FRAMES * 2);  // the note is read
    Main::closeAll();
    EXPECT_TRUE(watch([] {})) << "the slider the note spoke of blinks";
}

} // namespace
} // namespace battlescreen_test
