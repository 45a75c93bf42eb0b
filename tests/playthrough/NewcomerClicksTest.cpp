// What a newcomer's clicks and eyes meet between the story's steps, through the stage's
// input: a click leaves the credits, the profile's slider keeps off the lines above and
// below it, Amber Isle asks for exactly four active followers, the objective line leaves
// the markers' names readable, and the area's first hint keeps off the party's leader.
#include <string>
#include <vector>

#include "Playthrough.h"
#include "controller/Credits.h"
#include "help/BounceHelp.h"
#include "kit/BitmapData.h"
#include "map/MapRenderer.h"
#include "ui/Slider.h"
#include "ui/spells/DeityInfo.h"

namespace playthrough {
namespace {

bool overlaps(const kit::Rectangle& a, const kit::Rectangle& b) {
    constexpr double SLACK = 0.5;
    return a.x + SLACK < b.right() && b.x + SLACK < a.right() && a.y + SLACK < b.bottom() && b.y + SLACK < a.bottom();
}

kit::Rectangle onScreen(const kit::DisplayObject& o, kit::Rectangle local) {
    auto& inner = *Main::instance->inner;
    auto a = inner.globalToLocal(o.localToGlobal({local.x, local.y}));
    auto b = inner.globalToLocal(o.localToGlobal({local.right(), local.bottom()}));
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

// A line of text's glyph cells on the screen.
kit::Rectangle textBox(const ui::Text& t) {
    const auto& g = t.glyphs();
    if (g.empty()) return {};
    double left = g[0], right = g[0], top = g[1], bottom = g[1];
    for (size_t k = 0; k + 2 < g.size(); k += 3) {
        left = std::min(left, g[k]);
        right = std::max(right, g[k]);
        top = std::min(top, g[k + 1]);
        bottom = std::max(bottom, g[k + 1]);
    }
    const double cell = ui::Text::FONT_HT;
    return onScreen(t, {left, top, right - left + cell, bottom - top + cell});
}

class NewcomerClicks : public Playthrough {
protected:
    void onTheMap(int step) {
        buildGame(step);
        Main::instance->setView(std::make_shared<map::MapRenderer>(), true);
        play.scene.shell.pastMosaic();
        ASSERT_TRUE(play.settle("the world map", [] { return Main::isMap(); }));
    }
};

TEST_F(NewcomerClicks, AClickLeavesTheCredits) {
    ASSERT_TRUE(play.titleChoice("Credits"));
    ASSERT_NE(play.awaitView<Credits>("the credits"), nullptr);
    play.step(30);
    play.clickOn(*Main::instance->getView(), 160, 112);
    EXPECT_TRUE(play.awaitView<MainMenu>("the title screen after a click"));
}

// The slider's pointers rise above and below its bar: on the profile they keep off the
// name above and the skill below, wherever the split puts them.
TEST_F(NewcomerClicks, TheProfilesSliderKeepsOffTheNameAndTheSkill) {
    ASSERT_NO_FATAL_FAILURE(onTheMap(1));
    ASSERT_TRUE(play.pauseMenu("Profile"));
    auto profile = play.awaitWindow<ui::DeityInfo>("the profile");
    ASSERT_NE(profile, nullptr);
    std::vector<const ui::Text*> lines;
    for (const char* label : {"NAME:", "SKILL:"}) {
        auto* t = Driver::findText(*profile, label);
        ASSERT_NE(t, nullptr) << label;
        lines.push_back(t);
    }
    ui::Slider* slider = nullptr;
    for (int i = 0; i < profile->numChildren() && !slider; ++i)
        slider = dynamic_cast<ui::Slider*>(profile->getChildAt(i));
    ASSERT_NE(slider, nullptr);
    auto picture = ui::Slider::THUMB;
    ASSERT_NE(picture, nullptr);
    auto& thumb = slider->thumbSprite();
    for (int py = 0; py < picture->height(); ++py)
        for (int px = 0; px < picture->width(); ++px) {
            if ((picture->getPixel32(px, py) >> 24) < 128) continue;
            auto at = onScreen(thumb, {px - 11.5, py - 4.5, 1, 1});
            for (const auto* line : lines) {
                auto box = textBox(*line);
                box.x = 0, box.width = Main::WIDTH;  // the thumb moves along the whole bar
                EXPECT_FALSE(overlaps(at, box)) << "a pointer's pixel at row " << py << " over \""
                                                << Driver::shown(*line) << "\"";
            }
        }
}

TEST_F(NewcomerClicks, TheAmberIslePromptAsksForExactlyFourActiveFollowers) {
    ASSERT_NO_FATAL_FAILURE(onTheMap(0));
    Main::player_reserves.assign(Main::player_team.begin() + 3, Main::player_team.begin() + 5);
    Main::player_team.resize(3);  // five owned, three of them active
    ASSERT_FALSE(saveThroughMenu().empty()) << "a game to come back to";
    ASSERT_TRUE(play.enterPoint("Amber Isle"));
    auto box = play.awaitWindow<ui::DialogBox>("the four-follower prompt");
    ASSERT_NE(box, nullptr);
    EXPECT_NE(box->getText().find("followers to Amber Island."), std::string::npos) << box->getText();
}

// The objective line stands where it hides no marker's name when it can (the bottom of the
// screen, or the top), and gives way to the pointer that comes to read what lies beneath
// it ("Tundra", "Ruins" where a new game's map starts), coming back when the pointer leaves.
TEST_F(NewcomerClicks, TheObjectiveLineKeepsOffTheNamesOrGivesWayToThePointer) {
    ASSERT_NO_FATAL_FAILURE(onTheMap(0));
    play.step(40);  // faded in
    auto& view = Main::getMap();
    ASSERT_TRUE(view.objective && view.objective->parent());
    ASSERT_GT(view.objective->alpha, 0.9);
    auto& inner = *Main::instance->inner;
    const auto band = view.objective->getBounds(&inner);
    auto namesUnder = [&](kit::Rectangle area) {
        int n = 0;
        for (int i = 0; i < view.numChildren(); ++i)
            if (auto* marker = dynamic_cast<map::PointRenderer*>(view.getChildAt(i)))
                for (int k = 0; k < marker->numChildren(); ++k)
                    if (auto* name = dynamic_cast<ui::Text*>(marker->getChildAt(k)); name && overlaps(textBox(*name), area))
                        ++n;
        return n;
    };
    const kit::Rectangle bottom{0, 188, 282, 32}, top{34, 4, 278, 32};
    if (namesUnder(band) > 0) {
        EXPECT_TRUE(namesUnder(bottom) > 0 && namesUnder(top) > 0) << "a place without names was free";
    }

    const auto over = Driver::screen(band.x + band.width / 2, band.y + band.height / 2);
    play.stage().mouseMove(over.x, over.y);
    play.step(20);
    EXPECT_LE(view.objective->alpha, 0) << "the pointer on the line: it has faded out";
    const auto away = Driver::screen(160, 110);
    play.stage().mouseMove(away.x, away.y);
    play.step(20);
    EXPECT_GT(view.objective->alpha, 0.9) << "the line is back";
}

TEST_F(NewcomerClicks, TheAreasFirstHintKeepsOffTheLeader) {
    ASSERT_NO_FATAL_FAILURE(onTheMap(1));
    Main::setHelp(2);  // the tutorial at the area's first step
    ASSERT_TRUE(play.travelTo("Riverwood"));
    ASSERT_TRUE(play.await("the area's first hint", [] {
        return Main::isArea() && Main::instance->inner->numChildren() > 0 &&
               dynamic_cast<help::BounceHelp*>(Main::instance->inner->getChildAt(Main::instance->inner->numChildren() - 1)) &&
               Main::instance->inner->getChildAt(Main::instance->inner->numChildren() - 1)->alpha > 0.5;
    }, 400));
    auto* hint = Main::instance->inner->getChildAt(Main::instance->inner->numChildren() - 1);
    auto& party = Driver::party();
    ASSERT_GT(party.numChildren(), 0);
    auto* leader = party.getChildAt(party.numChildren() - 1);  // the leader stands on top
    const auto picture = onScreen(*leader, {-16, -24, 32, 40});
    EXPECT_FALSE(overlaps(hint->getBounds(Main::instance->inner.get()), picture));
}

} // namespace
} // namespace playthrough
