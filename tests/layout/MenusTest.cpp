// Every window the pause menu opens on the world map, and the windows opened from them
// (a follower's page, a kind's pages, the type table, skill lists, the spells' pages, the
// inventory's pages, the shops' and the lab's windows, the online windows, the battle's
// own windows), checked with the layout check once each has slid in.
#include <algorithm>
#include <functional>

#include "LayoutStage.h"
#include "kit/ByteArray.h"
#include "model/Book.h"
#include "model/Deity.h"
#include "model/Equipment.h"
#include "model/Item.h"
#include "skill/Spell.h"
#include "tessary/LoginWindow.h"
#include "tessary/UploadGame.h"
#include "ui/BattleKey.h"
#include "ui/BattleLogViewer.h"
#include "ui/BookInfo.h"
#include "ui/ChangeEquipment.h"
#include "ui/ConfirmBuySell.h"
#include "ui/ConfirmWindow.h"
#include "ui/ConvertedInfo.h"
#include "ui/DeityInfo.h"
#include "ui/DialogBox.h"
#include "ui/EditDesc.h"
#include "ui/EquipmentInfo.h"
#include "ui/FollowerInfo.h"
#include "ui/FollowerTypeInfo.h"
#include "ui/HiddenFollowerTypeInfo.h"
#include "ui/ItemInfo.h"
#include "ui/ItemList.h"
#include "ui/RenameFollower.h"
#include "ui/SelectChoice.h"
#include "ui/SelectLayer.h"
#include "ui/SelectReserves.h"
#include "ui/SelectSkill.h"
#include "ui/SelectType.h"
#include "ui/SellMenu.h"
#include "ui/ShowSkills.h"
#include "ui/ShowTypeSkills.h"
#include "ui/SpellInfo.h"
#include "ui/TypeTable.h"

