/*
 * Fills a list window with one row per listed skill except LEFT_OUT; choosing a row passes the
 * given slot and that skill's id to onSelect.
 */
#include "ui/SelectSkill.h"

#include "FollowerType.h"
#include "placeholders/PlaceholderFollowerTypeInfo.h"
#include "skill/Skill.h"

namespace ui {

namespace {
int contentHeight() { return static_cast<int>(skill::Skill::list.size()) * SelectSkill::ROW - SelectSkill::SHORTER; }
}  // namespace

SelectSkill::SelectSkill(const FollowerType& kind, int slot, OnSelect onSelect)
    : LabList(WIDTH, contentHeight(), "Select Skill:", OnChoice::Close) {
    int r = 0;
    for (const auto& s : skill::Skill::list) {
        if (s.name == LEFT_OUT) continue;
        // r advances only when a row is added, so a skipped skill leaves no gap.
        auto icon = PlaceholderFollowerTypeInfo::addSpell(kind, s.id, *inner, ROW_X, ROW_Y + ROW * static_cast<double>(r++),
                                                          true);
        const int id = s.id;
        addRow(icon, [onSelect, slot, id] { onSelect(slot, id); });
    }
}

}  // namespace ui
