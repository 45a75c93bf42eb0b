// Moving between the main views: the pause menu and what its entries open, the title
// screen, the credits and the game-over screen, and the messages the player is shown.
#include <array>

#include "battle/Battle.h"
#include "battlescreen/BattleKey.h"
#include "battlescreen/BattleLogViewer.h"
#include "controller/Credits.h"
#include "controller/GameOver.h"
#include "help/BounceHelp.h"
#include "map/MapRenderer.h"
#include "model/Deity.h"
#include "shell/Main.h"
#include "shell/MainMenu.h"
#include "shell/Quittable.h"
#include "tessary/SaveGame.h"
#include "tessary/Tessary.h"
#include "ui/ChoiceDialog.h"
#include "ui/ConfirmWindow.h"
#include "ui/DialogBox.h"
#include "ui/Window.h"
#include "ui/followers/FollowerManager.h"
#include "ui/followers/FollowerTypeList.h"
#include "ui/items/BookList.h"
#include "ui/items/EquipmentList.h"
#include "ui/items/ItemList.h"
#include "ui/options/OptionsMenu.h"
#include "ui/spells/DeityInfo.h"
#include "ui/spells/SpellSelect.h"
#include "world/Area.h"
#include "world/AreaRenderer.h"

std::shared_ptr<help::BounceHelp> Main::bounce_help;

namespace {

// Where the pause menu is opened; its entries differ a little between the three.
enum class MenuPlace { Map, Area, Battle };

// A core-sheet icon: a skill icon (counted from SKILL_ST, known only once the sheet
// is laid out) or a fixed index.
struct MenuIcon {
    bool skill;
    int index;
    int sheetIndex() const { return skill ? Main::SKILL_ST + index : index; }
};

// One entry of the pause menu, in the three places; its position is the index that
// Main::selectMenu is given (the menu button's shortcuts use the same numbers).
struct MenuEntry {
    std::array<const char*, 3> label;  // on the world map, in an area, in a battle
    MenuIcon icon;
    MenuIcon areaIcon;
    bool saving;  // saving is refused in areas and battles
    void (*action)(Main& game, bool battle);
};

const std::array<MenuEntry, 11> pauseMenu{{
    {{"Followers", "Followers", "Followers"}, {true, 103}, {true, 103}, false,
     [](Main&, bool) {
         Main::openMenuLater(std::make_shared<ui::FollowerManager>(Main::player_team, Main::player_reserves,
                                                                   Main::player_list,
                                                                   ui::FollowerManagerOptions{.accessList = Main::isMap()}));
     }},
    {{"Profile", "Profile", "Profile"}, {true, 51}, {true, 51}, false,
     [](Main&, bool) { Main::openMenuLater(std::make_shared<ui::DeityInfo>(Main::player)); }},
    {{"Spells", "Spells", "Spells"}, {true, 106}, {true, 106}, false,
     [](Main&, bool) { Main::openMenuLater(std::make_shared<ui::SpellSelect>(Main::player)); }},
    {{"Items", "Items", "Items"}, {false, 44}, {false, 44}, false,
     [](Main&, bool) { Main::openMenuLater(std::make_shared<ui::ItemList>(Main::item_list)); }},
    {{"Equipment", "Equipment", "BattleKey"}, {false, 40}, {false, 40}, false,
     [](Main&, bool battle) {
         if (battle)
             Main::openMenuLater(std::make_shared<ui::BattleKey>());
         else
             Main::openMenuLater(std::make_shared<ui::EquipmentList>(Main::equipment_list));
     }},
    {{"Library", "Library", "BattleLog"}, {false, 47}, {false, 47}, false,
     [](Main&, bool battle) {
         if (battle)
             Main::openMenuLater(std::make_shared<ui::BattleLogViewer>());
         else
             Main::openMenuLater(std::make_shared<ui::BookList>(Main::book_list));
     }},
    {{"Bestiary", "Bestiary", "Bestiary"}, {true, 67}, {true, 67}, false,
     [](Main&, bool) { Main::openMenuLater(std::make_shared<ui::FollowerTypeList>()); }},
    {{"Save", "Save", "Save"}, {false, 48}, {false, 48}, true,
     [](Main&, bool) { Main::openMenuLater(std::make_shared<ui::SaveGame>(SaveSlots::ofFolder())); }},
    {{"Tessary/Net", "Tessary/Net", "Tessary/Net"}, {false, 50}, {false, 50}, true,
     [](Main&, bool) { tessary::Tessary::openMenu(); }},
    {{"Options", "Options", "Options"}, {false, 46}, {false, 46}, false,
     [](Main&, bool) { Main::openMenuLater(std::make_shared<ui::OptionsMenu>(true)); }},
    {{"End Game", "Leave Area", "Leave"}, {false, 42}, {false, 49}, false,
     [](Main& game, bool battle) { game.leaveMenu(battle); }},
}};

void queueMenu(MenuPlace place) {
    std::vector<std::string> texts;
    std::vector<int> icons;
    std::vector<bool> selectable;
    for (const MenuEntry& entry : pauseMenu) {
        texts.emplace_back(entry.label[static_cast<size_t>(place)]);
        icons.push_back((place == MenuPlace::Area ? entry.areaIcon : entry.icon).sheetIndex());
        selectable.push_back(place == MenuPlace::Map || !entry.saving);
    }
    // On the world map every entry may be chosen, and no list of flags is given.
    if (place == MenuPlace::Map) selectable.clear();
    Main::openMenuLater(std::make_shared<ui::ChoiceDialog>(
        std::move(texts), std::move(icons),
        [controller = Main::current()](int i) {
            if (auto game = controller.lock()) game->selectMenu(i);
        },
        ui::ChoiceOptions{.selectable = std::move(selectable)}));
}

} // namespace

