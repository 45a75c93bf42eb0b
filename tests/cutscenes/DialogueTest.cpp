// The dialogue interface: pages, placeholders, name plates, placement and chaining,
// played through with the mouse as a player would.
#include <gtest/gtest.h>

#include "SceneStage.h"
#include "cutscenes/Scene1.h"
#include "model/Deity.h"
#include "shell/Main.h"
#include "shell/MainMenu.h"

using cutscenes::Scene1;
using ui::WindowAlign;
using cutscenes_test::SceneStage;

namespace {

// One text with the exact pages it must split into; what names the case in a failure message.
struct PagingCase {
    const char* what;
    std::string text;
    std::vector<std::string> pages;
};

std::string repeat(const std::string& word, int n) {
    std::string s;
    // The space goes between words but not at the ends: "a" three times gives "a a a", and n = 0
    // gives an empty string.
    for (int i = 0; i < n; ++i) s += (i ? " " : "") + word;
    return s;
}

struct DialogueTest : ::testing::Test {
    SceneStage scene;
    // These choices are statics that some tests overwrite, so they are set again before each test.
    void SetUp() override {
        MainMenu::player_name = "Orla";
        MainMenu::player_gender = 1;
        MainMenu::player_alignment = 0;
    }
};

} // namespace

TEST(Paging, PagesHoldFiveLinesOfThirtyAndLoseNoCharacter) {
    // Two such words and a space need 59 characters, so each word fills a line of its own and six
    // of them need six lines.
    const std::string w29(29, 'a');
    // The first text has 20 + 1 + 10 = 31 characters, one too many, so the break replaces the
    // space; exactly 30 still fit on one line.
    const std::vector<PagingCase> cases{
        {"the only space breaks the line", std::string(20, 'a') + " " + std::string(10, 'b'),
         {std::string(20, 'a') + "\n" + std::string(10, 'b')}},
        {"thirty characters are one line", std::string(30, 'x'), {std::string(30, 'x')}},
        {"a word longer than a line is cut, its letters kept", std::string(35, 'x'),
         {std::string(30, 'x') + "\n" + std::string(5, 'x')}},
        {"six lines make a second page", repeat(w29, 6),
         {w29 + "\n" + w29 + "\n" + w29 + "\n" + w29 + "\n" + w29, w29}},
        {"an empty text is one empty page", "", {""}},
    };
    for (const auto& c : cases) EXPECT_EQ(Scene1::pages(c.text), c.pages) << c.what;
}

TEST_F(DialogueTest, PlaceholdersTakeTheNewGameChoicesThenThePlayer) {
    // The rival's name follows the player's gender: 1 gives Ryus, and 0 below gives Ryga.
    EXPECT_EQ(Scene1::substitute("$name meets $rival."), "Orla meets Ryus.");
    MainMenu::player_gender = 0;
    EXPECT_EQ(Scene1::substitute("$rival"), "Ryga");
    // A typed name is shown as typed, even one that looks like a placeholder.
    MainMenu::player_name = "$rival";
    // The inserted name is not searched for placeholders again; otherwise this would end in
    // "Ryga".
    EXPECT_EQ(Scene1::substitute("I am $name."), "I am $rival.");

    // The menu still holds "$rival" and gender 0, so "Kel and Ryus" can come just from the new
    // player.
    Main::newGame("Kel", 1, 2, 0);
    EXPECT_EQ(Scene1::substitute("$name and $rival"), "Kel and Ryus");
}

TEST_F(DialogueTest, NamePlatesFollowThePortraitIndex) {
    // Checks both ends of each range: 0 and 5 are the player, 6 and 11 the rival, while -1 and 34
    // lie outside the table and have no name.
    const std::vector<std::pair<int, std::optional<std::string>>> plates{
        {0, "Orla"}, {5, "Orla"}, {6, "Ryus"}, {11, "Ryus"}, {12, "Academy Head"},
        {20, "Vysara"}, {33, "Death"}, {34, std::nullopt}, {-1, std::nullopt}};
    for (const auto& [who, name] : plates) EXPECT_EQ(Scene1::getDeityName(who), name) << "portrait " << who;
}