namespace layout_test {
namespace {

struct Opened {
    const char* name;
    std::function<void()> open;
};

class Menus : public LayoutTest {
protected:
    void SetUp() override {
        LayoutTest::SetUp();
        toMap();
    }
    void each(const std::vector<Opened>& windows) {
        // The type table's "Attacker" label stands beside its grid.
        layout_check::Options o{.beside = {"Attacker"}};
        for (const auto& w : windows) {
            w.open();
            step(SETTLE);
            EXPECT_TRUE(looksRight(w.name, o)) << w.name;
            Main::closeAll();
            step(SETTLE);
        }
    }
    static std::shared_ptr<Follower> first() { return Main::player_team.at(0); }
};

TEST_F(Menus, EveryPauseMenuEntryOnTheMap) {
    std::vector<Opened> windows;
    const char* names[] = {"followers", "profile", "spells", "items", "equipment", "library",
                           "bestiary", "save", "online", "options", "end-game"};
    for (int i = 0; i < static_cast<int>(std::size(names)); ++i)
        windows.push_back({names[i], [i] { Main::instance->selectMenu(i); }});
    windows.push_back({"pause-menu", [] { Main::instance->openMenu(); }});
    each(windows);
}

// The lists that scroll, dragged slowly part of the way and then to their end: their
// frames stand still, and their rows show in their bands alone.
TEST_F(Menus, TheListsScrolledByDragging) {
    screen_setup::writeSlots("slot-");  // rows enough for the save screen to scroll
    layout_check::Options o{.beside = {"Attacker"}};
    auto later = [](auto w) { return [w] { Main::openMenuLater(w()); }; };
    std::vector<Opened> lists;
    const char* names[] = {"items", "equipment", "library", "bestiary", "save"};
    const int entries[] = {3, 4, 5, 6, 7};
    for (int i = 0; i < static_cast<int>(std::size(names)); ++i)
        lists.push_back({names[i], [e = entries[i]] { Main::instance->selectMenu(e); }});
    lists.push_back({"battle-key", later([] { return std::make_shared<ui::BattleKey>(); })});
    lists.push_back({"type-table", later([] { return std::make_shared<ui::TypeTable>(); })});
    lists.push_back({"sell", later([] { return std::make_shared<ui::SellMenu>(Main::item_list, ui::Goods::Items); })});
    for (const auto& w : lists) {
        w.open();
        step(SETTLE);
        auto* list = dynamic_cast<ui::ScrollList*>(top());
        ASSERT_NE(list, nullptr) << w.name;
        double furthest = 0;
        for (double dy : {-20.0, -400.0, 30.0}) {
            drag(*list, dy);
            furthest = std::min(furthest, list->content().y);
            const std::string name = std::string(w.name) + "-dragged-" + std::to_string(static_cast<int>(-dy));
            EXPECT_TRUE(looksRight(name, o)) << name;
        }
        EXPECT_LT(furthest, 0) << w.name << " scrolls";
        Main::closeAll();
        step(SETTLE);
    }
}

// The type table opened from the new kinds' page: its caption stands on a bar of its own
// over the window beneath, the last column's icon clear of its close button.
TEST_F(Menus, TheTypeTableOverTheNewKindsWindow) {
    auto kinds = std::make_shared<ui::ConvertedInfo>(Main::player_team);
    Main::openMenuLater(kinds);
    step(SETTLE);
    ASSERT_NE(kinds->types, nullptr);
    shell.clickAt(*kinds->types, 4, 5);
    step(SETTLE);
    auto table = std::dynamic_pointer_cast<ui::TypeTable>(Main::menus.back());  // held: it may close
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(looksRight("type-table-over-new-kinds", {.beside = {"Attacker"}}));
    EXPECT_FALSE(kinds->getCloseButton()->visible) << "one close button shows, the table's";
    shell.clickAt(table->header(), 16 + 16 * 16 + 14, 8);  // the right of the last column's icon
    step(SETTLE);
    EXPECT_FALSE(table->isClosing()) << "the last column lies clear of the close button";
    EXPECT_NE(dynamic_cast<ui::DialogBox*>(top()), nullptr) << "its release names the type";
}

TEST_F(Menus, TheTutorialsBoxOverTheTeamManager) {
    Main::SHOW_HELP = 15;  // the step that the team manager ends with its box
    Main::instance->selectMenu(0);
    step(SETTLE);
    ASSERT_NE(dynamic_cast<ui::DialogBox*>(Main::open_menu ? Main::open_menu.get() : top()), nullptr);
    step(SETTLE + 200);  // typed out
    EXPECT_TRUE(looksRight("team-manager-tutorial"));
}

TEST_F(Menus, TheWindowsOpenedFromThem) {
    auto later = [](auto w) { return [w] { Main::openMenuLater(w()); }; };
    each({
        {"follower-info", later([] { return std::make_shared<ui::FollowerInfo>(first()); })},
        {"follower-skills", later([] { return std::make_shared<ui::ShowSkills>(first()); })},
        {"rename", later([] { return std::make_shared<ui::RenameFollower>(first(), nullptr); })},
        {"kind-pages", later([] { return std::make_shared<ui::FollowerTypeInfo>(first()->type->id); })},
        {"kind-skills", later([] { return std::make_shared<ui::ShowTypeSkills>(first()->type); })},
        {"hidden-kind", later([] { return std::make_shared<ui::HiddenFollowerTypeInfo>(FollowerType::list.at(90)); })},
        {"type-table", later([] { return std::make_shared<ui::TypeTable>(); })},
        {"new-kinds", later([] { return std::make_shared<ui::ConvertedInfo>(Main::player_team); })},
        {"spell-info", later([] { return std::make_shared<ui::SpellInfo>(skill::Spell::list.at(3), [] {}, &skill::Spell::list.at(0)); })},
        {"item-info", later([] { return std::make_shared<ui::ItemInfo>(Item::list.at(3), &ui::ItemList::useItem); })},
        {"equipment-info", later([] { return std::make_shared<ui::EquipmentInfo>(Equipment::list.at(5), [](int, const std::shared_ptr<Follower>&) {}); })},
        {"change-equipment", later([] { return std::make_shared<ui::ChangeEquipment>(first(), Equipment::list.at(0), nullptr); })},
        {"book-info", later([] { return std::make_shared<ui::BookInfo>(Book::list.at(2)); })},
        {"battle-key", later([] { return std::make_shared<ui::BattleKey>(); })},
        {"battle-log", later([] { return std::make_shared<ui::BattleLogViewer>(); })},
        {"deity", later([] { return std::make_shared<ui::DeityInfo>(Main::player); })},
        {"confirm", later([] { return std::make_shared<ui::ConfirmWindow>("Are you sure you wish to leave the battle? Doing so will return you to the last checkpoint or autosave.", [] {}); })},
        {"sell", later([] { return std::make_shared<ui::SellMenu>(Main::item_list, ui::Goods::Items); })},
        {"quantity", later([] {
             auto paint = [](kit::Sprite& c, int id, double x, double y, bool) {
                 return ui::ItemList::addItem(Item::list.at(id), c, x, y, 3);
             };
             return std::make_shared<ui::ConfirmBuySell>("How many would you like?", "Buy", 3, 20, 9, paint,
                                                         [](int, int, int) {});
         })},
        {"lab-types", later([] { return std::make_shared<ui::SelectType>(0, [](int, int) {}); })},
        {"lab-skills", later([] { return std::make_shared<ui::SelectSkill>(*first()->type, 0, [](int, int) {}); })},
        {"lab-layers", later([] { return std::make_shared<ui::SelectLayer>(6, [](int, int) {}, 0); })},
        {"lab-power", later([] { return std::make_shared<ui::SelectChoice>(std::vector<std::string>{"Martial", "Arcane", "Divine"}, [](int) {}, "Set Power:"); })},
        {"lab-description", later([] { return std::make_shared<ui::EditDesc>([](const std::string&) {}, "A lab-grown fire spirit."); })},
        {"reserves", later([] { return std::make_shared<ui::SelectReserves>(Main::player_reserves, [](const std::shared_ptr<Follower>&) {}); })},
        {"login", later([] { return std::make_shared<tessary::LoginWindow>([] {}); })},
        {"upload", later([] {
             kit::ByteArray header;
             return std::make_shared<tessary::UploadGame>(tessary::SaveListingResult{{"Orla"}, {header}});
         })},
    });
}

} // namespace
} // namespace layout_test
