/*
 * Builds the column of entries and switches it between folded and unfolded through select, which
 * does one or the other depending on open. While unfolded, a stage listener catches releases
 * outside the entries and folds the column through close.
 */
#include "battlescreen/MenuButton.h"

#include "kit/Event.h"
#include "kit/MouseEvent.h"
#include "kit/Stage.h"
#include "shell/Main.h"

namespace {

// What each entry runs: the pause menu, or a pause-menu choice.
enum Id { FULL_MENU, FOLLOWERS, ITEMS, PROFILE, SPELLS, N_ENTRIES };
// Indexed by Id; the -1 of FULL_MENU is not passed to selectMenu, because select sends that entry
// to openMenu.
constexpr int MENU_CHOICE[N_ENTRIES] = {-1, 0, 3, 1, 2};

} // namespace

MenuButton::MenuButton() {
    const bool inBattle = Main::isBattle();
    int y = 0;
    for (int id = FULL_MENU; id < N_ENTRIES; ++id) {
        // Skipped before y advances, so the later entries move up and leave no gap.
        if (id == FOLLOWERS && inBattle) continue;
        addChild(std::make_shared<_MenuButton::MenuSelector>(this, id, y));
        y += _MenuButton::MenuSelector::ROW;
    }
}

void MenuButton::select(int id) {
    if (open) {
        if (id == FULL_MENU && Main::instance)
            Main::instance->openMenu();
        else if (id > FULL_MENU && id < N_ENTRIES && Main::instance)
            Main::instance->selectMenu(MENU_CHOICE[id]);
        open = false;
        if (auto* s = Main::gameStage()) s->removeEventListener(kit::MouseEvent::MOUSE_UP, this, &MenuButton::close);
        // Entries get their child index, not their id: the two differ in battle, but index 0 is
        // FULL_MENU in both cases.
        for (int i = 0; i < numChildren(); ++i) static_cast<_MenuButton::MenuSelector*>(getChildAt(i))->end(i);
        return;
    }
    open = true;
    if (auto* s = Main::gameStage()) s->addEventListener(kit::MouseEvent::MOUSE_UP, this, &MenuButton::close);
    for (int i = 0; i < numChildren(); ++i) static_cast<_MenuButton::MenuSelector*>(getChildAt(i))->begin(i);
}

// The id -1 matches no entry, so the column folds without running anything.
void MenuButton::close(kit::MouseEvent&) { select(-1); }