TEST_F(DialogueTest, MiddlePlacementStandsFiftyOnePixelsHigher) {
    // Opens a box, lets it come to rest, measures it and closes it again, so that the second
    // placement is not measured with the first box still up.
    auto rest = [&](WindowAlign align) {
        auto box = Scene1::talk(Scene1::HEAD, "Hello", nullptr, align);
        Main::openMenuLater(box);
        scene.step(8);
        // Global positions are halved to bring them to the units of winHeight.
        double textTop = box->lineSprite(0).localToGlobal({0, 0}).y / 2;
        // A box taller than 66 has its portrait set lower by the difference, and the portrait
        // reaches 100.5 above that point.
        double portraitTop = box->localToGlobal({0, 0}).y / 2 + (box->winHeight() - 66) - 100.5;
        EXPECT_EQ(SceneStage::plateName(*box), "AcademyHead");
        box->beginClose();
        scene.step(8);
        return std::pair{textTop, portraitTop};
    };
    auto [bottomText, bottomPortrait] = rest(WindowAlign::Bottom);
    auto [middleText, middlePortrait] = rest(WindowAlign::Centre);
    // The portrait moves by the same amount as the text: 49.5 - 51 = -1.5.
    EXPECT_DOUBLE_EQ(bottomText - middleText, 51);
    EXPECT_DOUBLE_EQ(middlePortrait, -1.5) << "the portrait reaches above the top edge";
    EXPECT_DOUBLE_EQ(bottomPortrait, 49.5);
}

TEST_F(DialogueTest, ChainShowsEachBoxOnlyAfterTheLastHasSlidOut) {
    // Built from the inside out: each nextTalk holds the step that follows it, and nullptr ends
    // the chain.
    auto firstBox = Scene1::talk(Scene1::HEAD, "First",
                                 Scene1::nextTalk(13, "Second", Scene1::nextTalk(14, "Third", nullptr)));
    // Held weakly and moved into the queue, so the test does not keep the box alive and can see it
    // go.
    std::weak_ptr<ui::DialogBox> first = firstBox;
    Main::openMenuLater(std::move(firstBox));
    ASSERT_TRUE(scene.waitForBox());
    // Capped at four presses, so a box that will not close fails the check below instead of
    // hanging the test.
    for (int i = 0; i < 4 && !first.lock()->isClosing(); ++i) scene.press();
    ASSERT_TRUE(first.lock()->isClosing());
    // While the first box slides out, the next one is not even built.
    for (int i = 0; i < 20; ++i) {
        auto f = first.lock();
        // Released or taken off its parent, the first box has finished sliding out, and the next
        // may appear.
        if (!f || !f->parent()) break;
        EXPECT_EQ(SceneStage::topBox(), nullptr);
        EXPECT_EQ(Main::open_menu, nullptr);
        scene.step();
    }
    auto rest = scene.playThrough();
    ASSERT_EQ(rest.size(), 2u);
    EXPECT_EQ(rest[0].speaker, "Lindi");
    EXPECT_EQ(rest[0].text, "Second");
    EXPECT_EQ(rest[1].speaker, "Tak");
    EXPECT_TRUE(Main::menus.empty());
}

TEST_F(DialogueTest, LongTextsAndContinuedTextsPageInOneBoxUnderOneSpeaker) {
    int after = 0;
    std::shared_ptr<ui::DialogBox> seenBy;
    // Runs after the last page. It counts its calls and keeps the box it was given, to show that
    // it ran once and on the first box.
    auto last = [&](ui::DialogBox& box) {
        ++after;
        seenBy = std::static_pointer_cast<ui::DialogBox>(box.shared_from_this());
        return true;
    };
    const std::string w29(29, 'a');
    // Six words of 29 letters take two pages, and the continued text adds the third.
    auto box = Scene1::talk(Scene1::HEAD, repeat(w29, 6), Scene1::continueTalk("Still $name here.", last));
    Main::openMenuLater(box);
    auto pages = scene.playThrough();
    ASSERT_EQ(pages.size(), 3u);
    for (const auto& p : pages) EXPECT_EQ(p.speaker, "AcademyHead");
    EXPECT_EQ(pages[1].text, w29);
    EXPECT_EQ(pages[2].text, "Still Orla here.");
    EXPECT_EQ(after, 1);
    EXPECT_EQ(seenBy, box) << "the continued text stayed in the first box";
}

TEST_F(DialogueTest, NextDialogIsAsTallAsItsTextWithoutPortraitOrPlaceholders) {
    // 7 + 20 characters fit on the first line, but the space and ten more would make 38, so the
    // text breaks into two lines.
    auto text = "$name, " + std::string(20, 'b') + " " + std::string(10, 'c');
    Main::openMenuLater(Scene1::createDialog("Go on.", Scene1::nextDialog(text, nullptr)));
    ASSERT_TRUE(scene.waitForBox());
    scene.press();
    scene.press();
    ASSERT_TRUE(scene.waitForBox());
    auto box = SceneStage::topBox();
    EXPECT_EQ(box->winHeight(), 24) << "two lines";
    // The placeholder stays as written: nextDialog does not substitute it, unlike continueTalk
    // above.
    EXPECT_EQ(box->getText().rfind("$name,", 0), 0u);
    EXPECT_EQ(SceneStage::plateName(*box), "");
    EXPECT_EQ(box->numLines(), 2);
}
