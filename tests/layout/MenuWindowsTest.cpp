// The windows opened from the pause menu's windows (a follower's page, a kind's pages,
// the type table, skill lists, the spells' pages, the inventory's pages, the shops' and
// the lab's windows, the online windows, the battle's own windows), each checked with the
// layout check once it has slid in (Menus.h).
#include <memory>
#include <string>
#include <vector>

#include "Menus.h"
#include "battlescreen/BattleKey.h"
#include "battlescreen/BattleLogViewer.h"
#include "battlescreen/SelectReserves.h"
#include "kit/ByteArray.h"
#include "model/Book.h"
#include "model/Deity.h"
#include "model/Equipment.h"
#include "model/Item.h"
#include "skill/Spell.h"
#include "tessary/LoginWindow.h"
#include "tessary/UploadGame.h"
#include "ui/ConfirmWindow.h"
#include "ui/followers/ChangeEquipment.h"
#include "ui/followers/ConvertedInfo.h"
#include "ui/followers/FollowerInfo.h"
#include "ui/followers/FollowerTypeInfo.h"
#include "ui/followers/HiddenFollowerTypeInfo.h"
#include "ui/followers/RenameFollower.h"
#include "ui/followers/ShowSkills.h"
#include "ui/followers/ShowTypeSkills.h"
#include "ui/followers/TypeTable.h"
#include "ui/items/BookInfo.h"
#include "ui/items/EquipmentInfo.h"
#include "ui/items/ItemInfo.h"
#include "ui/items/ItemList.h"
#include "ui/lab/EditDesc.h"
#include "ui/lab/SelectChoice.h"
#include "ui/lab/SelectLayer.h"
#include "ui/lab/SelectSkill.h"
#include "ui/lab/SelectType.h"
#include "ui/shop/ConfirmBuySell.h"
#include "ui/shop/SellMenu.h"
#include "ui/spells/DeityInfo.h"
#include "ui/spells/SpellInfo.h"

namespace layout_test {
namespace {

// Hands a table of names and openers to each(), which opens a window, lets it slide in, checks it
// and closes everything before the next. No clicks are sent, so the callbacks given to the windows
// only have to fit their constructors. A name also becomes the picture's file name, so two entries
// with the same name would write to the same picture.
TEST_F(Menus, TheWindowsOpenedFromThem) {
    // Takes a function that makes the window, not the window itself: the constructor runs only
    // when each() calls open, after the windows before it have been closed. Building them in the
    // table would run every constructor before the first check.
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
             // Draws the item with the given id at the place it is given and passes back what
             // addItem returns; the bool is ignored. It captures nothing, so it can be called
             // after this factory has returned.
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
             // The listing pairs one name with one header, and that header is an empty ByteArray,
             // so the window is laid out for a slot with no header bytes.
             kit::ByteArray header;
             return std::make_shared<tessary::UploadGame>(tessary::SaveListingResult{{"Orla"}, {header}});
         })},
    });
}

} // namespace
} // namespace layout_test
