// The new-game windows, opened from the title screen and worked with keys and clicks.
#include <gtest/gtest.h>

#include "SceneStage.h"
#include "kit/Keyboard.h"
#include "shell/MainMenu.h"
#include "ui/ConfirmWindow.h"
#include "ui/TextField.h"
#include "ui/newgame/EnterName.h"
#include "ui/newgame/SelectAlignment.h"
#include "ui/newgame/SelectFollower.h"

using cutscenes_test::SceneStage;

namespace {

// The children of the name window, back to front.
enum EnterNameChild { GENDER_BUTTON = 6, CANCEL = 7, OK = 8 };

// The stage is a member, so each test starts with one of its own.
struct NewGameWindowsTest : ::testing::Test {
    SceneStage scene;

    // The result is null when the name window is not the one on top, so a caller should check it
    // before use.
    std::shared_ptr<ui::EnterName> openName() {
        scene.chooseOnTitle(0);
        return SceneStage::top<ui::EnterName>();
    }
};

// One way of working the name window, with the name and gender it should hand on; an empty result
// means that the window closes and nothing opens after it.
struct NameCase {
    const char* what;
    std::function<void(NewGameWindowsTest&, ui::EnterName&)> play;
    std::optional<std::pair<std::string, int>> passed;
};

} // namespace

TEST_F(NewGameWindowsTest, NameWindowPassesTheNameAndGenderOnceOrNothing) {
    auto ok = [](NewGameWindowsTest& t, ui::EnterName& w) { t.scene.clickOn(*w.getChildAt(OK)); };
    auto gender = [](NewGameWindowsTest& t, ui::EnterName& w) { t.scene.clickOn(*w.getChildAt(GENDER_BUTTON)); };
    // Typing replaces the untouched preset: "Mira" comes out alone, not after "Tyrus". The cleared
    // field needs a letter and a Backspace, because a preset left alone is a different case.
    // Thirteen letters go in and the first twelve stay.
    const std::vector<NameCase> cases{
        {"the preset", ok, std::pair{"Tyrus", 0}},
        {"an untouched preset follows the gender", [&](auto& t, auto& w) { gender(t, w); ok(t, w); }, std::pair{"Tyga", 1}},
        {"a typed name survives the switch",
         [&](auto& t, auto& w) { t.scene.type("Mira"); gender(t, w); ok(t, w); }, std::pair{"Mira", 1}},
        {"a cleared field takes the gender's default",
         [&](auto& t, auto& w) { gender(t, w); t.scene.type("x"); t.scene.key(kit::Keyboard::BACKSPACE); ok(t, w); },
         std::pair{"Tyga", 1}},
        {"a thirteenth character is refused", [&](auto& t, auto& w) { t.scene.type("Abcdefghijklm"); ok(t, w); },
         std::pair{"Abcdefghijkl", 0}},
        {"Enter is Ok", [](auto& t, auto&) { t.scene.type("Zed"); t.scene.key(kit::Keyboard::ENTER); }, std::pair{"Zed", 0}},
        {"Cancel", [](auto& t, auto& w) { t.scene.clickOn(*w.getChildAt(CANCEL)); }, std::nullopt},
        {"Escape", [](auto& t, auto&) { t.scene.shell.escape(); t.scene.step(); }, std::nullopt},
    };
    for (const auto& c : cases) {
        auto window = openName();
        ASSERT_NE(window, nullptr) << c.what;
        c.play(*this, *window);
        // Gives the window time to close and the next one to open before either is looked for.
        scene.step(8);
        if (c.passed) {
            EXPECT_EQ(MainMenu::player_name, c.passed->first) << c.what;
            EXPECT_EQ(MainMenu::player_gender, c.passed->second) << c.what;
            EXPECT_NE(SceneStage::top<ui::SelectAlignment>(), nullptr) << c.what;
        } else {
            EXPECT_TRUE(Main::menus.empty()) << c.what;
        }
        Main::closeAll();
        // An old name must not pass for this case's result. The gender is left alone, yet one
        // click still has to lead to 1 in the next case, so the window itself must start from 0.
        MainMenu::player_name = "";
        scene.step(8);
    }
}

TEST_F(NewGameWindowsTest, AlignmentOpensOnGoodAndWrapsRound) {
    auto name = openName();
    scene.clickOn(*name->getChildAt(OK));
    scene.step(8);
    auto window = SceneStage::top<ui::SelectAlignment>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->cur, 2);
    // Each key starts a slide; the next key is read once the page has come to rest.
    constexpr int SLIDE = 8;
    scene.key(kit::Keyboard::RIGHT);
    // The index moves as soon as the key is read, before the slide has finished.
    EXPECT_EQ(window->cur, 0) << "from Good to Evil";
    scene.step(SLIDE);
    // The moves run 2, 0, 2, 1: right wraps past the end, the first left wraps back, and the
    // second is a plain step.
    scene.key(kit::Keyboard::LEFT);
    scene.step(SLIDE);
    scene.key(kit::Keyboard::LEFT);
    scene.step(SLIDE);
    EXPECT_EQ(window->cur, 1);

    // The close button chooses nothing.
    scene.clickOn(*window->getCloseButton(), 16, 16);
    scene.step(8);
    // Closing this window does not bring the name window back; no window is left open.
    EXPECT_TRUE(Main::menus.empty());
    EXPECT_EQ(dynamic_cast<MainMenu*>(Main::instance->getView()) != nullptr, true) << "still the title screen";
}

