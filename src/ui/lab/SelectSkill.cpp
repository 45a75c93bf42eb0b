/*
 * Lists the skills as rows that FollowerTypeInfo draws straight into the inner sprite, then makes
 * each returned icon a row that reports the slot and the skill's id.
 */
#include "ui/lab/SelectSkill.h"

#include "model/FollowerType.h"
#include "skill/Skill.h"
#include "ui/followers/FollowerTypeInfo.h"

namespace ui {

namespace {
// With one skill left out, 34 * n - 26 is 34 * (n - 1) + 8: the rows shown, plus 4 above and 4
// below.
int skillListHeight() { return static_cast<int>(skill::Skill::list.size()) * SelectSkill::ROW - SelectSkill::SHORTER; }
}  // namespace

SelectSkill::SelectSkill(const FollowerType& kind, int slot, OnSelect onSelect)
    : LabList(WIDTH, skillListHeight(), "Select Skill:", OnChoice::Close) {
    int r = 0;
    for (const auto& s : skill::Skill::list) {
        if (s.name == LEFT_OUT) continue;
        // r counts shown rows, so a skipped skill leaves no gap: y is 4, 38, 72.
        auto icon = FollowerTypeInfo::addSpell(kind, s, *inner, ROW_X, ROW_Y + ROW * static_cast<double>(r++),
                                               {.highlight = true});
        const int id = s.id;
        addRow(icon, [onSelect, slot, id] { onSelect(slot, id); });
    }
}

}  // namespace ui
