// Every view of the game, frame after frame, from the splash on: the framebuffer the
// headless stage keeps up to date by repainting only what changed is compared, pixel for
// pixel, with a full render of the same frame. The views are reached as a player would
// have them (title choices, pause-menu entries, map points, areas, battles) and then
// played on: lists scrolled, windows closed, the map dragged, the party walking, skills
// animated, at the game's window size and at full-screen sizes whose scale is not whole.
// Every frame's pixels go into a digest of the whole run, held against the one the
// renderer gave when this table was written: a faster painter must paint the same picture.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "battlescreen/BattleRenderer.h"
#include "battlescreen/FollowerRenderer.h"
#include "cutscenes/MagicBattle.h"
#include "cutscenes/Quiz.h"
#include "fixtures/ScreenSetup.h"
#include "kit/IncrementalRenderer.h"
#include "kit/Keyboard.h"
#include "kit/Random.h"
#include "kit/RenderTarget.h"
#include "kit/Xxh64.h"
#include "map/MapLab.h"
#include "map/MapLocation.h"
#include "map/MapPoint.h"
#include "shell/Main.h"
#include "shell/MainMenu.h"
#include "shell/ShellStage.h"
#include "skill/Skill.h"
#include "skill/anim/SkillAnim.h"
#include "transition/Mosaic.h"
#include "ui/DialogBox.h"
#include "world/Area.h"
#include "world/AreaRenderer.h"
#include "world/Followers.h"
#include "world/quest/BlockPuzzle.h"
#include "world/quest/Quest.h"

using shell_test::ShellStage;

namespace {

// Frames a window or quiz is given to open, and a window to close, before the next input or check.
constexpr int SETTLE = 12;
// One frame more than the mosaic runs, so that stepping this many after a change of view ends past
// the transition.
constexpr int CHANGE = transition::Mosaic::FRAMES + 1;
constexpr int PLAY = 24;  // frames each view is played on once reached

// The game on a headless stage whose every frame is checked.
class FrameCheck {
public:
    FrameCheck(int width, int height) : shell(width, height) {}

    // Steps frames, checking each; stops at the first frame that differs.
    void step(int n = 1) {
        // The failure is asked before each step, so after a difference later calls step nothing
        // and the frame number in the message stays that of the first one.
        for (int i = 0; i < n && failure.empty(); ++i) {
            shell.headless->step();
            check();
        }
    }
    // Asks before each step, so a condition that already holds costs no frame.
    bool until(const std::function<bool()>& done, int frames = 1000) {
        for (int i = 0; i < frames && failure.empty(); ++i) {
            if (done()) return true;
            step();
        }
        // The last step may have brought the condition about, so it is asked once more. After a
        // differing frame the answer is simply how things stand.
        return done();
    }
    // The comma gives true once the frames are stepped; if the title never comes, the transition
    // is not stepped at all.
    bool toTitle() { return until([] { return title() != nullptr; }) && (step(CHANGE), true); }
    bool toMap() {
        if (!toTitle()) return false;
        Main::SHOW_HELP = 999;
        Main::instance->initPlayer("Check", 0, 2, 12);
        return until(Main::isMap) && (step(30), true);
    }
    // Down and up get a frame each, so the game has a frame in which the key is held. One call
    // therefore adds two checked frames.
    void key(int code) {
        shell.headless->keyDown(code);
        step();
        shell.headless->keyUp(code);
        step();
    }

    // Gives null while there is no Main yet and while another view is up, so until() can poll it
    // from the first frame.
    static MainMenu* title() { return Main::instance ? dynamic_cast<MainMenu*>(Main::instance->getView()) : nullptr; }

    // The digest of every frame checked so far, in order.
    uint64_t digest() const {
        // A hash over the frames' hashes, eight bytes each, so both the content and the order of
        // the frames count. Keeping the pixels instead would take 1920 * 1080 * 4 = 8,294,400
        // bytes for one full-screen frame.
        return kit::Xxh64::of(reinterpret_cast<const uint8_t*>(frameDigests_.data()),
                              frameDigests_.size() * sizeof(uint64_t));
    }

