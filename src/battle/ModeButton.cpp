/*
 * Shows the player's battle mode as one icon that a press unfolds into a column of the modes on
 * offer. The press reaches ModeSelector::click, which calls ModeButton::select to open the column
 * and pause. A release over an entry calls select again to set that mode, and a release elsewhere
 * goes through close, which keeps the old one. So select is a toggle, and open decides which half
 * of it runs.
 */
#include "ModeButton.h"

#include <algorithm>

#include "Battle.h"
#include "Deity.h"
#include "Main.h"
#include "kit/Event.h"
#include "kit/MouseEvent.h"
#include "kit/Stage.h"
#include "ui/Window.h"

namespace {
constexpr double BUTTON_X = 4, BUTTON_Y = 188;
constexpr double ICON_ALPHA = 0.75;
constexpr double ROW = 32;

kit::Stage* gameStage() { return Main::instance ? Main::instance->stage() : nullptr; }
}

// Members initialise in the order the class declares them, so deity must be declared before
// battle, or b would be empty when its player is read.
ModeButton::ModeButton(std::shared_ptr<Battle> b) : deity(b->player), battle(std::move(b)) {
    x = BUTTON_X;
    y = BUTTON_Y;
    const auto& levels = battle->enemy->spell_lvls;
    // Retreat is offered when the enemy has no spell levels or its first is 0, and in multiplayer
    // whatever those levels are.
    const bool mayRun = levels.empty() || levels[0] == 0 || battle->isMultiplayer();
    for (int id : {Deity::ATTACK, Deity::DEFEND, Deity::RUN}) {
        if (id == Deity::RUN && !mayRun) continue;
        modes.push_back(std::make_shared<_ModeButton::ModeSelector>(this, id));
        addChild(modes.back());
    }
    // Starting as open sends select down its closing half, which puts the current mode's entry at
    // 0 and hides the others.
    open = true;
    select(deity->mode);
}

void ModeButton::select(int mode) {
    if (open) {
        open = false;
        battle->setMode(*deity, mode);
        if (auto* s = gameStage()) s->removeEventListener(kit::MouseEvent::MOUSE_UP, this, &ModeButton::close);
        // The chosen entry sits at 0 and the rest stack upwards in list order: with DEFEND chosen,
        // ATTACK goes to -32 and RUN to -64.
        double at = -ROW;
        for (auto& entry : modes) {
            entry->end();
            if (entry->id == mode) {
                entry->y = 0;
                entry->visible = true;
            } else {
                entry->visible = false;
                entry->y = at;
                at -= ROW;
            }
        }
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
    if (auto* s = gameStage()) s->addEventListener(kit::MouseEvent::MOUSE_UP, this, &ModeButton::close);
    Main::pause(nullptr);
}

void ModeButton::close(kit::MouseEvent&) { select(deity->mode); }

namespace _ModeButton {

ModeSelector::ModeSelector(ModeButton* owner, int modeId) : mode(owner), id(modeId) {
    bg = Main::createCoreSprite(Main::SKILL_BG + 15);
    bg_sel = Main::createCoreSprite(Main::SKILL_BG + 4);
    bg_sel->visible = false;
    fg = Main::createCoreSprite(FIRST_ICON + id);
    fg->alpha = ICON_ALPHA;
    addChild(bg);
    addChild(bg_sel);
    addChild(fg);
    fg->addEventListener(kit::MouseEvent::MOUSE_UP, this, &ModeSelector::click);
    fg->addEventListener(kit::MouseEvent::MOUSE_DOWN, this, &ModeSelector::click);
    addEventListener(kit::Event::REMOVED_FROM_STAGE, this, &ModeSelector::destroy);
}

void ModeSelector::over() {
    if (mode->open) {
        bg->visible = false;
        bg_sel->visible = true;
    }
    isOver = true;
}

void ModeSelector::out() {
    bg->visible = true;
    bg_sel->visible = false;
    isOver = false;
}

void ModeSelector::mouse_move(kit::MouseEvent& e) {
    if (Main::containsPoint(*this, e.stageX, e.stageY)) {
        if (!isOver) over();
    } else if (isOver) {
        out();
    }
}

void ModeSelector::begin() {
    if (auto* s = gameStage()) s->addEventListener(kit::MouseEvent::MOUSE_MOVE, this, &ModeSelector::mouse_move);
}

void ModeSelector::end() {
    if (auto* s = gameStage()) s->removeEventListener(kit::MouseEvent::MOUSE_MOVE, this, &ModeSelector::mouse_move);
}

void ModeSelector::destroy(kit::Event&) { end(); }

void ModeSelector::click(kit::MouseEvent& e) {
    // While the column is closed, a press counts only if no menu is up, and a release never does;
    // while it is open, both go through.
    if (!mode->open && (!Main::menus.empty() || !e.buttonDown)) return;
    if (e.buttonDown) Main::playSFX("click");
    mode->select(id);
    // select toggles, so if close also got this release it would open the column again.
    e.stopPropagation();
    if (mode->open)
        over();
    else
        out();
}

} // namespace _ModeButton
