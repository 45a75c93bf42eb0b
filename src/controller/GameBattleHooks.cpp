/*
 * Forwards the battle screen's requests to the animation, item and spell window code, so that the
 * battle screen needs only the BattleHooks interface. It keeps no state of its own; the map
 * location is read afresh at each call.
 */
#include "controller/GameBattleHooks.h"

#include <memory>
#include <utility>

#include "map/MapLocation.h"
#include "model/Deity.h"
#include "model/Item.h"
#include "shell/Main.h"
#include "skill/anim/SkillAnim.h"
#include "skill/anim/SpellAnim.h"
#include "ui/items/ItemInfo.h"
#include "ui/items/ItemList.h"
#include "ui/spells/SpellSelect.h"

GameBattleHooks& GameBattleHooks::instance() {
    static GameBattleHooks hooks;
    return hooks;
}

void GameBattleHooks::animateSkill(const skill::Skill& skill, FollowerRenderer& user, FollowerRenderer* target) {
    skill::SkillAnim::show(skill, user, target);
}

void GameBattleHooks::animateSpell(const skill::Spell& spell, Deity& caster, FollowerRenderer* target) {
    skill::SpellAnim::show(spell, caster, target);
}

bool GameBattleHooks::useItemOn(int32_t entry, FollowerRenderer* target) {
    return ui::ItemList::useItemBattle(entry, target);
}

void GameBattleHooks::openItem(int32_t item, bool inBattle) {
    // Using the item from its window takes a different function in battle than outside it. Both
    // branches are wrapped in UseFunc to give the conditional a single type. item must be a valid
    // index into Item::list.
    ui::ItemInfo::UseFunc use =
        inBattle ? ui::ItemInfo::UseFunc(&ui::ItemList::useItemBattle2) : ui::ItemInfo::UseFunc(&ui::ItemList::useItem);
    Main::openMenuLater(std::make_shared<ui::ItemInfo>(Item::list[item], std::move(use)));
}

void GameBattleHooks::openSpell(const std::shared_ptr<Deity>& deity, const skill::Spell& spell) {
    ui::SpellSelect::_selectSpell(deity, spell, deity->spellsAvailable(), nullptr);
}

int GameBattleHooks::mapLocation() const { return map::MapLocation::cur_location; }
