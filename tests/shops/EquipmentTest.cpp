// Weapons given to followers and chosen among those they carry: who is offered a weapon,
// how it compares, what a gift changes, and a full list losing its first weapon.
#include "ShopFixture.h"

#include "model/Equipment.h"
#include "model/Follower.h"
#include "ui/followers/ChangeEquipment.h"
#include "ui/followers/WeaponCompare.h"
#include "ui/items/EquipmentInfo.h"
#include "ui/items/EquipmentList.h"

namespace shops_test {
namespace {

// Ids serve as indexes both into Equipment::list and into the counts in Main::equipment_list.
constexpr int CLUB = 1, SWORD = 2, AXE = 3, SLING = 22;

// The archer waits in reserve while the raider and the acolyte form the party, so the order of the
// offered rows can be told apart. Tests set the counts they need, as all start at zero.
class EquipmentTest : public ShopTest {
protected:
    std::shared_ptr<Follower> archer, raider, acolyte;
    void SetUp() override {
        ShopTest::SetUp();
        archer = recruit(ARCHER, 16);  // knows Shoot and Strike
        raider = recruit(RAIDER, 16);
        acolyte = recruit(ACOLYTE, 16);
        Main::player_team = {raider, acolyte};
        Main::player_reserves = {archer};
        Main::equipment_list.assign(Equipment::list.size(), 0);
    }
    // Opens the list, clicks the weapon's row and answers the details window.
    ui::EquipmentInfo& details(int id) {
        auto list = open(std::make_shared<ui::EquipmentList>(Main::equipment_list));
        // The row is found by the weapon's name, because a row's place in the list need not match
        // the weapon's id. Children without children of their own are passed over.
        for (int i = 0; i < list->content().numChildren(); ++i)
            if (auto* icon = dynamic_cast<kit::Sprite*>(list->content().getChildAt(i));
                icon && icon->numChildren() > 0 && shows(*icon, Equipment::list[id]->name)) {
                click(*icon, 8, 4);
                break;
            }
        auto* info = top<ui::EquipmentInfo>();
        EXPECT_NE(info, nullptr);
        return *info;
    }
    // The row counts within the followers offered, not within the party: with the sling, row 0 is
    // the archer. An index past the end throws.
    void giveTo(ui::EquipmentInfo& info, int row) { click(*info.followerRows().at(row), 8, 8); }
};

TEST_F(EquipmentTest, OnlyFollowersWhoCanUseTheWeaponAreOfferedPartyFirst) {
    Main::equipment_list[CLUB] = 1;
    auto& info = details(CLUB);
    ASSERT_EQ(info.followerRows().size(), 2u) << "the acolyte uses no melee weapon";
    EXPECT_TRUE(shows(*info.followerRows()[0], raider->name));
    EXPECT_TRUE(shows(*info.followerRows()[1], archer->name));
    // Rows start at y 69 and are 40 apart, so the second lies at 109. The window grows by the same
    // 40 per row: 71 + 2 * 40 = 151.
    EXPECT_EQ(info.followerRows()[1]->y, 69 + 40);
    EXPECT_EQ(info.winHeight(), 71 + 2 * 40);
}

TEST_F(EquipmentTest, AGiftLeavesTheCountsAndIsSelected) {
    Main::equipment_list[SLING] = 2;
    auto& info = details(SLING);
    ASSERT_EQ(info.followerRows().size(), 1u) << "only the archer shoots";
    giveTo(info, 0);
    EXPECT_EQ(Main::equipment_list[SLING], 1);
    // The archer starts with one ranged weapon, so the sling is appended at index 1, and the
    // selection moves there with it.
    ASSERT_EQ(archer->ranged.size(), 2u);
    EXPECT_EQ(archer->ranged[1]->id, SLING);
    EXPECT_EQ(archer->sel_ranged, 1);

    // Built directly with a callback that does nothing, since only the list of offered followers
    // matters. One sling is still in stock, so the empty list comes from the archer carrying one
    // already.
    auto again = std::make_shared<ui::EquipmentInfo>(Equipment::at(SLING), [](int, const auto&) {});
    EXPECT_TRUE(again->followerRows().empty()) << "who carries it is not offered it again";
}

TEST_F(EquipmentTest, ANinthWeaponTakesThePlaceOfTheFirstWhichIsLost) {
    // The starting weapons are removed first, so that the loop fills the list exactly to
    // MAX_CARRIED, with ids from 4 upwards.
    raider->melee.clear();
    for (int i = 0; i < ui::EquipmentList::MAX_CARRIED; ++i) raider->melee.push_back(Equipment::at(4 + i));
    // Kept to show that the other weapons hold their places: the gift overwrites index 0 and
    // nothing is shifted.
    const auto second = raider->melee[1];
    Main::equipment_list[CLUB] = 1;

    giveTo(details(CLUB), 0);
    EXPECT_EQ(Main::peekLast(), nullptr) << "given at once, and every window has closed";
    ASSERT_EQ(raider->melee.size(), 8u);
    EXPECT_EQ(raider->melee[0]->id, CLUB);
    EXPECT_EQ(raider->melee[1], second);
    EXPECT_EQ(raider->sel_melee, 0);
    EXPECT_EQ(Main::equipment_list[CLUB], 0);
    // Id 4 was the first one pushed. The whole list is searched, so the old weapon would also be
    // found if it had merely moved to another slot.
    EXPECT_TRUE(std::none_of(raider->melee.begin(), raider->melee.end(), [](const auto& w) { return w->id == 4; }))
        << "the first weapon is gone";
}

TEST_F(EquipmentTest, ComparisonsShowTheDifferenceInItsColour) {
    using ui::WeaponCompare;
    // The second argument is measured against the first, and differences are shown in tenths: 1.5
    // - 1.0 = 0.5 gives "+5".
    EXPECT_EQ(WeaponCompare::strd(1.0, 1.5), "+5");
    EXPECT_EQ(WeaponCompare::strd(2.0, 1.5), "-5");
    EXPECT_EQ(WeaponCompare::col(2.0, 1.5), WeaponCompare::WORSE);
    EXPECT_EQ(WeaponCompare::col(1.0, 1.5), WeaponCompare::BETTER);
    // There is room for one digit: 12 - 2 = 10 becomes a star that keeps its sign, while 10 - 2 =
    // 8 is still written out.
    EXPECT_EQ(WeaponCompare::str(2, 12), "+*");
    EXPECT_EQ(WeaponCompare::str(12, 2), "-*");
    EXPECT_EQ(WeaponCompare::str(2, 10), "+8");
    EXPECT_EQ(WeaponCompare::str(3, 3), "+0");
    Equipment w;
    w.damage = 1.5;
    w.range = 3;
    w.recharge = 4;
    // Damage is shown times ten, and a recharge of 4 reads as speed 6. Range 3 is printed as it
    // is, but 8 below turns into a star.
    EXPECT_EQ(WeaponCompare::statsLine(w), "DAMAGE:15 RANGE:3 SPEED:6");
    w.range = 8;
    EXPECT_EQ(WeaponCompare::statsLine(w), "DAMAGE:15 RANGE:* SPEED:6");
}

TEST_F(EquipmentTest, ChangingWeaponsListsTheOthersAndReportsTheChosenIndex) {
    raider->melee = {Equipment::at(0), Equipment::at(SWORD), Equipment::at(AXE)};
    // -1 can't be a weapon's index, so it shows that the callback has not run yet.
    int chosen = -1;
    auto w = open(std::make_shared<ui::ChangeEquipment>(raider, raider->melee[1], [&](int i) { chosen = i; }));
    EXPECT_EQ(w->winHeight(), 3 * 34 + 37);
    ASSERT_EQ(w->weaponRows().size(), 2u);
    // Each row pairs the weapon's index in the follower's own list with its sprite. The current
    // weapon, index 1, is left out, so the two rows hold indexes 0 and 2.
    EXPECT_EQ(w->weaponRows()[0].first, 0);
    EXPECT_EQ(w->weaponRows()[1].second->y, 103);
    dragFrom(*w->weaponRows()[1].second, 30);
    EXPECT_EQ(chosen, -1) << "a drag chooses nothing";
    click(*w->weaponRows()[1].second, 8, 8);
    // The callback gets the index in the follower's list, 2, and not the row's position, 1. A
    // caller that took it for a row number would pick the wrong weapon.
    EXPECT_EQ(chosen, 2);
    EXPECT_TRUE(w->isClosing());
}

// The archer's one ranged weapon is the current one, so no row remains and the window shows a hint
// at a fixed height instead.
TEST_F(EquipmentTest, WithOneWeaponOfTheKindThePlayerIsSentToTheEquipmentMenu) {
    auto w = open(std::make_shared<ui::ChangeEquipment>(archer, archer->ranged[0], [](int) {}));
    EXPECT_EQ(w->winHeight(), 105);
    EXPECT_TRUE(w->weaponRows().empty());
    EXPECT_TRUE(shows(w->content(), "Nothing else equipped."));
    EXPECT_TRUE(shows(w->content(), "Equipment Menu to change"));
}

}  // namespace
}  // namespace shops_test
