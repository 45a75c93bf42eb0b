/*
 * Turns a number of revealed skills into four rows that are fixed at construction. The number
 * comes from revealed() or from the opener, and an index at or past it, or past the kind's own
 * list, is painted as unknown.
 */
#include "ui/followers/ShowTypeSkills.h"

#include <algorithm>

#include "model/FollowerType.h"
#include "shell/Main.h"
#include "skill/Skill.h"
#include "ui/Frame.h"
#include "ui/TextLines.h"
#include "ui/followers/FollowerTypeInfo.h"

namespace ui {

namespace {
constexpr int DIVIDER_Y = 17, TYPE_SKILLS_TITLE_W = 272;
constexpr int LEVEL_STEP = 5;  // a kind learns its later skills at levels 5, 10 and 15
}

int ShowTypeSkills::revealed(const FollowerType& kind) {
    // A record of 0 still gives 1, a record of 2 gives 3, and 3 or more gives 4.
    return std::min(Main::getKnownFollower(kind.id) + 1, ROWS);
}

ShowTypeSkills::ShowTypeSkills(const std::shared_ptr<FollowerType>& kind, int reveal)
    : Window(WIDTH, HEIGHT, {.align = WindowAlign::Centre, .frame = FrameStyle::Textured, .closeButton = true}) {
    Frame::drawWhiteDivider(graphics(), PAD, DIVIDER_Y, TYPE_SKILLS_TITLE_W);
    TextLines::add(*this, PAD, PAD, kind->name + "'s Skills:", {.width = TYPE_SKILLS_TITLE_W, .align = 1});
    // Only -1 asks for the record; other values are clamped, so -2 shows nothing and 9 shows four.
    int n = std::clamp(reveal == -1 ? revealed(*kind) : reveal, 0, ROWS);
    int y = FIRST_ROW;
    for (int i = 0; i < ROWS; ++i, y += ROW) {
        const skill::Skill* s = i < n && i < static_cast<int>(kind->skills.size()) ? skill::Skill::get(kind->skills[i]) : nullptr;
        if (s)
            FollowerTypeInfo::addSpell(*kind, *s, *this, PAD, y, {.level = i == 0 ? 1 : LEVEL_STEP * i});
        else
            FollowerTypeInfo::addUnknownSpell(*this, PAD, y);
    }
}

}  // namespace ui
