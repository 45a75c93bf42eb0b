/*
 * Offers the battle modes as a stack of entries and passes the chosen one to the battle. select
 * alternates between two states: opening shows the entries and pauses, closing sets the mode,
 * rearranges the stack and lifts the pause. ModeSelector decides which clicks reach select, and
 * the stage listener turns a release elsewhere into choosing the current mode again.
 */
#include "battlescreen/ModeButton.h"

#include <algorithm>

#include "battle/Battle.h"
#include "kit/Event.h"
#include "kit/MouseEvent.h"
#include "kit/Stage.h"
#include "model/Deity.h"
#include "shell/Main.h"
#include "ui/Window.h"

namespace {
constexpr double BUTTON_X = 4, MODE_BUTTON_Y = 188;
constexpr double MODE_ROW = 32;
}

// deity is declared before battle in the class, so b->player is read before b is moved from;
// swapping the two members would read an empty pointer.
ModeButton::ModeButton(std::shared_ptr<Battle> b) : deity(b->player), battle(std::move(b)) {
    x = BUTTON_X;
    y = MODE_BUTTON_Y;
    const auto& levels = battle->enemy->spell_lvls;
    const bool mayRun = levels.empty() || levels[0] == 0 || battle->isMultiplayer();
    for (int id : {Deity::ATTACK, Deity::DEFEND, Deity::RUN}) {
        if (id == Deity::RUN && !mayRun) continue;
        modes.push_back(std::make_shared<_ModeButton::ModeSelector>(this, id));
        addChild(modes.back());
    }
    // Marked open so that select takes its closing branch, which lays out the icons and shows the
    // current mode without pausing.
    open = true;
    select(deity->mode);
}

void ModeButton::select(int mode) {
    if (open) {
        open = false;
        pinned = false;
        battle->setMode(*deity, mode);
        if (auto* s = Main::gameStage()) s->removeEventListener(kit::MouseEvent::MOUSE_UP, this, &ModeButton::close);
        // The chosen entry sits at 0 and the rest stack upwards in list order: with defend chosen,
        // attack goes to -32 and run to -64.
        double at = -MODE_ROW;
        for (auto& entry : modes) {
            entry->end();
            if (entry->id == mode) {
                entry->y = 0;
                entry->visible = true;
            } else {
                entry->visible = false;
                entry->y = at;
                at -= MODE_ROW;
            }
        }
        // The pause token is a null entry in the menu list; during construction there may be none,
        // hence the check before erasing.
        auto token = std::find(Main::menus.begin(), Main::menus.end(), nullptr);
        if (token != Main::menus.end()) Main::menus.erase(token);
        Main::activateMenu();
        return;
    }
    open = true;
    for (auto& entry : modes) {
        entry->begin();
        entry->visible = true;
    }
    if (auto* s = Main::gameStage()) s->addEventListener(kit::MouseEvent::MOUSE_UP, this, &ModeButton::close);
    Main::pause(nullptr);
}

void ModeButton::close(kit::MouseEvent&) { select(deity->mode); }
