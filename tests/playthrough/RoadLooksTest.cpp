// The later screens of the road looked at as a newcomer meets them, from games saved
// and loaded through the save screens: every page of every story scene, its choices and
// its battles, checked by the shared layout check (and written as pictures when
// QUORVELD_ROAD_SHOTS is set).
#include <cctype>
#include <iomanip>
#include <ostream>
#include <sstream>

#include "Looks.h"
#include "Playthrough.h"
#include "controller/Credits.h"
#include "cutscenes/DialogBackground.h"
#include "cutscenes/MagicBattle.h"
#include "cutscenes/Scene11.h"
#include "cutscenes/Scene12.h"
#include "cutscenes/Scene15.h"
#include "cutscenes/Scene17.h"
#include "cutscenes/Scene18.h"
#include "cutscenes/Scene19.h"
#include "cutscenes/Scene20.h"
#include "cutscenes/Scene6.h"
#include "cutscenes/Scene7.h"
#include "cutscenes/Scene8.h"
#include "cutscenes/SpellTypes.h"
#include "help/BounceHelp.h"
#include "kit/SoundMixer.h"
#include "ui/BounceWriter.h"
#include "ui/ConfirmWindow.h"
#include "ui/CreateFollower.h"
#include "ui/CreateFollowerAppearance.h"
#include "ui/DeityInfo.h"
#include "ui/ItemInfo.h"
#include "ui/ItemList.h"
#include "ui/LocationInfo.h"
#include "world/MiniMap.h"

namespace playthrough {
namespace {

constexpr int FIRST_ISLAND_STEP = 1;
constexpr int LOOK_ABOUT = 30;  // frames for what an area shows on arrival to settle

// A story flag's value, placed where the progress integer keeps it.
constexpr int flag(int i, int v) {
    constexpr int SHIFT[] = {4, 7, 10, 13, 16, 20, 21, 22};
    return v << SHIFT[i];
}
bool inTheArea() { return Main::isArea(); }

class RoadLooks : public Playthrough {
protected:
    // Music that a scene waits for ends by the game's frames, not the test's hurry.
    void SetUp() override {
        Playthrough::SetUp();
        kit::SoundMixer::setClock([] { return Main::ct / static_cast<double>(FRAME_RATE); });
    }
    void TearDown() override { kit::SoundMixer::setClock({}); }
    static constexpr int FRAME_RATE = 24;

