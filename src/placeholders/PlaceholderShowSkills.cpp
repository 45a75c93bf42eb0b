/*
 * Puts the new skill above the follower's own skills, using one row builder for both. Only the
 * follower's rows get a listener, so the new skill cannot be picked.
 */
#include "placeholders/PlaceholderShowSkills.h"

#include "Follower.h"
#include "Main.h"
#include "kit/MouseEvent.h"
#include "skill/Skill.h"
#include "ui/Label.h"

namespace {
std::shared_ptr<kit::Sprite> skillEntry(int skillId, double y) {
    auto row = std::make_shared<kit::Sprite>();
    row->x = 4;
    row->y = y;
    Main::drawCore(row->graphics(), {0.5, 0.5, static_cast<double>(Main::SKILL_ST + skillId)});
    const auto& s = skill::Skill::list.at(skillId);
    ui::Label::add(*row, s.name, 36, 0, {.color = Main::LINK_COL});
    // A longer description is cut to its first 24 characters.
    ui::Label::add(*row, s.desc.substr(0, 24), 36, 11);
    return row;
}
}  // namespace

PlaceholderShowSkills::PlaceholderShowSkills(std::shared_ptr<Follower> f, OnSelect select, int replacedBy)
    : ui::Window(WIDTH, HEIGHT, {.align = ui::WindowAlign::Centre, .frame = ui::FrameStyle::Textured,
                                 .closeButton = true}),
      follower(std::move(f)),
      onSelect(std::move(select)) {
    ui::Label::add(*this, "Replace which skill with:", 4, 4);
    addChild(skillEntry(replacedBy, 16));
    for (size_t i = 0; i < follower->skills.size(); ++i) {
        // Rows start at 50 and are 34 apart, so index 3 lands at y 152.
        auto row = skillEntry(follower->skills[i], FIRST_ROW + ROW * static_cast<double>(i));
        // The index is fixed when the window is built, so the follower's skills must keep their
        // order while it is open.
        const int index = static_cast<int>(i);
        row->addEventListener(kit::MouseEvent::MOUSE_UP, this, [this, index](kit::Event&) {
            if (isPaused()) return;
            Main::playSFX("click");
            if (onSelect) onSelect(index);
        });
        rows.push_back(row);
        addChild(row);
    }
}
