// The later screens of the road looked at as a newcomer meets them, from games saved
// and loaded through the save screens: every page of every story scene, its choices and
// its battles, checked by the shared layout check (and written as pictures when
// QUORVELD_ROAD_SHOTS is set).
#include <cctype>
#include <iomanip>
#include <ostream>
#include <sstream>

#include "Credits.h"
#include "Looks.h"
#include "Playthrough.h"
#include "cutscenes/DialogBackground.h"
#include "cutscenes/Scene19.h"
#include "help/BounceHelp.h"
#include "ui/DeityInfo.h"
#include "world/MiniMap.h"

namespace playthrough {
namespace {

constexpr int FIRST_ISLAND_STEP = 1;

class RoadLooks : public Playthrough {
protected:
    Looks looks{*play.scene.shell.headless};
    int shots = 0;
    // The team manager's header over its list of other followers stands on the
    // manager's own panel, above the list's frame.
    const layout_check::Options byDesign{.beside = {"Other Followers:"}};
    ::testing::AssertionResult look(const std::string& name) { return looks.look(name, byDesign); }

    void enterArea(const std::string& point) {
        ASSERT_TRUE(play.travelTo(point));
        ASSERT_TRUE(play.await("the area", [] { return Main::isArea(); }));
        play.scene.shell.pastMosaic();
    }

    // The name of the next picture of a scene.
    std::string shot(const std::string& scene) {
        std::ostringstream s;
        s << scene << "-" << std::setw(3) << std::setfill('0') << shots++;
        return s.str();
    }

    // One page of a dialogue box, typed to its end, looked at, then dismissed.
    void readPage(const std::string& scene) {
        std::weak_ptr<ui::DialogBox> box = SceneStage::topBox();
        const std::string text = box.lock()->getText();
        for (int i = 0; i < 600 && box.lock() && box.lock()->typing(); ++i) play.step();
        EXPECT_TRUE(look(shot(scene))) << "the page \"" << text << "\"";
        auto samePage = [&] {
            auto b = box.lock();
            return b && b == SceneStage::topBox() && b->getText() == text;
        };
        for (int tries = 0; tries < 4 && samePage(); ++tries) play.scene.press();
    }

    // Plays a story scene out as a player does, looking at everything it shows: each
    // page is read, each choice answered with the first of `answers` it offers (else its
    // first entry), other windows looked at and closed, each battle looked at once it is
    // set out and fought by the team's own rules, until the world map is back with
    // nothing open.
    ::testing::AssertionResult playScene(const std::string& scene, const std::vector<std::string>& answers = {}) {
        std::shared_ptr<Battle> seen;
        for (int frames = 0; frames < MAX_FRAMES; ++frames) {
            if (Main::isMap() && Driver::nothingOpen() && !Driver::mosaicRunning()) {
                play.step(Driver::QUIET_FRAMES);
                if (Main::isMap() && Driver::nothingOpen()) return ::testing::AssertionSuccess();
                continue;
            }
            if (Main::isBattle() && Driver::battle().battle != seen) {
                seen = Driver::battle().battle;
                play.scene.shell.pastMosaic();
                play.step(BATTLE_SET_OUT);
                EXPECT_TRUE(look(shot(scene)));
            }
            auto* top = Main::peekLast();
            if (!top || !top->stage()) {
                play.step();
                continue;
            }
            play.step(Driver::SLIDE_FRAMES);
            if (SceneStage::topBox()) {
                readPage(scene);
            } else if (auto choice = Driver::topWindow<ui::ChoiceDialog>()) {
                EXPECT_TRUE(look(shot(scene)));
                int pick = 0;
                for (auto it = answers.rbegin(); it != answers.rend(); ++it)
                    for (int i = 0; i < choice->entryCount(); ++i)
                        if (Driver::shown(choice->entryText(i)) == Driver::noBlanks(*it)) pick = i;
                play.clickOn(choice->entryText(pick), 5, 5);
                play.step(Driver::SLIDE_FRAMES);
            } else {
                EXPECT_TRUE(look(shot(scene)));
                play.escape();
                play.step(Driver::SLIDE_FRAMES);
            }
        }
        return ::testing::AssertionFailure() << scene << " never led back to the world map; " << Driver::whereAmI();
    }
    static constexpr int MAX_FRAMES = 60000, BATTLE_SET_OUT = 30;