    ShellStage shell;
    // Empty as long as every frame has agreed; once set it stops step() and until().
    std::string failure;  // where the first difference was found
    // Counts the frames checked, the differing one included.
    int frames = 0;

private:
    // Paints the same stage twice, once through the incremental renderer and once in full, and
    // compares the two. A frame enters the digest only if all its rows agree.
    void check() {
        ++frames;
        kit::Stage& stage = shell.stage();
        int w = stage.stageWidth(), h = stage.stageHeight();
        // Both bitmaps are made on the first frame, and again together if the stage changes size,
        // so the two always have equal rows to compare.
        if (!shown_ || shown_->width() != w || shown_->height() != h) {
            shown_ = std::make_unique<kit::BitmapData>(w, h, false, 0xFF000000);
            full_ = std::make_unique<kit::BitmapData>(w, h, false, 0xFF000000);
        }
        // The bitmap still holds the frame before and must not be cleared here: the renderer
        // paints only what changed and relies on the rest being there.
        renderer_.render(stage, *shown_);
        kit::RenderTarget target(*full_, kit::RenderTarget::kCheckLayers);
        stage.render(target);
        for (int y = 0; y < h; ++y) {
            const uint32_t *a = shown_->row(y), *b = full_->row(y);
            // Whole rows are compared first; single pixels are looked at only in a row known to
            // differ, to find the column for the message.
            if (std::memcmp(a, b, sizeof(uint32_t) * w) == 0) continue;  // the row agrees
            for (int x = 0; x < w; ++x)
                if (a[x] != b[x]) {
                    std::ostringstream out;
                    // The hex switch comes after the frame number and the position, so those stay
                    // decimal and only the two colours are hex: "frame 61: pixel (3, 5) is
                    // ff000000, a full render gives ff00ff00".
                    out << "frame " << frames << ": pixel (" << x << ", " << y << ") is " << std::hex << a[x]
                        << ", a full render gives " << b[x];
                    failure = out.str();
                    return;
                }
        }
        // Reached only when the two pictures are equal, so this hash stands for the full render as
        // well. The pixels are read as one unbroken run, at 640x448 that is 1,146,880 bytes.
        frameDigests_.push_back(
            kit::Xxh64::of(reinterpret_cast<const uint8_t*>(shown_->data()), sizeof(uint32_t) * w * h));
    }

