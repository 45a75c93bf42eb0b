#include "model/SkillServices.h"

namespace {

// Constant-initialised: the skills install theirs as their classes are initialised, in
// whatever order the files' initialisers run. (Named apart from GameServices' own, which
// may share a unity batch with this file.)
SkillServices* installedSkills = nullptr;

SkillServices& silentSkills() {
    static SkillServices none;
    return none;
}

} // namespace

SkillServices& SkillServices::get() { return installedSkills ? *installedSkills : silentSkills(); }

void SkillServices::install(SkillServices* services) { installedSkills = services; }