// The wrapping is a static function of the text alone, so these tests need no stage.
TEST(AlignmentText, DescriptionsBreakBesideThenBelowThePortrait) {
    using Line = ui::SelectAlignment::Line;
    auto texts = [](const std::vector<Line>& lines) {
        std::vector<std::string> out;
        for (const auto& l : lines) out.push_back(l.text);
        return out;
    };
    // A line beside the portrait holds 19 characters and one below it 27. "cause is paramount," is
    // exactly 19; "sacrifices they make" would be 20, so "make" moves down. Below, "make to
    // achieve their goals." would be 28, which leaves "goals." by itself.
    auto evil = ui::SelectAlignment::wrapDescription(ui::SelectAlignment::deity_desc[0]);
    EXPECT_EQ(texts(evil), (std::vector<std::string>{"Evil deities", "believe that their", "cause is paramount,",
                                                     "regardless of what", "sacrifices they", "make to achieve their",
                                                     "goals."}));
    // The fifth line is the last one beside the portrait; the sixth goes back to the left edge, 14
    // lower, and has the wider limit.
    EXPECT_EQ(evil[4].x, 84);
    EXPECT_EQ(evil[4].y, 67);
    EXPECT_EQ(evil[5].x, 4);
    EXPECT_EQ(evil[5].y, 81);
    EXPECT_EQ(texts(ui::SelectAlignment::wrapDescription(ui::SelectAlignment::deity_desc[1])).back(),
              "depending on the situation.");
    EXPECT_EQ(texts(ui::SelectAlignment::wrapDescription(ui::SelectAlignment::deity_desc[2]))[5],
              "worth the death of a");
}

TEST(AlignmentText, WordLongerThanALineIsCutAndNothingIsLost) {
    // Forty-five letters fit neither width, and two lines of 19 hold only 38, so the word must be
    // cut more than once.
    const std::string text = "A " + std::string(45, 'x') + " end";
    auto lines = ui::SelectAlignment::wrapDescription(text);
    std::string joined;
    for (const auto& l : lines) {
        EXPECT_LE(l.text.size(), l.x == 84 ? 19u : 27u);
        joined += l.text;
    }
    // Spaces are left out of the comparison because a break may swallow the one it falls on.
    std::erase(joined, ' ');
    EXPECT_EQ(joined, "A" + std::string(45, 'x') + "end") << "every letter kept";
}

TEST_F(NewGameWindowsTest, FirstFollowerOffersTheThreeKindsOfTheAlignment) {
    // Rows are indexed by alignment, 0 being Evil; each row lists its kinds in page order.
    const std::vector<std::vector<int>> kinds{{3, 4, 5}, {6, 7, 8}, {0, 1, 2}};
    for (int alignment = 0; alignment < 3; ++alignment) {
        int chosen = -1;
        // The callback writes to a local of this pass, so the window has to be closed before the
        // pass ends; the check for empty menus at the bottom confirms it.
        auto window = std::make_shared<ui::SelectFollower>(alignment, [&](int k) { chosen = k; });
        Main::openMenuLater(window);
        scene.step(6);
        // The opening page is noted first. Three moves to the right then give four entries, for
        // Evil 3, 4, 5, 3, the last proving the wrap.
        std::vector<int> seen{window->cur};
        constexpr int SLIDE = 8;  // a slide's frames; keys wait for the page to rest
        for (int i = 0; i < 3; ++i) {
            scene.key(kit::Keyboard::RIGHT);
            scene.step(SLIDE);
            seen.push_back(window->cur);
        }
        auto expected = kinds[alignment];
        expected.push_back(expected.front());
        EXPECT_EQ(seen, expected) << "alignment " << alignment;
        scene.key(kit::Keyboard::LEFT);
        scene.step(SLIDE);
        EXPECT_EQ(window->cur, kinds[alignment][2]) << "back from the first is the last";
        // A second step left goes from the last kind to the middle one, so the choice below
        // differs from the kind the window opened on.
        scene.key(kit::Keyboard::LEFT);
        scene.step(SLIDE);
        // Fetched only once the slide is over, so that the button clicked belongs to the page now
        // showing.
        auto* page = window->page();
        scene.clickOn(*page->getChildAt(page->numChildren() - 1));  // Choose
        scene.step(8);
        EXPECT_EQ(chosen, kinds[alignment][1]);
        EXPECT_TRUE(Main::menus.empty());
    }
}

TEST_F(NewGameWindowsTest, FirstFollowerStaysOnAClickOutsideAndAsksBeforeQuitting) {
    int chosen = -1;
    auto window = std::make_shared<ui::SelectFollower>(2, [&](int k) { chosen = k; });
    Main::openMenuLater(window);
    scene.step(6);
    // A point near the corner of the stage, outside the window.
    scene.stage().click(4, 4);
    scene.step(6);
    EXPECT_EQ(Main::peekLast(), window.get()) << "a click outside does nothing";
    scene.shell.escape();
    scene.step(6);
    auto question = SceneStage::top<ui::ConfirmWindow>();
    ASSERT_NE(question, nullptr) << "Escape asks first";
    // A second Escape answers the question itself and must lead back to the follower window, not
    // out of the game.
    scene.shell.escape();  // no
    scene.step(8);
    EXPECT_EQ(Main::peekLast(), window.get());
    // Still on the first kind for alignment 2, so neither the click nor the question moved the
    // page.
    EXPECT_EQ(window->cur, 0);
    EXPECT_EQ(chosen, -1);
}
