/*
 * Draws one labelled entry, tracks whether the pointer is over it and passes presses and releases
 * to the owning button's select. The owner calls begin on unfolding and end on folding, and
 * between the two the entry listens to mouse moves on the stage. The first entry stays visible as
 * the button's icon and hides just its label, while the others hide completely.
 */
#include "battlescreen/MenuSelector.h"

#include "battlescreen/MenuButton.h"
#include "kit/Event.h"
#include "kit/MouseEvent.h"
#include "kit/Stage.h"
#include "shell/Main.h"
#include "ui/Text.h"

namespace {
constexpr int PAUSE_MENU_ENTRY = 0;
constexpr double SELECTOR_LABEL_X = 32, SELECTOR_LABEL_Y = 11;
constexpr int ICON_W = 32;
}

namespace _MenuButton {

// The order has to match the ids that MenuButton passes in, since the constructor looks entries up
// by id; at throws for an id outside the list.
std::vector<MenuSelector::Entry> MenuSelector::entries() {
    return {{"View Full Menu", 43},
            {"Manage Followers", Main::SKILL_ST + 103},
            {"View Items", 44},
            {"View Profile", Main::SKILL_ST + 51},
            {"Manage Spells", Main::SKILL_ST + 106}};
}

MenuSelector::MenuSelector(MenuButton* owner, int entryId, int at) : mode(owner), id(entryId) {
    const Entry entry = entries().at(id);
    y = at;
    text = std::make_shared<ui::Text>(0xFFFFFF, 10, 0, 0);
    text->x = SELECTOR_LABEL_X;
    text->y = SELECTOR_LABEL_Y;
    ui::Text::_setColor(*this, TINT);
    // The strips are drawn in the label's own graphics, which its scale enlarges, so each measure
    // is divided by that scale to come out in the entry's units.
    const double s = text->scaleX;
    // Allows 10 units a character plus the icon: "View Items" has 10 characters and gets 132.
    const double W = 10.0 * entry.name.size() + ICON_W;
    auto& g = text->graphics();
    g.beginFill(0x333300, 0.75);
    g.drawRect(-SELECTOR_LABEL_X / s, -8 / s, W / s, 26 / s);
    g.endFill();
    // A nearly invisible strip as tall as ROW, so the strips of neighbouring entries meet without
    // a gap.
    g.beginFill(0x000000, 0.01);
    g.drawRect(-SELECTOR_LABEL_X / s, -12 / s, W / s, 34 / s);
    g.endFill();
    text->setText(entry.name, true);
    if (id == PAUSE_MENU_ENTRY)
        text->visible = false;
    else
        visible = false;
    addChild(text);
    addChild(Main::createCoreSprite(entry.icon));
    addEventListener(kit::MouseEvent::MOUSE_UP, this, &MenuSelector::click);
    addEventListener(kit::MouseEvent::MOUSE_DOWN, this, &MenuSelector::click);
    addEventListener(kit::Event::REMOVED_FROM_STAGE, this, &MenuSelector::destroy);
}

void MenuSelector::mouse_move(kit::MouseEvent& e) {
    auto p = globalToLocal({e.stageX, e.stageY});
    const bool inside = p.x >= 0 && p.x <= 10.0 * text->length() + ICON_W && p.y >= 0 && p.y <= ICON_W;
    if (inside) {
        if (!isOver) {
            if (mode->open) ui::Text::_setColor(*this, 0xFFFFFF);
            isOver = true;
        }
    } else if (isOver) {
        ui::Text::_setColor(*this, TINT);
        isOver = false;
    }
}

// Index 0 is the icon that was pressed, so it starts out highlighted with the pointer taken to be
// over it; the others start tinted.
void MenuSelector::begin(int index) {
    if (index != 0) {
        visible = true;
        ui::Text::_setColor(*this, TINT);
        isOver = false;
    } else {
        text->visible = true;
        ui::Text::_setColor(*this, 0xFFFFFF);
        isOver = true;
    }
    if (auto* s = Main::gameStage()) s->addEventListener(kit::MouseEvent::MOUSE_MOVE, this, &MenuSelector::mouse_move);
}

void MenuSelector::end(int index) {
    if (index != 0)
        visible = false;
    else
        text->visible = false;
    ui::Text::_setColor(*this, TINT);
    if (auto* s = Main::gameStage()) s->removeEventListener(kit::MouseEvent::MOUSE_MOVE, this, &MenuSelector::mouse_move);
}

// An entry removed while the column is open gets no end call, so its listener on the stage is
// dropped here.
void MenuSelector::destroy(kit::Event&) {
    if (auto* s = Main::gameStage()) s->removeEventListener(kit::MouseEvent::MOUSE_MOVE, this, &MenuSelector::mouse_move);
}

void MenuSelector::click(kit::MouseEvent& e) {
    if (!Main::menus.empty()) return;
    // A folded column reacts to a press alone; once it is open, both a press and a release choose
    // an entry.
    if (!mode->open && !e.buttonDown) return;
    if (e.buttonDown) Main::playSFX("click");
    mode->select(id);
    // Keeps the release from going on to the stage, where MenuButton::close listens while the
    // column is open.
    e.stopPropagation();
}

} // namespace _MenuButton
