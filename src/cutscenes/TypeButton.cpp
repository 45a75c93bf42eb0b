/*
 * Builds one type button from a background, a translucent face and an icon, and turns a press into
 * a DragType token tied to the panel's battle.
 */
#include "cutscenes/TypeButton.h"

#include "cutscenes/DragType.h"
#include "cutscenes/MagicBattle.h"
#include "cutscenes/SpellTypes.h"
#include "kit/MouseEvent.h"
#include "shell/Main.h"

namespace cutscenes::_MagicBattle {

namespace {
constexpr double TYPE_BUTTON_PIXEL = 0.5;
}  // namespace

TypeButton::TypeButton(SpellTypes* panel, int t) : buttons(panel), type(t) {
    Main::drawCore(graphics(), {TYPE_BUTTON_PIXEL, TYPE_BUTTON_PIXEL, static_cast<double>(Main::getBGForType(type))});
    auto face = Main::createCoreSprite(Main::SKILL_ST + FACE);
    face->alpha = FACE_ALPHA;
    addChild(face);
    // The tile follows the type number: type 3 shows core tile 18. The icon ignores the mouse so
    // that it does not take presses meant for the button.
    auto icon = Main::createCoreSprite(ICON_ST + type);
    icon->y = ICON_Y;
    icon->mouseEnabled = false;
    addChild(icon);
    addEventListener(kit::MouseEvent::MOUSE_DOWN, this, &TypeButton::click);
}

void TypeButton::click(kit::MouseEvent& e) {
    // A press does nothing while a window is open or when the panel has no battle to receive the
    // token.
    if (!Main::menus.empty() || !Main::instance || !buttons || !buttons->battle) return;
    auto drag = std::make_shared<DragType>(buttons->battle->sharedAs<MagicBattle>(), type);
    Main::instance->addChild(drag);
    drag->init(e);
    Main::playSFX("click");
}

}  // namespace cutscenes::_MagicBattle
