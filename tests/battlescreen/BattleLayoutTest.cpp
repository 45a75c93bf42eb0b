// The battle screen's texts at 640 x 448: in the middle of an attack, through every
// hint of the tutorial, under the longest cast caption an enemy can show, and in the
// battle log, by the shared layout check and the battle's own (captions and overlays);
// level labels off their pictures and the slider's thumb off the mana label.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <set>

#include "BattleScreenFixture.h"
#include "TextLayout.h"
#include "battlescreen/BattleKey.h"
#include "battlescreen/BattleLogViewer.h"
#include "battlescreen/FollowerRenderer.h"
#include "battlescreen/ManaSlider.h"
#include "battlescreen/MenuButton.h"
#include "battlescreen/SkillIcon.h"
#include "fixtures/LayoutCheck.h"
#include "kit/BitmapData.h"
#include "model/EType.h"
#include "skill/Spell.h"
#include "ui/BounceWriter.h"
#include "ui/DialogBox.h"
#include "ui/Text.h"

namespace battlescreen_test {
namespace {

// Both checks: the shared one over windows and the view, and the battle's own over its
// captions and overlays.
::testing::AssertionResult layoutIsClean(const std::vector<text_layout::Control>& controls = {}) {
    auto shared = layout_check::clean(*Main::instance->inner);
    auto own = text_layout::checkLayout(controls);
    if (!shared) return shared << (own ? "" : "\n") << (own ? "" : own.message());
    return own;
}
using text_layout::Control;

constexpr int BLACK_LIGHTNING = 23;  // the longest name of a spell aimed at one follower
constexpr double CAST_LINE_BOTTOM = 14;  // the enemy's cast is announced above this line
const kit::Point OPEN_GROUND{160, 120};

struct BattleLayoutTest : BattleScreenTest {
    void SetUp() override {
        BattleScreenTest::SetUp();
        Main::player->level = 30;  // no follower refuses to fight
    }
    // A full field: six a side, levels of two digits.
    void startFull() {
        start({mine(KIND, 12), mine(2, 13), mine(4, 25), mine(1, 9), mine(0, 10), mine(5, 30)},
              {theirs(WEAK, 2), theirs(8, 11), theirs(6, 2), theirs(10, 12), theirs(11, 1), theirs(12, 20)});
        shell.headless->step(14);
    }
    // The menu button, the log link and the panel.
    std::vector<Control> controls() {
        std::vector<Control> out;
        auto& inner = *Main::instance->inner;
        for (int i = 0; i < inner.numChildren(); ++i) {
            auto* child = inner.getChildAt(i);
            if (auto* menu = dynamic_cast<MenuButton*>(child); menu && menu->numChildren() > 0)
                out.push_back({"the menu button", text_layout::toScreen(*menu->getChildAt(0), {0, 0, 32, 32})});
            if (auto* link = dynamic_cast<ui::Text*>(child); link && text_layout::glyphsOf(*link) == "[ViewLog]") {
                text_layout::Collector c(*link);
                if (!c.texts.empty()) out.push_back({"the log link", c.texts.front().box});
            }
        }
        out.push_back({"the panel", {0, PANEL_Y, double(Main::WIDTH), Main::HEIGHT - PANEL_Y}, true});
        return out;
    }
    // Each follower's bars, picture and level label, as one box on the screen.
    std::vector<std::pair<std::string, kit::Rectangle>> followerBoxes() {
        std::vector<std::pair<std::string, kit::Rectangle>> out;
        for (auto* team : {screen().team1.get(), screen().team2.get()})
            for (int i = 0; i < team->numChildren(); ++i) {
                auto& sprite = static_cast<FollowerRenderer&>(*team->getChildAt(i));
                const auto bars = text_layout::toScreen(*sprite.health, {0, 0, 2 * FollowerRenderer::HALF, 1});
                text_layout::Collector label(*sprite.levelText);
                const double bottom = label.texts.empty() ? bars.y + 2 * FollowerRenderer::HALF : label.texts[0].box.bottom();
                out.push_back({sprite.follower->name, {bars.x, bars.y, bars.width, bottom - bars.y}});
            }
        return out;
    }
    bool attackShown() {
        for (int i = 0; i < screen().numChildren(); ++i)
            if (dynamic_cast<_FollowerRenderer::SkillIcon*>(screen().getChildAt(i))) return true;
        return false;
    }
};

TEST_F(BattleLayoutTest, AFullFieldInTheMiddleOfAttacks) {
    startFull();
    ASSERT_EQ(controls().size(), 3u) << "the menu button and the log link are found";
    EXPECT_TRUE(layoutIsClean(controls())) << "at the start";
    for (int shown = 0, frames = 0; shown < 3 && frames < 3000; ++frames) {
        shell.headless->step();
        if (!attackShown()) continue;
        shell.headless->step(6);  // the numbers and marks are up
        EXPECT_TRUE(layoutIsClean(controls())) << "attack " << shown;
        ++shown;
        while (attackShown() && frames++ < 3000) shell.headless->step();
    }
}

TEST_F(BattleLayoutTest, LevelLabelsLeaveTheirFollowersPicturesClear) {
    startFull();
    for (auto* team : {screen().team1.get(), screen().team2.get()})
        for (int i = 0; i < team->numChildren(); ++i) {
            auto& sprite = static_cast<FollowerRenderer&>(*team->getChildAt(i));
            text_layout::Collector label(*sprite.levelText);
            ASSERT_EQ(label.texts.size(), 1u);
            auto picture = text_layout::toScreen(sprite, {-FollowerRenderer::HALF, -FollowerRenderer::HALF,
                                                          2 * FollowerRenderer::HALF, 2 * FollowerRenderer::HALF});
            EXPECT_FALSE(text_layout::overlaps(label.texts[0].box, picture))
                << sprite.follower->name << "'s label " << text_layout::describe(label.texts[0].box);
        }
}

TEST_F(BattleLayoutTest, TheSliderThumbLeavesTheManaLabelClear) {
    startFull();
    auto& slider = *screen().slider;
    for (int split : {0, 1, 2}) {  // the boundary at the left end, in the middle and at the right end
        auto& d = *Main::player;
        const int total = d.max_follower + d.max_deity;
        d.max_follower = d.mp_follower = total * split / 2;
        d.max_deity = d.mp_deity = total - d.max_follower;
        slider.update();
        text_layout::Collector label(*slider.text);
        ASSERT_EQ(label.texts.size(), 1u);
        const auto box = label.texts[0].box;
        auto picture = ui::Slider::THUMB;
        ASSERT_NE(picture, nullptr);
        auto& thumb = slider.thumbSprite();
        int covered = 0;
        for (int py = 0; py < picture->height(); ++py)
            for (int px = 0; px < picture->width(); ++px) {
                if ((picture->getPixel32(px, py) >> 24) < 128) continue;
                auto at = text_layout::toScreen(thumb, {px - 11.5, py - 4.5, 1, 1});
                if (text_layout::overlaps(at, box)) ++covered;
            }
        EXPECT_EQ(covered, 0) << "thumb pixels under the label " << text_layout::describe(box) << ", split " << split;
    }
}

TEST_F(BattleLayoutTest, ReinforcementsWithAFullTeamSaySoClearOfTheLabels) {
    startFull();
    constexpr int REINFORCEMENTS = 8;
    const auto& spell = skill::Spell::list.at(REINFORCEMENTS);
    EXPECT_FALSE(spell.castSpell(*Main::player, *battle, nullptr));
    shell.headless->step(12);  // the message is written out
    EXPECT_TRUE(layoutIsClean(controls()));
}

TEST_F(BattleLayoutTest, TheLongestCastCaptionOfAnEnemy) {
    startFull();
    auto target = battle->team1[0];
    target->name = std::string(14, 'W');  // as long as a name may be, in the widest letter
    screen().showSpell(skill::Spell::list.at(BLACK_LIGHTNING), target.get());
    shell.headless->step(50);  // every letter has risen
    EXPECT_TRUE(layoutIsClean(controls()));
    screen().showSpell(skill::Spell::list.at(0), target.get());  // a short one, centred
    shell.headless->step(20);
    EXPECT_TRUE(layoutIsClean(controls()));
}

// The enemy's cast caption, red letters on the top line, stands on a dark band: the beach's
// bright striped sky does not show between its letters, long caption or short.
TEST_F(BattleLayoutTest, TheCastCaptionReadsOverTheBeachSky) {
    start({mine(KIND, 12)}, {theirs(WEAK, 2)}, BattleRenderer::BEACH);
    shell.headless->step(14);
    auto target = battle->team1[0];
    for (int spell : {BLACK_LIGHTNING, SMITE}) {
        screen().showSpell(skill::Spell::list.at(spell), target.get());
        shell.headless->step(50);  // every letter has risen
        shell.headless->render();
        const auto& fb = shell.headless->framebuffer();
        int captions = 0, bright = 0;
        for (const auto& t : text_layout::Collector(*Main::instance->inner).texts) {
            if (!t.announcement || !t.risen || t.box.y > CAST_LINE_BOTTOM) continue;  // the cast's lines
            ++captions;
            const kit::Point from = at(t.box.x, t.box.y), to = at(t.box.x + t.box.width, t.box.y + t.box.height);
            for (int y = int(std::ceil(from.y)); y < int(to.y); ++y)
                for (int x = int(std::ceil(from.x)); x < int(to.x); ++x)
                    if (((fb.getPixel32(x, y) >> 8) & 0xFF) > 64) ++bright;  // the red letters carry no green
        }
        EXPECT_GT(captions, 0) << "spell " << spell;
        EXPECT_EQ(bright, 0) << "pixels of the sky showing through the caption of spell " << spell;
    }
}

// "Defeat." and "Victory!" stand on a dark band, so that the red letters read over the
// volcano's red ground and the gold ones over the beach's pale sky: with the letters
// hidden, their whole row is dark.
TEST_F(BattleLayoutTest, TheResultReadsOverRedGroundAndPaleSky) {
    for (bool won : {false, true}) {
        SCOPED_TRACE(won ? "won on the beach" : "lost on the volcano");
        start({mine(KIND, 12)}, {theirs(WEAK, 2)}, won ? BattleRenderer::BEACH : BattleRenderer::VOLCANO);
        shell.headless->step(14);
        for (auto& f : won ? battle->team2 : battle->team1) f->set_hp(0);
        const std::string result = won ? "caption \"Victory!\"" : "caption \"Defeat.\"";
        std::optional<kit::Rectangle> box;
        for (int frame = 0; frame < 300 && !box && !ended; ++frame) {
            shell.headless->step();
            for (const auto& t : text_layout::Collector(*Main::instance).texts)
                if (t.what == result && t.risen) box = t.box;
        }
        ASSERT_TRUE(box) << "the result has risen";
        auto& writer = *screen().writer;
        for (int i = 0; i < writer.numChildren(); ++i) writer.getChildAt(i)->visible = false;
        const auto& fb = shell.headless->render();
        int bright = 0;
        const kit::Point from = at(box->x, box->y), to = at(box->right(), box->bottom());
        for (int y = int(std::ceil(from.y)); y < int(to.y); ++y)
            for (int x = int(std::ceil(from.x)); x < int(to.x); ++x) {
                const uint32_t p = fb.getPixel32(x, y);
                if (std::max({(p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF}) > 48) ++bright;
            }
        EXPECT_EQ(bright, 0) << "pixels of the ground or sky showing behind " << result;
        for (int i = 0; i < writer.numChildren(); ++i) writer.getChildAt(i)->visible = true;
        ASSERT_TRUE(playToEnd());
        ended = 0;
    }
}

// The followers' level labels and the log link read over snow and a pale sky: each label
// stands on a dark band (with its letters hidden, its row is dark), and the link's row
// shows only its gold letters and the dark band behind them.
TEST_F(BattleLayoutTest, LevelLabelsAndTheLogLinkReadOverSnow) {
    start({mine(KIND, 12), mine(2, 13)}, {theirs(WEAK, 2), theirs(8, 11)}, BattleRenderer::ICE);
    shell.headless->step(14);
    auto pixels = [&](const kit::Rectangle& box, const std::function<bool(uint32_t)>& fault) {
        const auto& fb = shell.headless->framebuffer();
        int n = 0;
        const kit::Point from = at(box.x, box.y), to = at(box.right(), box.bottom());
        for (int y = int(std::ceil(from.y)); y < int(to.y); ++y)
            for (int x = int(std::ceil(from.x)); x < int(to.x); ++x) n += fault(fb.getPixel32(x, y));
        return n;
    };
    std::vector<std::pair<ui::Text*, kit::Rectangle>> labels;
    for (auto* team : {screen().team1.get(), screen().team2.get()})
        for (int i = 0; i < team->numChildren(); ++i) {
            auto& label = *static_cast<FollowerRenderer&>(*team->getChildAt(i)).levelText;
            text_layout::Collector shown(label);
            ASSERT_EQ(shown.texts.size(), 1u);
            labels.push_back({&label, shown.texts[0].box});
            label.visible = false;
        }
    shell.headless->render();
    for (const auto& [label, box] : labels) {
        EXPECT_EQ(pixels(box, [](uint32_t p) { return std::max({(p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF}) > 80; }), 0)
            << "snow showing behind the label at " << text_layout::describe(box);
        label->visible = true;
    }
    shell.headless->render();
    // A pixel of the link's row is the gold of its letters, darkened or not: the sky is not.
    auto offGold = [](uint32_t p) {
        const double c[3] = {0xFF, 0xE9, 0x81}, v[3] = {double((p >> 16) & 0xFF), double((p >> 8) & 0xFF), double(p & 0xFF)};
        const double k = std::clamp((c[0] * v[0] + c[1] * v[1] + c[2] * v[2]) / (c[0] * c[0] + c[1] * c[1] + c[2] * c[2]), 0.0, 1.0);
        return std::hypot(v[0] - k * c[0], v[1] - k * c[1], v[2] - k * c[2]) > 48;
    };
    EXPECT_EQ(pixels(controls().at(1).box, offGold), 0) << "sky showing between the log link's letters";
    // Its letters show in their own gold, not dimmed by the band behind them.
    EXPECT_GT(pixels(controls().at(1).box, [](uint32_t p) { return ((p >> 16) & 0xFF) > 0xF0 && ((p >> 8) & 0xFF) > 0xD0; }), 0)
        << "the log link's letters are dark";
}

// What a hit's type did is told on the top line, between the menu button and the log link,
// clear of the front row's bars and the damage numbers rising over them; it waits while
// the enemy's cast is told there, and a cast takes its place.
TEST_F(BattleLayoutTest, TheTypeCaptionTakesItsTurnOnTheTopLine) {
    startFull();
    screen().paused = BattleRenderer::Pause::Held;  // no blow but the test's
    auto& foe = *battle->team2[0];
    const int d = foe.type->types.at(0);
    int attack = 0;
    while (attack < EType::N_TYPE && EType::damage_table[attack][d] <= 1) ++attack;
    ASSERT_LT(attack, EType::N_TYPE) << "a type strong against the foe's";
    auto strongHit = [&] {
        foe.type_hit = attack;
        foe.crit = 2;
        foe.set_hp(foe.hp() - 0.5);
        shell.headless->step(40);  // the caption and the number have risen
    };
    auto typeCaption = [&]() -> std::optional<text_layout::Shown> {
        for (const auto& t : text_layout::Collector(*Main::instance).texts)
            if (t.announcement && t.what.find("effective") != std::string::npos) return t;
        return std::nullopt;
    };
    strongHit();
    auto caption = typeCaption();
    ASSERT_TRUE(caption) << "a strong hit tells why";
    const auto& sprite = static_cast<FollowerRenderer&>(*screen().team2->getChildAt(0));
    const auto bars = text_layout::toScreen(*sprite.health, {0, 0, 2 * FollowerRenderer::HALF, 1});
    EXPECT_LE(caption->box.bottom(), CAST_LINE_BOTTOM + 0.5) << text_layout::describe(caption->box);
    EXPECT_LT(caption->box.bottom(), bars.y);
    EXPECT_TRUE(layoutIsClean(controls()));
    for (const auto& t : text_layout::Collector(*Main::instance).texts)
        if (t.caption && !t.announcement)
            EXPECT_FALSE(text_layout::overlaps(t.box, caption->box)) << t.what << " over the type caption";

    // The enemy's cast takes the line; a hit meanwhile waits for the next.
    screen().showSpell(skill::Spell::list.at(SMITE), battle->team1[0].get());
    shell.headless->step(2);
    EXPECT_FALSE(typeCaption()) << "the cast took its place";
    shell.headless->step(40);
    strongHit();
    EXPECT_FALSE(typeCaption()) << "not while the cast is told";
    EXPECT_NE(foe.type_hit, -1) << "the hit's types wait";
}

// The tutorial's first hint stands on the beach's striped sky too: its every line, the label
// beside it included, lies on a band dark enough that the sky does not show behind the
// pale letters.
TEST_F(BattleLayoutTest, TheFirstHintReadsOverTheBeachSky) {
    Main::SHOW_HELP = 4;
    start({mine(KIND, 3)}, {theirs(WEAK, 2)}, BattleRenderer::BEACH);
    shell.headless->step(60);  // the hint has faded in
    ASSERT_EQ(Main::SHOW_HELP, 5);
    shell.headless->render();
    const auto& fb = shell.headless->framebuffer();
    int lines = 0;
    for (const auto& t : text_layout::Collector(*Main::instance->inner).texts) {
        if (t.what.find("Your") == std::string::npos && t.what.find("Followers") == std::string::npos) continue;
        ++lines;
        int showing = 0;
        // The line's cells, a pixel in from their edges (the line bounces by quarter pixels).
        const kit::Point from = at(t.box.x, t.box.y), to = at(t.box.x + t.box.width, t.box.y + t.box.height);
        for (int y = int(std::ceil(from.y)) + 1; y < int(to.y) - 1; ++y)
            for (int x = int(std::ceil(from.x)) + 1; x < int(to.x) - 1; ++x) {
                const uint32_t p = fb.getPixel32(x, y);
                const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
                const bool letter = r > b;  // the pale yellow, and its blend with the band
                if (!letter && std::max({r, g, b}) > 56) ++showing;
            }
        EXPECT_EQ(showing, 0) << "pixels of the sky showing behind " << t.what;
    }
    EXPECT_EQ(lines, 3) << "\"Your\", \"Followers\" and \"Your Enemies\"";
}

// The cast that converts the last enemy announces "Converted ..." where "Victory!" comes:
// the result waits until the line has gone, and both are read whole in turn.
TEST_F(BattleLayoutTest, VictoryWaitsForTheConvertedCaption) {
    auto hare = theirs(WEAK, 2);
    start({mine(KIND, 12)}, {hare});
    shell.headless->step(12);  // both have walked into their slots
    Main::player->mp_deity = Main::player->max_deity;
    hare->convert = 1;  // the next cast wins it
    drag(CONVERT_SLOT, ENEMY_FRONT);
    ASSERT_EQ(battle->converted.size(), 1u);
    bool converted = false, victory = false;
    for (int frame = 0; frame < 400 && !ended; ++frame) {
        shell.headless->step();
        text_layout::Collector shown(*Main::instance);
        for (const auto& t : shown.texts) {
            converted = converted || t.what.find("Converted") != std::string::npos;
            victory = victory || t.what.find("Victory!") != std::string::npos;
        }
        // The battle's own check: the converted follower walks off past the screen's edge.
        EXPECT_TRUE(text_layout::checkLayout(controls())) << "frame " << frame;
        if (HasFailure()) break;
    }
    EXPECT_TRUE(converted && victory) << "both were shown";
    EXPECT_EQ(ended, 1);
}

// Through every hint of the tutorial on a full field: the layout is clean, no
// "(Tap to Continue)" covers a follower (its picture, bars or label), nor does a hint
// about the panel, which stands in the strip above it.
// A follower won over leaves its side, and the followers behind it (a grave among them)
// close up into the free slots while "Converted ..." stands over the field: no level
// label crosses the caption on the way.
TEST_F(BattleLayoutTest, TheConvertedCaptionCrossesNoLabelOfTheFollowersClosingUp) {
    auto hare = theirs(WEAK, 2), fallen = theirs(8, 2);
    start({mine(KIND, 12)}, {hare, fallen, theirs(6, 2)});
    shell.headless->step(12);  // all have walked into their slots
    fallen->set_hp(0);
    shell.headless->step(30);  // a grave now
    Main::player->mp_deity = Main::player->max_deity;
    hare->convert = 1;  // the next cast wins it
    drag(CONVERT_SLOT, ENEMY_FRONT);
    ASSERT_EQ(battle->converted.size(), 1u);
    for (int frame = 0; frame < 60; ++frame) {
        shell.headless->step();
        EXPECT_TRUE(text_layout::checkLayout(controls())) << "frame " << frame;
        if (HasFailure()) break;
    }
    // Once in their new slots, the followers that closed up show their levels again.
    auto& team = *screen().team2;
    int shown = 0;
    for (int i = 0; i < team.numChildren(); ++i) {
        auto& sprite = static_cast<FollowerRenderer&>(*team.getChildAt(i));
        if (sprite.follower->hp() == 0) continue;
        text_layout::Collector label(*sprite.levelText);
        EXPECT_EQ(label.texts.size(), 1u) << sprite.follower->name << "'s level label";
        shown += !label.texts.empty();
    }
    EXPECT_GE(shown, 1) << "a follower closed up and stands in its slot";
}

// "Victory!" and "Defeat." stand between the labels of the front row and those of the
// middle row, crossing none of them, with every slot filled by a follower or a grave.
TEST_F(BattleLayoutTest, TheResultCrossesNoLevelLabel) {
    for (bool won : {false, true}) {
        SCOPED_TRACE(won ? "won" : "lost");
        startFull();
        for (auto& f : won ? battle->team2 : battle->team1) f->set_hp(0);
        bool shown = false;
        for (int frame = 0; frame < 300 && !ended; ++frame) {
            shell.headless->step();
            for (const auto& t : text_layout::Collector(*Main::instance).texts)
                shown = shown || t.what == (won ? "caption \"Victory!\"" : "caption \"Defeat.\"");
            EXPECT_TRUE(text_layout::checkLayout(controls())) << "frame " << frame;
            if (HasFailure()) break;
        }
        EXPECT_TRUE(shown);
        if (HasFailure()) break;
        ended = 0;
    }
}

TEST_F(BattleLayoutTest, EveryHintOfTheTutorial) {
    Main::SHOW_HELP = 4;
    start({mine(KIND, 3), mine(2, 3), mine(4, 3), mine(1, 3), mine(0, 3), mine(5, 3)},
          {theirs(WEAK, 2), theirs(8, 2), theirs(6, 2), theirs(10, 2), theirs(11, 2), theirs(12, 2)});
    const std::set<int> aboutThePanel{7, 10};
    std::set<int> checked;
    for (int turn = 0; turn < 60 && Main::SHOW_HELP < 15; ++turn) {
        shell.headless->step(110);  // the hint is up with its tap label
        const int step = Main::SHOW_HELP;
        if (!checked.count(step)) {
            checked.insert(step);
            EXPECT_TRUE(layoutIsClean(controls())) << "step " << step;
            int tapLabels = 0;
            for (const auto& t : text_layout::Collector(*Main::instance).texts) {
                const bool tap = t.what == "\"(TaptoContinue)\"";
                tapLabels += tap;
                if (!t.overlay || (!tap && !aboutThePanel.count(step))) continue;
                for (const auto& [who, box] : followerBoxes())
                    EXPECT_FALSE(text_layout::overlaps(t.box, box))
                        << "step " << step << ": " << t.what << " " << text_layout::describe(t.box) << " covers " << who;
            }
            // A hint's line that shares a row with the log link keeps a letter's width from it,
            // so that the two do not read as one line.
            const auto link = controls().at(1).box;
            for (const auto& t : text_layout::Collector(*Main::instance).texts) {
                if (!t.overlay || t.box.bottom() <= link.y + 0.5 || t.box.y >= link.bottom() - 0.5) continue;
                EXPECT_GE(link.x - t.box.right(), ui::Text::FONT_SZ)
                    << "step " << step << ": " << t.what << " " << text_layout::describe(t.box) << " runs into the log link";
            }
            // Steps 11 and 13 go on by a Convert cast, not a tap: they offer no tap label.
            const std::set<int> noTap{6, 8, 11, 12, 13};
            EXPECT_EQ(tapLabels, noTap.count(step) ? 0 : 1) << "step " << step;
        }
        if (dynamic_cast<ui::DialogBox*>(Main::peekLast())) {
            press(160, 190);
            shell.headless->step(8);
            release(160, 190);
        } else if (screen().paused == BattleRenderer::Pause::Held) {
            drag(CONVERT_SLOT, ENEMY_SECOND);
            shell.headless->step(3 * BattleRenderer::FRAME_RATE);
        } else if (dynamic_cast<ui::BattleKey*>(Main::peekLast())) {
            break;
        } else {
            press(OPEN_GROUND.x, OPEN_GROUND.y);
            shell.headless->step();
            release(OPEN_GROUND.x, OPEN_GROUND.y);
        }
    }
    EXPECT_EQ(checked, (std::set<int>{5, 6, 7, 8, 9, 10, 11, 12, 13, 14}));
}

TEST_F(BattleLayoutTest, TheBattleLogWithLongLines) {
    startFull();
    shell.headless->step(300);  // a log with many lines
    ASSERT_EQ(battle->result, Battle::IN_PROGRESS);
    ASSERT_TRUE(Main::menus.empty());
    auto link = controls().at(1).box;
    press(link.x + 20, link.y + 5);
    release(link.x + 20, link.y + 5);
    shell.headless->step(20);
    auto* viewer = dynamic_cast<ui::BattleLogViewer*>(Main::peekLast());
    ASSERT_NE(viewer, nullptr) << "the link opens the log";
    ASSERT_GT(viewer->lines().numChildren(), 10);
    EXPECT_TRUE(layoutIsClean());
    // Dragged part of the way, the lines pass under the frame's top border, clear of it.
    press(OPEN_GROUND.x, OPEN_GROUND.y);
    for (int k = 1; k <= 6; ++k) {
        shell.headless->step();
        moveTo(OPEN_GROUND.x, OPEN_GROUND.y - 5 * k);
    }
    release(OPEN_GROUND.x, OPEN_GROUND.y - 30);
    shell.headless->step();
    EXPECT_LT(viewer->content().y, 0) << "the log scrolls";
    EXPECT_TRUE(layoutIsClean()) << "scrolled";
    shell.headless->step(30);  // and once it has glided to rest
    // Every entry unfolded, so its details follow it.
    for (size_t i = 0; i < viewer->links().size(); ++i) viewer->toggleExpand(static_cast<int>(i));
    shell.headless->step(2);
    EXPECT_TRUE(layoutIsClean());
}

} // namespace
} // namespace battlescreen_test
