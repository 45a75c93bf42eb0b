// The drawing half of skill::Skill and skill::Spell: their pictures on the core sheet
// and the cost and level lines drawn over them, beside the text they are written in.
#include <stdexcept>
#include <string>

#include "model/FollowerType.h"
#include "shell/Main.h"
#include "skill/Skill.h"
#include "skill/Spell.h"
#include "ui/Text.h"

namespace skill {

std::shared_ptr<kit::Sprite> Skill::addIcon(kit::DisplayObjectContainer& container, int32_t id,
                                            const FollowerType& kind, double x, double y) {
    const Skill* s = get(id);
    if (!s) throw std::out_of_range("No skill " + std::to_string(id));
    auto icon = addPicture(container, Main::SKILL_ST + id, x, y);
    // Martial kinds (power 0) pay nothing for their skills, so no cost is shown.
    if (s->mana > 0 && kind.power != 0) addCostText(container, std::to_string(s->mana), x, y);
    return icon;
}

std::shared_ptr<kit::Sprite> Skill::addPicture(kit::DisplayObjectContainer& container, int32_t cell, double x,
                                               double y) {
    auto icon = Main::createCoreSprite(cell);
    icon->x = x;
    icon->y = y;
    icon->alpha = ICON_ALPHA;
    container.addChild(icon);
    return icon;
}

void Skill::addCostText(kit::DisplayObjectContainer& container, const std::string& text, double x, double y) {
    auto cost = std::make_shared<ui::Text>(MANA_COL, 10, 29, 2, text);
    cost->x = x;
    cost->y = y + 19;
    cost->mouseEnabled = false;
    container.addChild(cost);
}

std::shared_ptr<kit::Sprite> Spell::addIcon(kit::DisplayObjectContainer& container, int32_t id,
                                            std::optional<int32_t> level, bool showLevel, double x, double y) {
    if (id < 0 || id >= static_cast<int32_t>(list.size())) throw std::out_of_range("No spell " + std::to_string(id));
    const Spell& spell = list[id];
    auto icon = Skill::addPicture(container, Main::SKILL_ST + spell.image, x, y);
    // The conversion's cost depends on its target, so it is not told in advance.
    Skill::addCostText(container, id == 0 ? "?" : std::to_string(spell.mana), x, y);
    if (showLevel) {
        auto text = std::make_shared<ui::Text>(LEVEL_COL, 10, 0, 0,
                                               level ? "L" + std::to_string(*level) : "");
        text->x = x + 4;
        text->y = y + 4;
        text->mouseEnabled = false;
        container.addChild(text);
    }
    return icon;
}

} // namespace skill
