// Every window the pause menu opens on the world map, its lists scrolled by dragging, the
// type table over the new kinds' page and the tutorial's box over the team manager, each
// checked with the layout check once it has slid in (Menus.h).
#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "Menus.h"
#include "battlescreen/BattleKey.h"
#include "ui/DialogBox.h"
#include "ui/ScrollList.h"
#include "ui/Text.h"
#include "ui/followers/ConvertedInfo.h"
#include "ui/followers/TypeTable.h"
#include "ui/items/ItemList.h"
#include "ui/shop/SellMenu.h"

namespace layout_test {
namespace {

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

// A tall list's "Drag To Scroll" stands beside its frame, reading downwards from below
// its close button and ending where the frame ends, not past it onto what lies below.
TEST_F(Menus, TheDragHintBesideATallListEndsWithItsFrame) {
    auto later = [](auto w) { return [w] { Main::openMenuLater(w()); }; };
    const std::vector<Opened> lists{{"items", [] { Main::instance->selectMenu(3); }},
                                    {"bestiary", [] { Main::instance->selectMenu(6); }},
                                    {"battle-key", later([] { return std::make_shared<ui::BattleKey>(); })}};
    auto& inner = *Main::instance->inner;
    for (const auto& w : lists) {
        SCOPED_TRACE(w.name);
        w.open();
        step(SETTLE);
        auto* list = dynamic_cast<ui::ScrollList*>(top());
        ASSERT_NE(list, nullptr);
        ASSERT_TRUE(list->hint().visible) << "the list is taller than its band";
        const auto hint = list->hint().getBounds(&inner);
        const auto f = list->frameRect();
        const double frameBottom = inner.globalToLocal(list->localToGlobal({0, f.bottom()})).y;
        EXPECT_LE(hint.bottom(), frameBottom + 0.5) << "the hint runs past the frame's bottom";
        EXPECT_LE(hint.right(), Main::WIDTH + 0.5) << "inside the screen";
        if (auto* close = list->getCloseButton())
            EXPECT_GE(hint.y, close->getBounds(&inner).bottom() - 0.5) << "the hint starts under the close button";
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

} // namespace
} // namespace layout_test
