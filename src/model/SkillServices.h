#pragma once
// What the core model asks of the skills above it (skill/): a skill's record by its id,
// the number of spells, the battle log's lines and the two lowering effects an item
// borrows. skill/Skill.cpp installs the skills' own (skill::CatalogueServices) as its
// class is initialised, so wherever the skills are linked the model finds them, headless
// too; FreshRun installs them again. Until then no skill or spell is known, the log takes
// nothing and nothing is lowered.
#include <cstdint>
#include <string>
#include <string_view>

#include "model/Installed.h"

class Follower;
class SkillRecord;

class SkillServices {
public:
    virtual ~SkillServices() = default;

    // The one in use: the installed services, or the silent ones.
    static SkillServices& get() { return Installed<SkillServices>::get(); }
    // Makes services the ones in use (not owned; it must outlive its use), or puts the
    // silent ones back when null.
    static void install(SkillServices* services) { Installed<SkillServices>::install(services); }

    // The record of a skill id, or nullptr outside the catalogue.
    virtual const SkillRecord* skill(int32_t /*id*/) { return nullptr; }
    virtual int spellCount() { return 0; }

    // The battle log, while one is open. A status line of its own:
    virtual void logStatus(std::string /*text*/) {}
    // A line under the last entry (none when the log has no entry yet):
    virtual void logUnderLast(std::string /*text*/) {}
    // An entry of the player using an item, the player's name before the text:
    virtual void logItemMsg(std::string_view /*text*/) {}

    // Lowers the target's skill or defence as the skills' effects do (the amount spread
    // by a draw, against the power); returns how much it fell, and logs it.
    virtual double lowerSkl(double /*amount*/, double /*power*/, Follower& /*target*/) { return 0; }
    virtual double lowerDef(double /*amount*/, double /*power*/, Follower& /*target*/) { return 0; }
};
