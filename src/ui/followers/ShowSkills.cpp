/*
 * Shows a follower's skills as rows whose index is also the index into follower->skills, into
 * markers and of the bit in skills_enabled. Both constructors end in addRows(), which makes rows
 * clickable only if callback is already set, so callback must be assigned first. A release passes
 * the row index to callback; in switching mode that leads to enableSkill(), which flips the bit
 * and repaints the row to match.
 */
#include "ui/followers/ShowSkills.h"

#include "draw/Shade.h"
#include "kit/MouseEvent.h"
#include "model/Follower.h"
#include "shell/Main.h"
#include "skill/Skill.h"
#include "ui/Frame.h"
#include "ui/TextLines.h"
#include "ui/followers/FollowerTypeInfo.h"

namespace ui {

namespace {
constexpr int TITLE_W = 272, SKILLS_DIVIDER_Y = 17, SKILLS_FIRST_ROW = 20;
constexpr int OFFER_Y = 16, REPLACE_DIVIDER_Y = 52, REPLACE_FIRST_ROW = 56;
constexpr int SKILLS_NO_TYPE = 15;
}  // namespace

ShowSkills::ShowSkills(std::shared_ptr<Follower> f, Mode mode)
    : Window(WIDTH, HEIGHT, {.align = WindowAlign::Centre, .frame = FrameStyle::Textured, .closeButton = true}),
      follower(std::move(f)) {
    Frame::drawWhiteDivider(graphics(), PAD, SKILLS_DIVIDER_Y, TITLE_W);
    // View mode leaves callback empty, and addRows() then adds neither highlight nor listener.
    if (mode == Mode::Switch) callback = [this](int i) { enableSkill(i); };
    TextLines::add(*this, PAD, PAD, follower->name + "'s Skills:", {.width = TITLE_W, .align = 1});
    addRows(SKILLS_FIRST_ROW);
}

ShowSkills::ShowSkills(std::shared_ptr<Follower> f, OnRow replace, int skillId)
    : Window(WIDTH, REPLACE_HEIGHT, {.align = WindowAlign::Centre, .frame = FrameStyle::Textured, .closeButton = true}),
      follower(std::move(f)),
      callback(std::move(replace)) {
    TextLines::add(*this, PAD, PAD, "Replace which skill with:");
    if (const skill::Skill* offered = skill::Skill::get(skillId))
        FollowerTypeInfo::addSpell(*follower->type, *offered, *this, PAD, OFFER_Y, {.follower = follower.get()});
    Frame::drawWhiteDivider(graphics(), PAD, REPLACE_DIVIDER_Y, TITLE_W);
    addRows(REPLACE_FIRST_ROW);
}

void ShowSkills::addRows(int y) {
    // Skills past the fourth get no row. With two skills n is 2, so rows 2 and 3 never index the
    // list and are painted as unknown.
    const int n = static_cast<int>(std::min<size_t>(follower->skills.size(), ROWS));
    for (int i = 0; i < ROWS; ++i, y += ROW) {
        auto row = std::make_shared<kit::Sprite>();
        const skill::Skill* s = i < n ? skill::Skill::get(follower->skills[i]) : nullptr;
        if (!s) {
            FollowerTypeInfo::addUnknownSpell(*row, PAD, y);
            addChild(row);
            continue;
        }
        auto icon = FollowerTypeInfo::addSpell(*follower->type, *s, *row, PAD, y,
                                               {.highlight = static_cast<bool>(callback), .follower = follower.get()});
        if (callback) {
            TextLines::iconHitArea(icon->graphics());
            icon->addEventListener(kit::MouseEvent::MOUSE_UP, [this, i](kit::Event&) {
                if (isPaused()) return;
                Main::playSFX("click");
                callback(i);
            });
        }
        auto marker = Main::createCoreSprite(Main::SKILL_BG + SKILLS_NO_TYPE);
        icon->addChildAt(marker, 0);
        // Unknown rows skip this step, so growing to i + 1 leaves null entries in their places and
        // keeps markers[i] matched to skill i. enableSkill() tests for those nulls.
        markers.resize(i + 1);
        markers[i] = marker;
        // A mask of 5 (binary 101) leaves rows 0 and 2 bright and dims rows 1 and 3.
        if (follower->skills_enabled & (1 << i))
            marker->visible = false;
        else
            Shade::darken(*row, DIM);
        addChild(row);
    }
}

kit::Sprite& ShowSkills::row(int i) const {
    // Counts back from the end, so the rows must stay the last ROWS children: adding another child
    // after addRows() would shift every result. i must be 0 to 3.
    return *static_cast<kit::Sprite*>(getChildAt(numChildren() - ROWS + i));
}

void ShowSkills::enableSkill(int i) {
    if (i < 0 || i >= static_cast<int>(markers.size()) || !markers[i]) return;
    int bit = 1 << i;
    // Read before the toggle, so it holds the new state: with mask 5 and i = 1, on is true and the
    // mask becomes 7.
    bool on = !(follower->skills_enabled & bit);
    follower->skills_enabled ^= bit;
    Shade::darken(row(i), on ? 1.0 : DIM);
    markers[i]->visible = !on;
}

}  // namespace ui
