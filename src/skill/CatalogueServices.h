#pragma once
// The skills' answers to what the core model asks of them (SkillServices): the skill
// catalogue's records, the spell catalogue's size, the battle log's lines and the skills'
// lowering effects. Installed as skill::Skill is initialised (Skill.cpp), and again by
// FreshRun, which puts back whatever a run installed in its place.
#include "model/SkillServices.h"

namespace skill {

class CatalogueServices final : public SkillServices {
public:
    // The one instance (made on first use; it lives as long as the program).
    static CatalogueServices& instance();
    // Makes the one instance the services in use.
    static void install();

    const SkillRecord* skill(int32_t id) override;
    int spellCount() override;
    void logStatus(std::string text) override;
    void logUnderLast(std::string text) override;
    void logItemMsg(std::string_view text) override;
    double lowerSkl(double amount, double power, Follower& target) override;
    double lowerDef(double amount, double power, Follower& target) override;
};

} // namespace skill