    Looks looks{*play.scene.shell.headless};
    int shots = 0;
    std::vector<std::string> pages;  // every page read, in turn
    // The team manager's header over its list of other followers stands on the
    // manager's own panel, above the list's frame.
    const layout_check::Options byDesign{.beside = {"Other Followers:"}};
    ::testing::AssertionResult look(const std::string& name) {
        auto options = byDesign;
        // The magic trial's enemies slide in from the right and out to the left.
        if (auto* trial = dynamic_cast<cutscenes::MagicBattle*>(Main::instance->getView()))
            options.scrolling.push_back({trial->enemy.get(), false});
        return looks.look(name, options);
    }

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
        pages.push_back(text);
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
    ::testing::AssertionResult playScene(const std::string& scene, const std::vector<std::string>& answers = {},
                                         bool (*back)() = &Main::isMap) {
        std::shared_ptr<Battle> seen;
        for (int frames = 0; frames < MAX_FRAMES; ++frames) {
            if (back() && Driver::nothingOpen() && !Driver::mosaicRunning()) {
                play.step(Driver::QUIET_FRAMES);
                if (back() && Driver::nothingOpen()) return ::testing::AssertionSuccess();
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
                // A row that is no choice (a quiz's question) takes no click: the next one.
                for (; pick < choice->entryCount() && Driver::topWindow<ui::ChoiceDialog>() == choice &&
                       !choice->isClosing();
                     ++pick) {
                    play.clickOn(choice->entryText(pick), 5, 5);
                    play.step(Driver::SLIDE_FRAMES);
                }
            } else {
                EXPECT_TRUE(look(shot(scene)));
                play.escape();
                play.step(Driver::SLIDE_FRAMES);
            }
        }
        return ::testing::AssertionFailure() << scene << " never led back; " << Driver::whereAmI();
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

// The hint's promise kept: the team manager, opened from the menu, explains the reserves
// in a box of its own over the manager.
TEST_F(RoadLooks, TheTeamManagersFirstVisit) {
    ASSERT_NO_FATAL_FAILURE(startFromSave([] { buildGame(FIRST_ISLAND_STEP); }));
    Main::setHelp(15);
    ASSERT_TRUE(play.pauseMenu("Followers"));
    ASSERT_TRUE(play.scene.waitForBox()) << "the manager's help";
    while (SceneStage::topBox()) readPage("team-help");
    EXPECT_EQ(Main::SHOW_HELP, 999) << "the tutorial is over";
    play.step(Driver::SLIDE_FRAMES);
    EXPECT_TRUE(look(shot("team-help")));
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

// The Office's two letters, read from the inventory as the objective line asks: the
// first, found on beating an island's deity, opens the quests; the second, found on
// finishing one, makes the player a Distinguished Deity.
TEST_F(RoadLooks, TheLettersOfTheOffice) {
    constexpr int LETTER = 19, OBJECTIVE_FADE = 20;
    ASSERT_NO_FATAL_FAILURE(startFromSave([] { buildGame(1); }));
    for (int step : {1, 2}) {
        SCOPED_TRACE("step " + std::to_string(step));
        Main::item_list[LETTER] = 1;
        Main::getMap().updateObjective();
        play.step(OBJECTIVE_FADE);
        EXPECT_EQ(map::MapPoint::getCurrentObjective(), "Read the Letter in your Inventory!");
        EXPECT_EQ(Main::getMap().objective->alpha, 1) << "the objective line shows";
        EXPECT_TRUE(look("letter-objective-" + std::to_string(step)));
        ASSERT_TRUE(play.pauseMenu("Items"));
        auto list = play.awaitWindow<ui::ItemList>("the items");
        ASSERT_NE(list, nullptr);
        EXPECT_TRUE(look(shot("letter")));
        auto* name = Driver::findText(list->content(), "O.O.A. Letter");
        ASSERT_NE(name, nullptr) << "the letter is listed";
        play.clickOn(*name, 10, 4);
        ASSERT_TRUE(play.awaitWindow<ui::ItemInfo>("the letter's window"));
        EXPECT_TRUE(look(shot("letter")));
        ASSERT_TRUE(play.clickButton("Use"));
        pages.clear();
        EXPECT_TRUE(playScene("letter"));
        ASSERT_FALSE(pages.empty());
        if (step == 1) {
            EXPECT_EQ(pages.back().substr(pages.back().find("Ethereally")),
                                 "Ethereally, the O.O.A.\n(Office of the Overgod\nof Voviza)")
                << "the signature ends the last page whole";
        }
        EXPECT_EQ(map::MapPoint::getPart(), step + 1);
        EXPECT_EQ(Main::item_list[LETTER], 0);
    }
}

// Beating a country's goddess and then leaving an area brings the Academy Head's
// letter over the world map and the meeting on the astral plane.
TEST_F(RoadLooks, TheSummonsAfterTheFirstCountry) {
    constexpr int COUNTRY_STEP = 4, ELL_FLAG = 2, BEATEN = 7;
    ASSERT_NO_FATAL_FAILURE(startFromSave([] {
        buildGame(COUNTRY_STEP);
        map::MapPoint::setProgressFlag(ELL_FLAG, BEATEN);
    }));
    EXPECT_EQ(map::MapPoint::getCurrentObjective(), "Explore your conquered section of the Mainland!");
    ASSERT_NO_FATAL_FAILURE(enterArea("Keirwood"));
    ASSERT_TRUE(play.settle("the area", [] { return Main::isArea(); }));
    ASSERT_TRUE(play.pauseMenu("Leave Area"));
    EXPECT_TRUE(playScene("summons"));
    EXPECT_EQ(map::MapPoint::getPart(), COUNTRY_STEP + 1);
}

// Ell's magic trial, looked at enemy by enemy while the best offered type is dragged
// onto each, and the duel it opens.
TEST_F(RoadLooks, EllsTrialAndDuel) {
    using cutscenes::MagicBattle;
    ASSERT_NO_FATAL_FAILURE(startFromSave([] { buildGame(4); }));
    ASSERT_TRUE(play.travelTo("Keirwood Dell"));
    auto inTrial = +[] { return dynamic_cast<MagicBattle*>(Main::instance->getView()) != nullptr; };
    ASSERT_TRUE(playScene("keirwood", {"Accept Trial"}, inTrial));
    constexpr int CAPTIONS_UP = 12;
    for (int cast = 0; cast < MagicBattle::COUNT; ++cast) {
        MagicBattle* trial = nullptr;
        ASSERT_TRUE(play.await("the next enemy", [&] {
            trial = dynamic_cast<MagicBattle*>(Main::instance->getView());
            if (trial && !Driver::nothingOpen() && Main::peekLast() && Main::peekLast()->stage()) {
                if (SceneStage::topBox()) readPage("keirwood");
                return false;
            }
            return trial && trial->spells->numChildren() > 0 && trial->enemy->numChildren() > 0 &&
                   trial->enemy->getChildAt(0)->x == MagicBattle::REST_X;
        }, 1200));
        EXPECT_TRUE(look(shot("keirwood")));
        ASSERT_TRUE(play.castBestType(*trial));
        play.step(CAPTIONS_UP);
        EXPECT_TRUE(look(shot("keirwood")));
        // The cast's sums (bouncing captions of the trial) keep off the enemy's type labels.
        auto& inner = *Main::instance->inner;
        for (int i = 0; i < trial->numChildren(); ++i) {
            auto* sum = dynamic_cast<ui::BounceWriter*>(trial->getChildAt(i));
            if (!sum) continue;
            auto box = sum->getBounds(&inner);
            for (const auto& label : layout_check::texts(inner)) {
                if (!label.object->parent() || label.object->parent()->parent() != trial->enemy.get()) continue;
                EXPECT_FALSE(layout_check::detail::overlap(box, label.box))
                    << "a cast's sum " << layout_check::detail::describe(box) << " lies over \"" << label.text << "\"";
            }
        }
    }
    EXPECT_TRUE(playScene("keirwood", {"Fight", "Leave"}));
    EXPECT_EQ(map::MapPoint::getFlag(cutscenes::Scene6::FLAG), 7) << "Ell is beaten";
}

// Vysara's knowledge trial, each question answered with its first row, and what follows.
TEST_F(RoadLooks, VysarasQuiz) {
    ASSERT_NO_FATAL_FAILURE(startFromSave([] { buildGame(4); }));
    ASSERT_TRUE(play.travelTo("Ansitan Gate"));
    EXPECT_TRUE(playScene("ansitan", {"Accept Trial", "Fight", "Leave"}));
    EXPECT_NE(cutscenes::Scene7::state, cutscenes::Scene7::NOT_MET);
}

// Every shop's window and each of its buy and sell lists, the lab's windows and the
// preserve's window, at the end of the story when all of them are on the map.
TEST_F(RoadLooks, ShopsTheLabAndThePreserve) {
    ASSERT_NO_FATAL_FAILURE(startFromSave([] {
        buildGame(14);
        for (auto& n : Main::equipment_list) n = 1;
        for (auto& n : Main::book_list) n = 1;
    }));
    for (const char* shop : {"Food Stand", "General Shop", "Blacksmith", "Archives"}) {
        SCOPED_TRACE(shop);
        ASSERT_TRUE(play.openPoint(shop));
        auto window = play.awaitWindow<ui::LocationInfo>("the shop's window");
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(look(shot("shop")));
        std::vector<ui::Button*> buttons;
        for (int i = 0; i < window->numChildren(); ++i)
            if (auto* b = dynamic_cast<ui::Button*>(window->getChildAt(i))) buttons.push_back(b);
        ASSERT_TRUE(play.settle("the world map", [] { return Main::isMap(); }));
        for (size_t i = 0; i < buttons.size(); ++i) {
            ASSERT_TRUE(play.openPoint(shop));
            auto again = play.awaitWindow<ui::LocationInfo>("the shop's window");
            ASSERT_NE(again, nullptr);
            std::vector<ui::Button*> now;
            for (int k = 0; k < again->numChildren(); ++k)
                if (auto* b = dynamic_cast<ui::Button*>(again->getChildAt(k))) now.push_back(b);
            ASSERT_EQ(now.size(), buttons.size());
            play.clickOn(*now[i], 10, 8);
            play.step(Driver::SLIDE_FRAMES + 4);
            EXPECT_TRUE(look(shot("shop")));
            ASSERT_TRUE(play.settle("the world map", [] { return Main::isMap(); }));
        }
    }
    ASSERT_TRUE(play.openPoint("Overgod's Lab"));
    ASSERT_TRUE(play.awaitWindow<ui::LocationInfo>("the lab's window"));
    EXPECT_TRUE(look(shot("lab")));
    ASSERT_TRUE(play.clickButton("Travel"));
    ASSERT_TRUE(play.awaitWindow<ui::CreateFollowerAppearance>("the appearance editor"));
    EXPECT_TRUE(look(shot("lab")));
    ASSERT_TRUE(play.clickButton("Ok"));
    ASSERT_TRUE(play.awaitWindow<ui::CreateFollower>("the designer"));
    EXPECT_TRUE(look(shot("lab")));
    ASSERT_TRUE(play.settle("the world map", [] { return Main::isMap(); }));
    const int preserve = 59;
    ASSERT_TRUE(play.openPoint(map::MapPoint::list[preserve]->name));
    // The preserve's gold bar hangs below its window, on a frame of its own.
    const layout_check::Options goldBar{.beside = {"Your Gold:", Main::addCommas(Main::gold)}};
    ASSERT_TRUE(play.awaitWindow<ui::LocationInfo>("the preserve's window", 120, goldBar));
    EXPECT_TRUE(looks.look(shot("preserve"), goldBar));
}

// A lost battle's game-over screen.
TEST_F(RoadLooks, GameOver) {
    ASSERT_NO_FATAL_FAILURE(startFromSave([] { buildGame(3); }));
    Main::instance->showGameOver();
    play.scene.shell.pastMosaic();
    play.step(40);
    EXPECT_TRUE(look("game-over"));
}

// Every kind of area and every quest as the party first stands in it, entered from the
// world map at the end of the story with every place open, and left again (quests by a
// rope): what greets the player is read, and the area looked at.
struct Place {
    const char* point;
    bool quest;  // left by a rope, and come back to where the rope was tied
};

void PrintTo(const Place& p, std::ostream* os) { *os << p.point; }

const Place kPlaces[] = {
    {"Grandyn Hills", false}, {"Riverwood", false},     {"Turtle Beach", false}, {"Goblin Caves", false},
    {"Fort Tephron", false},  {"Frozen Plains", false}, {"Snake Pit", false},    {"Blazing Deep", false},
    {"Underworld", false},    {"Overworld", false},     {"Crystal Caves", false}, {"The Catacombs", true},
    {"Divaradevo", true},     {"Dubious Cave", true},   {"Sacred Fields", true}, {"Naga Swamp", true},
    {"Lost Woods", true},     {"Godmount", true},       {"Smoldermount", true},  {"Death's Door", true},
};

class Places : public RoadLooks, public ::testing::WithParamInterface<Place> {};

TEST_P(Places, GreetThePartyReadably) {
    const Place& p = GetParam();
    ASSERT_NO_FATAL_FAILURE(startFromSave([] {
        buildGame(14);
        constexpr int CONQUERED = 7;
        map::MapPoint::setProgress(14 | flag(0, CONQUERED) | flag(1, CONQUERED) | flag(2, CONQUERED) |
                                   flag(3, CONQUERED) | flag(5, 1) | flag(6, 1) | flag(7, 1));
    }));
    std::string name = "area-";
    for (const char* c = p.point; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
    if (p.quest) questPoint = p.point;
    ASSERT_TRUE(play.travelTo(p.point));
    ASSERT_TRUE(playScene(name, {}, &inTheArea));
    play.step(LOOK_ABOUT);
    EXPECT_TRUE(look(shot(name)));
    ASSERT_TRUE(play.pauseMenu("Leave Area"));
    // A quest that must be finished first offers a rope.
    if (play.await("the rope's offer", [] { return Main::isMap() || Driver::topWindow<ui::ConfirmWindow>(); }, 60) &&
        Driver::topWindow<ui::ConfirmWindow>()) {
        play.step(Driver::SLIDE_FRAMES);
        EXPECT_TRUE(look(shot(name)));
        ASSERT_TRUE(play.clickButton("Yes"));
    }
    EXPECT_TRUE(playScene(name));
}

INSTANTIATE_TEST_SUITE_P(Road, Places, ::testing::ValuesIn(kPlaces), [](const auto& info) {
    std::string name;
    for (const char* c = info.param.point; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
    return name;
});

// The rival's and the deities' confrontations on the world map, each from the story
// step that shows its point, played out to the map again.
struct Confrontation {
    const char* name;
    int step;
    int flags;  // story flags set over the step (bits as the progress integer keeps them)
    const char* point;
    std::vector<std::string> answers;
    int stepAfter;
    std::vector<int> items = {};  // one of each owned on the way there
};

void PrintTo(const Confrontation& c, std::ostream* os) { *os << c.name; }

constexpr int TRUCE_BEATEN = 7, DIDEVU_FLAG = 4;
constexpr int OVERWORLD_WON = 1, UNDERWORLD_WON = 4, OVERWORLD_SEAL = 21;

const Confrontation kConfrontations[] = {
    {"lindi", 1, 0, "Lindi's Stand", {"Accept Truce"}, 1},
    {"tak", 1, flag(0, 2), "Tak's Pass", {"Reject & Fight"}, 1},
    {"lindi-reward", 1, flag(0, 2) | flag(1, TRUCE_BEATEN), "Lindi's Stand", {}, 1},
    {"mainland-road", 3, 0, "Mainland Road", {}, 4},
    {"cooperation", 5, 0, "Cooperation", {}, 6},
    {"didevu-accused", 7, 0, "Didevus Abode", {}, 8},
    {"didevu-no-proof", 8, 0, "Didevus Abode", {}, 8},
    {"didevu-proof", 8, 0, "Didevus Abode", {}, 9, {OVERWORLD_SEAL}},
    {"didevu-both-worlds", 9, flag(DIDEVU_FLAG, OVERWORLD_WON | UNDERWORLD_WON), "Didevus Abode", {}, 9},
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
        for (int id : c.items) Main::item_list[id] = 1;
    }));
    EXPECT_TRUE(confront(c.point, c.name, c.answers));
    EXPECT_EQ(map::MapPoint::getPart(), c.stepAfter);
}

INSTANTIATE_TEST_SUITE_P(Road, Confrontations, ::testing::ValuesIn(kConfrontations), [](const auto& info) {
    std::string name;
    for (const char* c = info.param.name; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
});

// The scenes met inside areas and quests, each set up as its area or quest opens it:
// the figures of the tundra and the beach, the bosses that end the cave and volcano
// quests, Aia at the end of the woods quest and Death behind Death's Door.
struct Encounter {
    const char* name;
    int step;
    std::shared_ptr<kit::DisplayObject> (*open)();
    bool (*back)();
    int stepAfter;
};

void PrintTo(const Encounter& e, std::ostream* os) { *os << e.name; }

std::shared_ptr<world::Area> currentArea() { return Main::getArea().area; }
const world::Followers& party() { return *Main::getArea().party(); }

const Encounter kEncounters[] = {
    {"ice-cream", 5, []() -> std::shared_ptr<kit::DisplayObject> { return std::make_shared<cutscenes::Scene8>(currentArea(), party()); },
     &inTheArea, 5},
    {"water-master", 5, []() -> std::shared_ptr<kit::DisplayObject> { return std::make_shared<cutscenes::Scene11>(currentArea(), party()); },
     &inTheArea, 5},
    {"ice-lord", 9, []() -> std::shared_ptr<kit::DisplayObject> { return std::make_shared<cutscenes::Scene12>(currentArea(), party()); },
     &inTheArea, 9},
    {"goddess", 12, []() -> std::shared_ptr<kit::DisplayObject> { return std::make_shared<cutscenes::Scene17>(currentArea()); },
     &Main::isMap, 13},
    {"bogral", 12, []() -> std::shared_ptr<kit::DisplayObject> { return std::make_shared<cutscenes::Scene18>(currentArea()); },
     &Main::isMap, 13},
    {"aia", 10, []() -> std::shared_ptr<kit::DisplayObject> { return std::make_shared<cutscenes::Scene15>(); },
     &Main::isMap, 11},
    {"death", 14, []() -> std::shared_ptr<kit::DisplayObject> { return std::make_shared<cutscenes::Scene20>(currentArea()); },
     &Main::isMap, 15},
};

class Encounters : public RoadLooks, public ::testing::WithParamInterface<Encounter> {};

TEST_P(Encounters, PlayOutToWhereTheyLead) {
    const Encounter& e = GetParam();
    ASSERT_NO_FATAL_FAILURE(startFromSave([&e] { buildGame(e.step); }));
    ASSERT_NO_FATAL_FAILURE(enterArea("Grandyn Hills"));
    ASSERT_TRUE(play.settle("the area", [] { return Main::isArea(); }));
    Main::startMosaic();
    Main::instance->setView(e.open(), false);
    EXPECT_TRUE(playScene(e.name, {"Stay & Fight"}, e.back));
    EXPECT_EQ(map::MapPoint::getPart(), e.stepAfter);
}

INSTANTIATE_TEST_SUITE_P(Road, Encounters, ::testing::ValuesIn(kEncounters), [](const auto& info) {
    std::string name;
    for (const char* c = info.param.name; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
});

} // namespace
} // namespace playthrough

