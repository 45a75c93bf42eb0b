// Skill books: which kinds the window says may learn one, who is lit, and teaching it
// through the skill list as the player clicks.
#include "ShopFixture.h"

#include "model/Book.h"
#include "model/Follower.h"
#include "ui/followers/ShowSkills.h"
#include "ui/items/BookInfo.h"
#include "ui/items/BookInfoSelectFollower.h"
#include "ui/items/BookList.h"

namespace shops_test {
namespace {

constexpr int FOOTWORK = 0;  // Kick: every type, Martial only
// The low seventeen bits, 0 to 16, stand for types. Martial, Arcane and Divine take the next three
// and ANYONE bit 20, so the masks can be joined with | without overlap.
constexpr int ALL_TYPES = 0x1FFFF, MARTIAL_BIT = 1 << 17, ARCANE_BIT = 1 << 18, DIVINE_BIT = 1 << 19, ANYONE = 1 << 20;

// The text is worked out from the mask alone. With every type bit set, the class bits decide:
// Arcane with ANYONE reads "Arcane", and ANYONE with no class bit reads "All", the same as all
// three classes together. Without ANYONE, Arcane and Divine read "Non-Martial/Humanoid". A mask
// with just two type bits and Martial gives the bare prefix.
TEST(BookLearners, TheWindowNamesWhoMayLearn) {
    struct Case { int mask; const char* text; };
    const Case cases[] = {
        {ALL_TYPES | MARTIAL_BIT | ARCANE_BIT | DIVINE_BIT | ANYONE, "TYPES: All"},
        {ALL_TYPES | ARCANE_BIT | ANYONE, "TYPES: Arcane"},
        {ALL_TYPES | ARCANE_BIT | DIVINE_BIT, "TYPES: Non-Martial/Humanoid"},
        {ALL_TYPES | MARTIAL_BIT | ARCANE_BIT | ANYONE, "TYPES: Martial/Arcane"},
        {ALL_TYPES | ANYONE, "TYPES: All"},
        {(1 << 1) | (1 << 2) | MARTIAL_BIT, "TYPES: "},
    };
    for (const auto& c : cases) {
        Book b;
        b.types = c.mask;
        EXPECT_EQ(ui::BookInfo::learnersText(b), c.text) << std::hex << c.mask;
    }
}

// One follower who may learn the Martial book and one who may not, with two copies in stock so
// that a taught copy leaves a count of 1 to check.
class BookTest : public ShopTest {
protected:
    std::shared_ptr<Follower> raider, acolyte;
    void SetUp() override {
        ShopTest::SetUp();
        raider = recruit(RAIDER, 16);
        acolyte = recruit(ACOLYTE, 16);
        Main::player_team = {raider, acolyte};
        Main::player_reserves = {};
        // Counts are indexed by book id, so the list must be sized to Book::list before an entry
        // is set.
        Main::book_list.assign(Book::list.size(), 0);
        Main::book_list[FOOTWORK] = 2;
    }
    // Finds the portrait by comparing follower pointers among the window's direct children. It
    // throws when there is none, since a reference has no null to return.
    ui::_BookInfo::SelectFollower& portrait(const ui::BookInfo& w, const std::shared_ptr<Follower>& f) {
        for (int i = 0; i < w.numChildren(); ++i)
            if (auto* p = dynamic_cast<ui::_BookInfo::SelectFollower*>(w.getChildAt(i)); p && p->follower == f) return *p;
        throw std::runtime_error("no portrait");
    }
};

TEST_F(BookTest, TeachingReplacesTheChosenSkillAndUsesUpOneBook) {
    auto list = open(std::make_shared<ui::BookList>(Main::book_list));
    click(*list->content().getChildAt(0), 8, 4);
    auto* info = top<ui::BookInfo>();
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(list->isClosing());
    EXPECT_TRUE(portrait(*info, raider).learner);
    EXPECT_FALSE(portrait(*info, acolyte).learner) << "a Divine kind may not learn a Martial book";

    // The click must leave the very same window on top, so the pointer is compared and not just
    // the type.
    click(portrait(*info, acolyte), 16, 16);
    EXPECT_EQ(top<ui::BookInfo>(), info) << "a darkened portrait does nothing";

    click(portrait(*info, raider), 16, 16);
    auto* skills = top<ui::ShowSkills>();
    ASSERT_NE(skills, nullptr);
    // Row 2 matches index 2 of the follower's skills, which is the entry checked for the new skill
    // below.
    click(*skills->row(2).getChildAt(0), 8, 8);  // the skill's icon
    const int kick = Book::list[FOOTWORK].skill;
    EXPECT_EQ(raider->skills.at(2), kick);
    // Teaching has to write both lists; a change to skills alone would fail here.
    EXPECT_EQ(raider->orig_skills.at(2), kick);
    EXPECT_EQ(Main::book_list[FOOTWORK], 1);
    EXPECT_TRUE(Main::menus.empty()) << "every window closes after teaching";
}

TEST_F(BookTest, AFollowerWhoKnowsTheSkillIsDarkenedAndViewingOpensAnyone) {
    // The raider is Martial and could learn Footwork, as the test above shows; already having it
    // in slot 0 is what darkens the portrait.
    raider->skills[0] = Book::list[FOOTWORK].skill;
    auto info = open(std::make_shared<ui::BookInfo>(Book::list[FOOTWORK], ui::BookMode::View));
    EXPECT_FALSE(portrait(*info, raider).learner);
    EXPECT_TRUE(shows(*info, "Can Learn Active:"));
    EXPECT_FALSE(shows(*info, "Select Target"));
    click(portrait(*info, raider), 16, 16);
    // Null means that the top window is no longer a BookInfo. The book's window is still open
    // beneath, which the next check confirms.
    EXPECT_EQ(top<ui::BookInfo>(), nullptr) << "the follower's window opens over it";
    EXPECT_FALSE(info->isClosing());
}

TEST_F(BookTest, NoBooksSaysSo) {
    auto list = open(std::make_shared<ui::BookList>(std::vector<int>{}));
    EXPECT_EQ(list->winHeight(), 40);
    EXPECT_TRUE(shows(list->content(), ui::BookList::EMPTY));
}

}  // namespace
}  // namespace shops_test
