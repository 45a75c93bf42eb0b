// The item list and the item window outside battle, and the found-item box: rows in
// price order, the click that leads to the item window, using items on followers and on
// the team, and how descriptions are broken into the rows' two lines.
#include "ShopFixture.h"

#include "model/Deity.h"
#include "model/Follower.h"
#include "model/Item.h"
#include "ui/items/Description.h"
#include "ui/items/ItemInfo.h"
#include "ui/items/ItemInfoSelectFollower.h"
#include "ui/items/ItemList.h"
#include "ui/items/ItemPopup.h"
#include "ui/TextLines.h"

namespace shops_test {
namespace {

// The break is sought at a space no further than index 24, so a first line of exactly 24
// characters still fits. Without such a space the first line stays empty and the text goes to the
// second. That line is cut at 24 and not wrapped again: "short words " and forty c's leave 24 c's.
TEST(Description, BreaksOnceAtTheLastSpaceUpToColumn24) {
    struct Case { std::string text, first, second; };
    const std::string a30(30, 'a');
    const Case cases[] = {
        {"exactly twenty-four char", "exactly twenty-four char", ""},
        {a30, "", a30.substr(0, 24)},
        {std::string(24, 'b') + " tail", std::string(24, 'b'), "tail"},
        {"short words " + std::string(40, 'c'), "short words", std::string(24, 'c')},
    };
    for (const auto& c : cases) {
        auto lines = ui::Description::split(c.text);
        EXPECT_EQ(lines[0], c.first) << c.text;
        EXPECT_EQ(lines[1], c.second) << c.text;
    }
}

TEST(Description, TheFoundBoxNamesTheCountAndTheThing) {
    // The literal is split after \x04 because a hex escape takes in every hex digit that follows:
    // the A of "Apple" or the B of "Bones" would otherwise become part of the character. A count
    // of 1 is replaced by an article, "an" before Apple and "a" before Rope.
    EXPECT_EQ(ui::ItemPopup::getText("Apple", "Crisp.", 1), "Found an \x04" "Apple\x01!\nCrisp.");
    EXPECT_EQ(ui::ItemPopup::getText("Rope", "Strong.", 1), "Found a \x04" "Rope\x01!\nStrong.");
    EXPECT_EQ(ui::ItemPopup::getText("Bones", "Old.", 1), "Found \x04" "Bones\x01!\nOld.") << "several things";
    EXPECT_EQ(ui::ItemPopup::getText("Gold", "It's a pile of gold!", 250),
              "Found 250 \x04" "Gold\x01!\nIt's a pile of gold!");
    // Zero is written out like any other number; of the counts tried here, just 1 leaves the
    // number out.
    EXPECT_EQ(ui::ItemPopup::getText("Gold", "x", 0), "Found 0 \x04" "Gold\x01!\nx");
}

// A name speaks of several things when its head word (the last before " of ", else the
// last) ends in an s that closes no "ss", "us" or "is".
TEST(Description, NamesOfSeveralThingsAreToldFromNamesOfOne) {
    // In "Book of Fangs" the head word is "Book", so the final s of "Fangs" doesn't count.
    // "Goddess", "Colossus" and "Iris" fall under the three excluded endings. A lone "s" and an
    // empty name are also singular, so the function must cope with names too short to have an
    // ending.
    const std::pair<const char*, bool> names[] = {
        {"Bones", true},          {"Throwing Knives", true}, {"Slinger's Notes", true}, {"Book of Fangs", false},
        {"Tome of Tremors", false}, {"Exiled Goddess", false}, {"Bone Colossus", false},  {"Iris", false},
        {"Apple", false},         {"s", false},              {"", false},
    };
    for (auto [name, several] : names) EXPECT_EQ(ui::TextLines::isPlural(name), several) << name;
}

// Two followers cover both kinds of target: one in the party with 1 hit point, who can be healed,
// and one in reserve with 0, who can only be revived.
class InventoryTest : public ShopTest {
protected:
    std::shared_ptr<Follower> hurt, fallen;
    void SetUp() override {
        ShopTest::SetUp();
        // Taken from the team that the base fixture sets up, so ShopTest::SetUp must run first;
        // at() throws if that team is empty.
        hurt = Main::player_team.at(0);
        hurt->set_hp(1);
        fallen = recruit(2);
        fallen->set_hp(0);
        Main::player_reserves = {fallen};
        Main::item_list.assign(Item::list.size(), 0);
    }
    // Goes to the item's window the way a player does, through the list. The row is looked up by
    // name because rows are in price order, not id order.
    ui::ItemInfo& openInfo(int id) {
        auto list = open(std::make_shared<ui::ItemList>(Main::item_list));
        for (int i = 0; i < list->content().numChildren(); ++i)
            if (auto* icon = dynamic_cast<kit::Sprite*>(list->content().getChildAt(i)); icon && shows(*icon, Item::list[id].name)) {
                click(*icon, 8, 4);
                // The click closes the list and opens the item's window, so the search must end
                // here and not click further rows.
                break;
            }
        auto* info = top<ui::ItemInfo>();
        EXPECT_NE(info, nullptr);
        return *info;
    }
    // Portraits sit two levels down, inside the window's row sprites, hence the nested loops. The
    // answer is null when the follower has no portrait, so a test can check for it before use.
    ui::_ItemInfo::SelectFollower* target(const ui::ItemInfo& info, const std::shared_ptr<Follower>& f) {
        for (int i = 0; i < info.numChildren(); ++i)
            if (auto* row = dynamic_cast<kit::Sprite*>(info.getChildAt(i)))
                for (int j = 0; j < row->numChildren(); ++j)
                    if (auto* t = dynamic_cast<ui::_ItemInfo::SelectFollower*>(row->getChildAt(j)); t && t->follower == f)
                        return t;
        return nullptr;
    }
};

TEST_F(InventoryTest, RowsComeCheapestFirstAndAnEmptyInventorySaysSo) {
    auto empty = open(std::make_shared<ui::ItemList>(std::vector<int>{}));
    EXPECT_EQ(empty->winHeight(), 40);
    EXPECT_TRUE(shows(empty->content(), ui::ItemList::EMPTY));
    // The first list is closed and given time to go before the second one opens, so the two don't
    // overlap.
    empty->beginClose();
    settle();

    // Counts are set out of price order, and the expected names run Apple, Grape, Salve. The
    // counts 3, 1 and 2 also rule out an order by quantity, which would put Grape at one end.
    Main::item_list[SALVE] = 3;
    Main::item_list[GRAPE] = 1;
    Main::item_list[APPLE] = 2;
    auto list = open(std::make_shared<ui::ItemList>(Main::item_list));
    std::vector<std::string> names;
    for (int i = 0; i < list->content().numChildren(); ++i)
        if (auto* icon = dynamic_cast<kit::Sprite*>(list->content().getChildAt(i)); icon && icon->numChildren() > 0)
            names.push_back(texts(*icon).at(0));
    // The first text in a row is the item's name. The texts are compared without spaces, so the
    // expected names are stripped in the same way.
    EXPECT_EQ(names, (std::vector<std::string>{noSpaces(Item::list[APPLE].name), noSpaces(Item::list[GRAPE].name),
                                               noSpaces(Item::list[SALVE].name)}));
    EXPECT_TRUE(shows(list->content(), "3"));
    EXPECT_FALSE(shows(list->content(), "1")) << "a single piece shows no count";
}

TEST_F(InventoryTest, ADraggedListOpensNothingAndAClickOpensTheItemWindow) {
    Main::item_list[APPLE] = 2;
    auto list = open(std::make_shared<ui::ItemList>(Main::item_list));
    // Press and release on the same row as the click below, but with a movement of 30 between
    // them, which must count as scrolling and not as a choice.
    dragFrom(*list->content().getChildAt(0), 30);
    EXPECT_EQ(top<ui::ItemList>(), list.get());
    click(*list->content().getChildAt(0), 8, 4);
    ASSERT_NE(top<ui::ItemInfo>(), nullptr);
    EXPECT_TRUE(list->isClosing());
}

TEST_F(InventoryTest, AFollowerItemIsUsedOnALitTargetOnly) {
    Main::item_list[APPLE] = 1;
    auto& info = openInfo(APPLE);
    EXPECT_EQ(info.winHeight(), ui::ItemInfo::HEIGHT_TARGETS);
    EXPECT_EQ(button(info, "Use"), nullptr) << "the targets take the place of Use";
    auto* down = target(info, fallen);
    ASSERT_NE(down, nullptr);
    EXPECT_TRUE(down->disabled);
    // The fallen follower's portrait is present but disabled, so the click reaches it and must
    // neither use the apple nor lower the count.
    click(*down, 16, 16);
    EXPECT_EQ(Main::item_list[APPLE], 1) << "a fallen follower eats no apple";

    const double before = hurt->hp();
    click(*target(info, hurt), 16, 16);
    EXPECT_GT(hurt->hp(), before);
    EXPECT_EQ(Main::item_list[APPLE], 0);
    // The window stays open after the last apple, so its label has to follow the count down to 0.
    EXPECT_EQ(glyphs(info.countLabel()), "0");
    // Hit points are put back to 1 so that the target is hurt again; an unchanged value then shows
    // that the empty stock, and not full health, stopped the use.
    hurt->set_hp(1);
    click(*target(info, hurt), 16, 16);
    EXPECT_EQ(hurt->hp(), 1) << "with none left nothing is used";
}

TEST_F(InventoryTest, AReviveLightsOnlyTheFallenAndDarkensThemOnceUp) {
    Main::item_list[SOULSTONE] = 1;
    auto& info = openInfo(SOULSTONE);
    auto* down = target(info, fallen);
    // The reverse of the apple: with a soulstone the follower at 0 is lit and the one still
    // standing is disabled.
    EXPECT_FALSE(down->disabled);
    EXPECT_TRUE(target(info, hurt)->disabled);
    click(*down, 16, 16);
    EXPECT_GT(fallen->hp(), 0);
    // The pointer from before the click is read again, so the window must refresh its portraits in
    // place and not replace them.
    EXPECT_TRUE(down->disabled) << "the revived follower is no target any more";
}

TEST_F(InventoryTest, WindowLayoutFollowsWhatTheItemActsOn) {
    struct Case { int id; int height; const char* button; };
    // A null button marks an item that can't be used here. Such a window must lack Use and show
    // "Usable in Battle" instead, and the loop checks that exactly one of the two appears.
    const Case cases[] = {
        {MANA_CHARGE, ui::ItemInfo::HEIGHT_MANA, "Use"},
        {MEAT, ui::ItemInfo::HEIGHT_TEAM, "Use"},
        {ROPE, ui::ItemInfo::HEIGHT_PLAIN, "Use"},
        {2, ui::ItemInfo::HEIGHT_PLAIN, nullptr},  // the strawberry works in battle only
        {4, ui::ItemInfo::HEIGHT_PLAIN, nullptr},  // thrown at foes
    };
    for (const auto& c : cases) {
        // The window is built on the stack and never opened as a menu, as its layout can be read
        // straight after construction.
        ui::ItemInfo info(Item::list[c.id], &ui::ItemList::useItem);
        EXPECT_EQ(info.winHeight(), c.height) << c.id;
        EXPECT_EQ(button(info, "Use") != nullptr, c.button != nullptr) << c.id;
        EXPECT_EQ(shows(info, "Usable in Battle"), c.button == nullptr) << c.id;
        info.beginClose();
    }
}

TEST_F(InventoryTest, TheManaItemFillsTheDeityAndTheWindowShowsWhatIsLeft) {
    Main::item_list[MANA_CHARGE] = 2;
    // Starting from zero makes any gain visible, and two charges leave one, so the label and the
    // stored count can both be checked at 1.
    Main::player->mp_deity = 0;
    auto& info = openInfo(MANA_CHARGE);
    press(info, "Use");
    EXPECT_GT(Main::player->mp_deity, 0);
    EXPECT_EQ(glyphs(info.countLabel()), "1");
    EXPECT_EQ(Main::item_list[MANA_CHARGE], 1);
    // Outside battle the same window stays on top, whereas a charge used in battle closes the
    // windows.
    EXPECT_EQ(top<ui::ItemInfo>(), &info) << "the window stays for another use";
}

}  // namespace
}  // namespace shops_test