    // Travels to a confrontation's point and plays its scene out.
    ::testing::AssertionResult confront(const std::string& point, const std::string& scene,
                                        const std::vector<std::string>& answers = {}) {
        if (auto r = play.travelTo(point); !r) return r;
        return playScene(scene, answers);
    }
};

TEST_F(RoadLooks, TheHintAtTheMenuAfterTheFirstBattles) {
    ASSERT_NO_FATAL_FAILURE(startFromSave([] { buildGame(FIRST_ISLAND_STEP); }));
    Main::setHelp(14);  // the battle tutorial is over
    ASSERT_NO_FATAL_FAILURE(enterArea("Grandyn Hills"));
    ASSERT_NE(Main::bounce_help, nullptr) << "the hint points at the menu";
    play.step(40);  // faded in
    EXPECT_TRUE(looks.look("area-menu-hint"));
    auto& inner = *Main::instance->inner;
    const world::MiniMap* miniMap = nullptr;
    for (int i = 0; i < inner.numChildren(); ++i)
        if (auto* m = dynamic_cast<const world::MiniMap*>(inner.getChildAt(i))) miniMap = m;
    ASSERT_NE(miniMap, nullptr);
    auto hint = Main::bounce_help->getBounds(&inner), map = miniMap->getBounds(&inner);
    EXPECT_TRUE(hint.right() <= map.x || hint.y >= map.bottom()) << "the hint runs under the mini-map";
    EXPECT_GE(hint.y, 0) << "the hint's top line shows";
}

TEST_F(RoadLooks, AmberIsle) {
    ASSERT_NO_FATAL_FAILURE(startFromSave([] {
        buildGame(0);
        Main::player_team.resize(4);
    }));
    EXPECT_TRUE(confront("Amber Isle", "amber-isle"));
    EXPECT_EQ(map::MapPoint::getPart(), 1);
}

// The celebration after the tournament: each deity's words come with a picture of its
// home, which stands clear of the box, the name plate and the speaker's portrait.
TEST_F(RoadLooks, TheCelebrationShowsEachDeitysHome) {
    ASSERT_NO_FATAL_FAILURE(startFromSave([] { buildGame(13); }));
    Main::instance->setView(std::make_shared<cutscenes::Scene19>(2), false);
    int homes = 0;
    while (play.scene.waitForBox()) {
        auto box = SceneStage::topBox();
        play.step(cutscenes::DialogBackground::SLIDE_FRAMES);
        auto& scene = *Main::instance->getView();
        for (int i = 0; i < static_cast<kit::DisplayObjectContainer&>(scene).numChildren(); ++i) {
            auto* home = dynamic_cast<cutscenes::DialogBackground*>(
                static_cast<kit::DisplayObjectContainer&>(scene).getChildAt(i));
            if (!home || home->alpha < 1) continue;
            ++homes;
            auto& inner = *Main::instance->inner;
            constexpr double FRAME_W = 165, FRAME_H = 85;  // the gilded frame around the picture
            auto corner = inner.globalToLocal(home->localToGlobal({0, 0}));
            const kit::Rectangle picture{corner.x, corner.y, FRAME_W, FRAME_H};
            // The box's frame, the plate above it and the portrait above the plate, from
            // the first line's top (the box's margin).
            const double m = box->lineSprite(0).y;
            auto local = [&](double x, double y, double w, double h) {
                auto a = inner.globalToLocal(box->localToGlobal({x, y}));
                return kit::Rectangle{a.x, a.y, w, h};
            };
            const kit::Rectangle covers[] = {
                local(-4, m - 4, box->winWidth() + 8, box->winHeight() - m + 8),
                local(-4, m - 20, 128, 19),
                local(0, m - ui::DeityInfo::CELL, ui::DeityInfo::CELL, ui::DeityInfo::CELL),
            };
            for (const auto& c : covers)
                EXPECT_FALSE(layout_check::detail::overlap(picture, c))
                    << "the home picture " << layout_check::detail::describe(picture) << " lies under "
                    << layout_check::detail::describe(c);
        }
        readPage("celebration");
        if (Main::isMap() || dynamic_cast<Credits*>(Main::instance->getView())) break;
    }
    EXPECT_GE(homes, 7) << "seven deities congratulate the player";
}

// The rival's and the deities' confrontations on the world map, each from the story
// step that shows its point, played out to the map again.
struct Confrontation {
    const char* name;
    int step;
    int flags;  // story flags set over the step (bits as the progress integer keeps them)
    const char* point;
    std::vector<std::string> answers;
    int stepAfter;
};

void PrintTo(const Confrontation& c, std::ostream* os) { *os << c.name; }

constexpr int flag(int i, int v) {
    constexpr int SHIFT[] = {4, 7, 10, 13, 16, 20, 21, 22};
    return v << SHIFT[i];
}
constexpr int TRUCE_BEATEN = 7, DIDEVU_FLAG = 4;

const Confrontation kConfrontations[] = {
    {"lindi", 1, 0, "Lindi's Stand", {"Accept Truce"}, 1},
    {"tak", 1, flag(0, 2), "Tak's Pass", {"Reject & Fight"}, 1},
    {"lindi-reward", 1, flag(0, 2) | flag(1, TRUCE_BEATEN), "Lindi's Stand", {}, 1},
    {"mainland-road", 3, 0, "Mainland Road", {}, 4},
    {"cooperation", 5, 0, "Cooperation", {}, 6},
    {"didevu-accused", 7, 0, "Didevus Abode", {}, 8},
    {"case-closed", 9, 0, "Case Closed", {}, 10},
    {"aftermath", 11, 0, "Aftermath", {}, 12},
    // The tournament ends the story: "The End" and the credits.
    {"tournament", 13, 0, "Tournament", {}, 15},
};

class Confrontations : public RoadLooks, public ::testing::WithParamInterface<Confrontation> {};

TEST_P(Confrontations, PlayOutToTheMap) {
    const Confrontation& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(startFromSave([&c] {
        buildGame(c.step);
        map::MapPoint::setProgress(c.step | c.flags);
    }));
    EXPECT_TRUE(confront(c.point, c.name, c.answers));
    EXPECT_EQ(map::MapPoint::getPart(), c.stepAfter);
}

INSTANTIATE_TEST_SUITE_P(Road, Confrontations, ::testing::ValuesIn(kConfrontations), [](const auto& info) {
    std::string name;
    for (const char* c = info.param.name; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
});

} // namespace
} // namespace playthrough