void Main::openMenu() {
    if (!menus.empty()) return;
    if (bounce_help) {
        bounce_help->hide();
        bounce_help.reset();
    }
    if (isMap()) {
        // A press that is dragging the map is not a request for the menu.
        const auto& map = getMap();
        if (map.isMoving()) return;
        queueMenu(MenuPlace::Map);
    } else if (isArea()) {
        queueMenu(MenuPlace::Area);
    } else if (isBattle()) {
        if (Battle* battle = currentBattle(); battle && !battle->isMultiplayer()) queueMenu(MenuPlace::Battle);
    } else if (auto* view = dynamic_cast<Quittable*>(getView())) {
        view->onEscape();
    }
}

void Main::selectMenu(int index) {
    if (index < 0 || index >= static_cast<int>(pauseMenu.size())) return;
    pauseMenu[static_cast<size_t>(index)].action(*this, isBattle());
}

// The last entry: quitting the game from the world map, leaving a battle or an area.
void Main::leaveMenu(bool battle) {
    if (isMap()) {
        // Right after a save (or a load) nothing would be lost, and the question says so.
        openMenuLater(std::make_shared<ui::ConfirmWindow>(
            unchangedSinceSaved() ? SAVED_QUIT_QUESTION : UNSAVED_QUIT_QUESTION,
            [controller = weakThis()] {
                if (auto game = controller.lock()) game->returnToTitle();
            }));
    } else if (battle) {
        openMenuLater(std::make_shared<ui::ConfirmWindow>(
            "Are you sure you wish to leave the battle? Doing so will return you to the last checkpoint or autosave.",
            [] { GameOver::returnToLastCheckpoint(); }));
    } else if (isArea()) {
        leaveAreaMenu();
    }
}

void Main::viewLog() {
    if (menus.empty()) openMenuLater(std::make_shared<ui::BattleLogViewer>());
}

void Main::view_log(kit::MouseEvent&) { viewLog(); }

// "Leave Area": an area that may be left is left at once; a quest that must be finished
// first offers a rope, or says how to get out.
void Main::leaveAreaMenu() {
    auto area = getArea().area;
    if (area->canLeave()) {
        playSFX("travel");
        area->leave();
        return;
    }
    int ropes = static_cast<int>(item_list.size()) > ROPE_ITEM ? item_list[ROPE_ITEM] : 0;
    if (ropes > 0) {
        openMenuLater(std::make_shared<ui::ConfirmWindow>(
            "You cannot leave this quest until you complete it or use a \"Rope\" item.\nYou have " +
                std::to_string(ropes) + " ropes, would you like to use one now?",
            [] { useRope(); }));
    } else {
        openMenuLater(std::make_shared<ui::DialogBox>(
            "You cannot leave this quest\nuntil you complete it or use\na \"Rope\" item.", nullptr,
            ui::DialogBoxOptions{.lines = 3}));
    }
}

void Main::returnToTitle() {
    startMosaic();
    player.reset();
    setView(std::make_shared<MainMenu>(), false);
}

void Main::showCredits(std::function<void()> onEnd) {
    if (!instance) return;
    startMosaic();
    instance->setView(std::make_shared<Credits>(std::move(onEnd)), false);
}

void Main::showGameOver() {
    if (!instance) return;
    startMosaic();
    instance->setView(std::make_shared<GameOver>(), false);
}

