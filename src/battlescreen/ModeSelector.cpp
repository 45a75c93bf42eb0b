#include "battlescreen/ModeButton.h"
#include "battlescreen/ModeSelector.h"
#include "kit/Event.h"
#include "kit/MouseEvent.h"
#include "kit/Stage.h"
#include "model/Deity.h"
#include "shell/Main.h"

namespace {
constexpr double MODES_ICON_ALPHA = 0.75;
}

namespace _ModeButton {

ModeSelector::ModeSelector(ModeButton* owner, int modeId) : mode(owner), id(modeId) {
    bg = Main::createCoreSprite(Main::SKILL_BG + 15);
    bg_sel = Main::createCoreSprite(Main::SKILL_BG + 4);
    bg_sel->visible = false;
    fg = Main::createCoreSprite(FIRST_ICON + id);
    fg->alpha = MODES_ICON_ALPHA;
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
    if (auto* s = Main::gameStage()) s->addEventListener(kit::MouseEvent::MOUSE_MOVE, this, &ModeSelector::mouse_move);
}

void ModeSelector::end() {
    if (auto* s = Main::gameStage()) s->removeEventListener(kit::MouseEvent::MOUSE_MOVE, this, &ModeSelector::mouse_move);
}

void ModeSelector::destroy(kit::Event&) { end(); }

void ModeSelector::click(kit::MouseEvent& e) {
    if (!mode->open && (!Main::menus.empty() || !e.buttonDown)) return;
    if (e.buttonDown) Main::playSFX("click");
    // A release never reaches the stage's close; a press goes on, so that a tutorial hint
    // waiting for a tap sees the click on the button it points at.
    if (!e.buttonDown) e.stopPropagation();
    // The release of a plain click on the button keeps the pop-up open for the next click.
    if (mode->open && !e.buttonDown && !mode->pinned && id == mode->deity->mode) {
        mode->pinned = true;
        over();
        return;
    }
    mode->select(id);
    if (mode->open)
        over();
    else
        out();
}

} // namespace _ModeButton