    // One renderer for the whole run, paired with the bitmap it paints into; a new one each frame
    // would have no earlier frame to build on.
    kit::IncrementalRenderer renderer_;
    std::unique_ptr<kit::BitmapData> shown_, full_;
    // One hash for each frame that agreed, in the order they were stepped.
    std::vector<uint64_t> frameDigests_;
};

using Lead = std::function<std::string(FrameCheck&)>;  // empty when the view came

using screen_setup::mapPoint;
using screen_setup::placeOf;

// A window opened: scrolled through, then closed.
std::string playWindow(FrameCheck& c) {
    // The window is looked for only after these frames, so one that opens a few frames late still
    // counts. The whole play takes 12 + 8 + 2 + 24 + 2 + 12 = 60 frames, two for each key.
    c.step(SETTLE);
    if (Main::menus.empty()) return "no window opened";
    for (int i = 0; i < 4; ++i) c.key(kit::Keyboard::DOWN);
    c.key(kit::Keyboard::RIGHT);
    c.step(PLAY);
    c.key(kit::Keyboard::ESCAPE);
    c.step(SETTLE);
    return "";
}

// Hands the index straight to the title's own handler, as if the entry had been chosen; the choice
// must be one that opens a window, since playWindow() looks for one.
std::string titleChoice(FrameCheck& c, int index) {
    if (!c.toTitle()) return "no title";
    FrameCheck::title()->onSelect(index);
    return playWindow(c);
}

std::string pauseEntry(FrameCheck& c, int index) {
    if (!c.toMap()) return "no map";
    // The party is filled before the entry is selected, so the window opens on the filled party.
    screen_setup::fillParty();
    Main::instance->selectMenu(index);
    return playWindow(c);
}

void writeSlots() { screen_setup::writeSlots("check-slot-"); }

// A missing area is reported as a message, so callers can pass on what a factory gave them without
// checking it.
std::string enterAndWalk(FrameCheck& c, const std::shared_ptr<world::Area>& area) {
    if (!area) return "no area";
    Main::instance->enterArea(area, area->startX(), area->startY());
    if (!c.until(Main::isArea)) return "the area never came";
    c.step(CHANGE);
    // Each direction is held for 12 frames. No frame passes between letting one key go and
    // pressing the next, so the walk turns without a pause.
    for (int key : {kit::Keyboard::RIGHT, kit::Keyboard::DOWN, kit::Keyboard::LEFT, kit::Keyboard::UP}) {
        c.shell.headless->keyDown(key);
        c.step(PLAY / 2);
        c.shell.headless->keyUp(key);
    }
    // The last key was let go after its last frame, so these frames are the first to show the
    // party without a key held.
    c.step(4);
    return "";
}

std::string title(FrameCheck& c) { return c.toTitle() ? (c.step(PLAY), "") : "no title"; }
std::string newGame(FrameCheck& c) { return titleChoice(c, 0); }
std::string credits(FrameCheck& c) {
    if (!c.toTitle()) return "no title";
    FrameCheck::title()->onSelect(3);
    // The credits are a view and not a window, so they are not played by playWindow(): after the
    // transition they just run for 72 frames.
    c.step(CHANGE + 3 * PLAY);
    return "";
}
std::string storyScene(FrameCheck& c) {
    if (!c.toTitle()) return "no title";
    MainMenu::player_name = "Check";
    FrameCheck::title()->showOpening(2);
    // The topmost window has to be a dialogue box; any other window keeps the wait going. The list
    // is tested for being empty first, since an empty one has no last element to look at.
    if (!c.until([] { return !Main::menus.empty() && dynamic_cast<ui::DialogBox*>(Main::menus.back().get()); }))
        return "no dialogue";
    c.step(CHANGE + PLAY);
    c.key(kit::Keyboard::ENTER);
    c.step(PLAY);
    return "";
}
std::string mapDragged(FrameCheck& c) {
    if (!c.toMap()) return "no map";
    auto& hs = *c.shell.headless;
    double x = hs.stage().stageWidth() / 2.0, y = hs.stage().stageHeight() / 2.0;
    hs.mouseDown(x, y);
    // 24 frames of 8 pixels to the left, then 24 back: at a width of 640 the mouse goes from 320
    // to 128 and returns to 320. The button stays down throughout, and each move is painted before
    // the next.
    for (int i = 0; i < 2 * PLAY; ++i) {
        x += (i < PLAY ? -8 : 8);
        hs.mouseMove(x, y);
        c.step();
    }
    hs.mouseUp(x, y);
    c.step(PLAY);
    return "";
}
std::string walledQuest(FrameCheck& c) {
    if (!c.toMap()) return "no map";
    auto* place = placeOf(42);
    if (!place) return "no quest point";
    // Seeded after the map is reached and right before the quest is made, so random draws on the
    // way there cannot change the area and with it the digest.
    kit::Random::seed(8);
    return enterAndWalk(c, world::quest::Quest::create(42, place->makeEvents()));
}
std::string puzzleRoom(FrameCheck& c) {
    if (!c.toMap()) return "no map";
    auto* place = placeOf(39);
    if (!place) return "no cave point";
    // Seeded at the same point as in the walled quest, for the same reason: the room must come out
    // alike on every run.
    kit::Random::seed(8);
    return enterAndWalk(c, std::make_shared<world::quest::BlockPuzzle>(place->makeEvents(), nullptr, nullptr));
}
std::string quiz(FrameCheck& c) {
    if (!c.toMap()) return "no map";
    for (const auto& p : map::MapPoint::list) p->visible = true;
    // The callback does nothing: the case is about what the quiz paints, not about whether the
    // answer was right.
    cutscenes::Quiz::start([](bool, bool) {});
    c.step(SETTLE);
    c.key(kit::Keyboard::DOWN);
    c.key(kit::Keyboard::ENTER);
    c.step(PLAY);
    return "";
}
std::string magicTrial(FrameCheck& c) {
    if (!c.toMap()) return "no map";
    std::make_shared<cutscenes::MagicBattle>(4, [](int, int) {})->start();
    c.step(CHANGE + 2 * SETTLE + 2 * PLAY);
    return "";
}
std::string battle(FrameCheck& c) {
    if (!c.toTitle()) return "no title";
    // Seeded before the new game is made, so the player, the teams and the course of the battle
    // all draw from the same sequence on each run.
    kit::Random::seed(5);
    Main::SHOW_HELP = 999;
    map::MapLocation::cur_location = 3;
    Main::newGame("Check", 0, 1, 3);
    // Set after newGame(), so that the new game's own starting values do not replace it.
    Main::player->level = screen_setup::BATTLE_LEVEL;
    screen_setup::startBattle();
    c.step(40);
    // Skill animations from one side onto the other, while the battle goes on.
    for (int i = 0; i < 6 && c.failure.empty(); ++i) {
        auto& screen = Main::getBattle();
        // The battle goes on between the rounds and a side may have no figure left to take; such a
        // round only steps its 12 frames.
        if (screen.team1->numChildren() > 0 && screen.team2->numChildren() > 0) {
            auto* user = static_cast<FollowerRenderer*>(screen.team1->getChildAt(0));
            auto* target = static_cast<FollowerRenderer*>(screen.team2->getChildAt(0));
            // Function i is played with skill i, for 0 to 5, from the first figure of one side
            // onto the first of the other.
            skill::SkillAnim::anim_func[i](&skill::Skill::list.at(i), *user, target);
        }
        c.step(PLAY / 2);
    }
    return "";
}
std::string shop(FrameCheck& c) {
    if (!c.toMap()) return "no map";
    screen_setup::openFirstShop();
    return playWindow(c);
}
std::string lab(FrameCheck& c) {
    if (!c.toMap()) return "no map";
    auto* l = mapPoint<map::MapLab>();
    if (!l) return "no lab";
    // The gold is in place before the lab is entered, so its window opens with it.
    Main::gold = 5000;
    l->enter();
    return playWindow(c);
}
std::string saveScreen(FrameCheck& c) {
    if (!c.toMap()) return "no map";
    // The slots are written before the window opens, so its list has entries to scroll through.
    writeSlots();
    Main::instance->selectMenu(7);
    return playWindow(c);
}
std::string loadScreen(FrameCheck& c) {
    if (!c.toMap()) return "no map";
    // The slots are written while a game is running, and only then does the case go back to the
    // title to open the list from there.
    writeSlots();
    Main::instance->returnToTitle();
    if (!c.until([] { return FrameCheck::title() != nullptr; })) return "no title again";
    c.step(CHANGE);
    FrameCheck::title()->onSelect(1);
    return playWindow(c);
}

// The name becomes part of the test's name and of the key into the digests, so it may hold only
// letters and digits, and renaming a view means renaming its digests.
struct View {
    const char* name;
    Lead lead;
    // Whether what shows depends on the clock (the saves' play times and listing order, a
    // list read a bounded time a frame): no digest holds such frames from run to run.
    bool clocked = false;
};

// The cases point into this array. Its 20 views at three sizes make 60 cases; the two clocked
// views have no digests, which leaves 54 entries for the table.
const View kViews[] = {
    {"Title", title},
    {"NewGame", newGame},
    {"StoryScene", storyScene},
    {"WorldMap", mapDragged},
    {"WalledQuest", walledQuest},
    {"PuzzleRoom", puzzleRoom},
    {"Quiz", quiz},
    {"MagicTrial", magicTrial},
    {"Battle", battle},
    {"Followers", [](FrameCheck& c) { return pauseEntry(c, 0); }},
    {"Deity", [](FrameCheck& c) { return pauseEntry(c, 1); }},
    {"Spells", [](FrameCheck& c) { return pauseEntry(c, 2); }},
    {"Inventory", [](FrameCheck& c) { return pauseEntry(c, 3); }},
    {"Bestiary", [](FrameCheck& c) { return pauseEntry(c, 6); }},
    {"Options", [](FrameCheck& c) { return pauseEntry(c, 9); }},
    {"Shop", shop},
    {"Lab", lab},
    {"Save", saveScreen, true},
    {"Load", loadScreen, true},
    {"Credits", credits},
};

struct Case {
    const View* view;
    int width, height;
};

// Gives for example "Title_640x448". The same text names the test and finds its digest, so a
// change here must be made in the table too.
std::string caseName(const Case& k) {
    return std::string(k.view->name) + "_" + std::to_string(k.width) + "x" + std::to_string(k.height);
}

// The digest of every frame of each case, as the renderer painted them when written.
const std::map<std::string, uint64_t> kDigests = {
    {"Battle_1000x700", 0x6b3aafb20a2c8c30},
    {"Battle_1920x1080", 0x8c02fad36f991c5d},
    {"Battle_640x448", 0xa09c0f9d738e7f5d},
    {"Bestiary_1000x700", 0x7798ded1fb89c0fe},
    {"Bestiary_1920x1080", 0x84e6b0e4997745de},
    {"Bestiary_640x448", 0xdb87989129c147f3},
    {"Credits_1000x700", 0xcccbccf212055f4},
    {"Credits_1920x1080", 0xb11e72cc8fc78190},
    {"Credits_640x448", 0x8f4b39579569193a},
    {"Deity_1000x700", 0xc2cece727b62f43b},
    {"Deity_1920x1080", 0x2196f087121bba26},
    {"Deity_640x448", 0x281625960414f160},
    {"Followers_1000x700", 0x7bdd30836de0b102},
    {"Followers_1920x1080", 0x1d59701fc7a8e7bc},
    {"Followers_640x448", 0x12496f1ec95236e1},
    {"Inventory_1000x700", 0x6b2cd5e04081fde8},
    {"Inventory_1920x1080", 0xd37c35499e9e616a},
    {"Inventory_640x448", 0xec88a3da76b62993},
    {"Lab_1000x700", 0x7dd73d1669b4b8f9},
    {"Lab_1920x1080", 0x5ceb79993ca14a4b},
    {"Lab_640x448", 0xf4019d5ccf201774},
    {"MagicTrial_1000x700", 0x4a457d07bd13c06e},
    {"MagicTrial_1920x1080", 0x6782a0e3f32da5f8},
    {"MagicTrial_640x448", 0x9b367517422c5a29},
    {"NewGame_1000x700", 0xa415fadc3e2a6afc},
    {"NewGame_1920x1080", 0x2d348b843dd44e87},
    {"NewGame_640x448", 0xc3e0f5e2204e9960},
    {"Options_1000x700", 0x710cc35357c5be76},
    {"Options_1920x1080", 0xa73cb6c65dafd8cd},
    {"Options_640x448", 0xd35ff57ddae35062},
    {"PuzzleRoom_1000x700", 0x1abb16a2a0935202},
    {"PuzzleRoom_1920x1080", 0x239083291aead52b},
    {"PuzzleRoom_640x448", 0x1eccf06ba031a9d8},
    {"Quiz_1000x700", 0x4e30351c7b9a8168},
    {"Quiz_1920x1080", 0xd276a522ba0e22db},
    {"Quiz_640x448", 0x42305f10955ac076},
    {"Shop_1000x700", 0x4d0393f0f91f56be},
    {"Shop_1920x1080", 0xf9bf4e1a91aaa7c4},
    {"Shop_640x448", 0x9e179fac15df5363},
    {"Spells_1000x700", 0xdac9dff15a8ab0bb},
    {"Spells_1920x1080", 0x406e15e3410f55d7},
    {"Spells_640x448", 0x25a3a029ecac5a64},
    {"StoryScene_1000x700", 0x3f80f94944d88f5d},
    {"StoryScene_1920x1080", 0x96779f8d8004fc11},
    {"StoryScene_640x448", 0xbcbdfd60784d7b99},
    {"Title_1000x700", 0x1be93aaa91df53b2},
    {"Title_1920x1080", 0x3e71fa7e82bb66b7},
    {"Title_640x448", 0x8d89930e44280b8},
    {"WalledQuest_1000x700", 0xc754b4a4ba351fab},
    {"WalledQuest_1920x1080", 0x3dc20c5a368ec7e4},
    {"WalledQuest_640x448", 0xd83a46d95818ce1f},
    {"WorldMap_1000x700", 0x95665990f4aafc25},
    {"WorldMap_1920x1080", 0x6f548d40af1ca613},
    {"WorldMap_640x448", 0x6d2108fbe87007bc},
};

class IncrementalFrames : public ::testing::TestWithParam<Case> {};

TEST_P(IncrementalFrames, EveryFrameEqualsAFullRender) {
    const Case& k = GetParam();
    FrameCheck check(k.width, k.height);
    std::string lead = k.view->lead(check);
    // Asked before the lead's message: a differing frame stops all stepping, so the lead may then
    // complain of a view that never came, which is only a consequence.
    ASSERT_EQ(check.failure, "") << k.view->name;
    EXPECT_EQ(lead, "") << k.view->name;
    // Guards against a lead that returns without a complaint but has hardly played anything.
    EXPECT_GT(check.frames, 60);
    // A clocked view has had every pixel compared by now; only the digest is left out.
    if (k.view->clocked) return;
    auto known = kDigests.find(caseName(k));
    std::ostringstream digest;
    // Written as a row of the table, so an intended change of picture can be copied in. Leading
    // zeros are not printed, so a digest may have fewer than 16 digits.
    digest << "{\"" << caseName(k) << "\", 0x" << std::hex << check.digest() << "},";
    // Must stop the test here, since the next line reads the entry found.
    ASSERT_NE(known, kDigests.end()) << "no digest for " << digest.str();
    EXPECT_EQ(known->second, check.digest()) << "the frames now paint " << digest.str();
}

std::vector<Case> cases() {
    std::vector<Case> out;
    // Taken by reference, so the address kept in each case is that of the array's element and not
    // of a loop copy. Against 640x448, the size 1000x700 is 1.5625 times as large both ways, while
    // 1920x1080 is 3 times as wide but only about 2.41 times as high.
    for (const View& v : kViews)
        for (auto [w, h] : {std::pair{640, 448}, std::pair{1000, 700}, std::pair{1920, 1080}})
            out.push_back({&v, w, h});
    return out;
}

// Without this naming the tests would carry only their index.
INSTANTIATE_TEST_SUITE_P(Views, IncrementalFrames, ::testing::ValuesIn(cases()),
                         [](const auto& info) { return caseName(info.param); });

} // namespace
