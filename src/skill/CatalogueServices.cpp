/*
 * Passes the core model's requests on to the skill classes: lookups go to the Skill and Spell
 * catalogues, log lines to BattleLog and the lowering effects to SkillFunc. It keeps no state of
 * its own.
 */
#include "skill/CatalogueServices.h"

#include "skill/BattleLog.h"
#include "skill/Skill.h"
#include "skill/SkillFunc.h"
#include "skill/Spell.h"

namespace skill {

CatalogueServices& CatalogueServices::instance() {
    // Made on the first call rather than as a global, so that install can run during another
    // file's static initialisation, whatever the order of the files.
    static CatalogueServices services;
    return services;
}

void CatalogueServices::install() { SkillServices::install(&instance()); }

const SkillRecord* CatalogueServices::skill(int32_t id) { return Skill::get(id); }

int CatalogueServices::spellCount() { return static_cast<int>(Spell::list.size()); }

void CatalogueServices::logStatus(std::string text) { BattleLog::addString(std::move(text)); }

void CatalogueServices::logUnderLast(std::string text) { BattleLog::addItem(std::move(text)); }

void CatalogueServices::logItemMsg(std::string_view text) { BattleLog::addItemMsg(text); }

double CatalogueServices::lowerSkl(double amount, double power, Follower& target) {
    return SkillFunc::lower_skl(amount, power, target);
}

double CatalogueServices::lowerDef(double amount, double power, Follower& target) {
    return SkillFunc::lower_def(amount, power, target);
}

} // namespace skill
