/*
 * Lays out one follower's data from top to bottom and keeps the texts that act as links, which
 * mouse_up later tests one after the other. A selected weapon sits in a holder sprite of its own,
 * so that choosing another in ChangeEquipment repaints that row and nothing else. Whether fname is
 * set doubles as the record of whether the window is editable. activate writes the range line
 * anew.
 */
#include "ui/followers/FollowerInfo.h"

#include <algorithm>

#include "draw/FollowerPicture.h"
#include "kit/MouseEvent.h"
#include "model/Equipment.h"
#include "model/Follower.h"
#include "shell/Main.h"
#include "ui/Frame.h"
#include "ui/Text.h"
#include "ui/TextLines.h"
#include "ui/followers/ChangeEquipment.h"
#include "ui/followers/FollowerTypeInfo.h"
#include "ui/followers/HiddenFollowerTypeInfo.h"
#include "ui/followers/RenameFollower.h"
#include "ui/followers/ShowSkills.h"

namespace ui {

namespace {
constexpr int BOX = 38;
constexpr double INFO_INSET = 3.5;
constexpr int INFO_LABEL_X = 42, VALUE_X = 102, BAR_X = 82, INFO_BAR_W = 180, LEVEL_X = 2;
constexpr int INFO_NAME_Y = 1, HP_Y = 14, MP_Y = 27, INFO_LEVEL_Y = 40, INFO_DIVIDER_Y = 53, KIND_Y = 56, INFO_ROW = 13;
constexpr int LINE_W = 272, WEAPON_GAP = 34, MELEE = 1, RANGED = 2;
constexpr int RANGE_ROW = INFO_ROW;  // the range line pushes the rows below it down by one

TextLines::Look centredLook(uint32_t colour = 0xFFFFFF) { return {.colour = colour, .width = LINE_W, .align = 1}; }
std::string rangeText(const Follower& f) { return "Current Range: " + std::to_string(f.getRange()); }
}  // namespace

FollowerInfo::FollowerInfo(std::shared_ptr<Follower> f, bool editable, int height)
    : Window(WIDTH, height, {.align = WindowAlign::Centre, .frame = FrameStyle::Textured, .closeButton = true}),
      follower(std::move(f)) {
    // Called from a constructor, this runs the version of this class even when a subclass
    // overrides addInfo.
    addInfo(*follower, *this, PAD, PAD, editable);
}

// Paints into target at x, y but stores the link texts in this window's members, so a second call
// replaces the links of the first.
void FollowerInfo::addInfo(Follower& f, kit::Sprite& target, double x, double y, bool editable) {
    auto box = std::make_shared<kit::Sprite>();
    Frame::drawFrame(box->graphics(), 0, 0, BOX, BOX, true);
    FollowerPicture::drawRev(box->graphics(), *f.type, INFO_INSET, INFO_INSET);
    box->x = x;
    box->y = y;
    target.addChild(box);
    TextLines::add(target, x + INFO_LABEL_X, y + INFO_NAME_Y, "NAME:");
    fname =
        TextLines::add(target, x + VALUE_X, y + INFO_NAME_Y, f.name, {.colour = editable ? Main::LINK_COL : 0xFFFFFF});
    // The name stays on the screen, as target holds it. The null pointer is what stops mouse_up
    // from offering to rename and makes it open the skills in View mode.
    if (!editable) fname = nullptr;
    TextLines::add(target, x + INFO_LABEL_X, y + HP_Y, "HP:");
    addBarHP(target, x + BAR_X, y + HP_Y, INFO_BAR_W, Main::oneDecimal(f.hp()) + "/" + Main::oneDecimal(f.max_hp()),
             f.max_hp() > 0 ? f.hp() / f.max_hp() : 0);
    TextLines::add(target, x + INFO_LABEL_X, y + MP_Y, "MP:");
    addBarMP(target, x + BAR_X, y + MP_Y, INFO_BAR_W, std::to_string(f.mp) + "/" + std::to_string(f.max_mp),
             f.max_mp == 0 ? 0 : static_cast<double>(f.mp) / f.max_mp);
    // Levels are stored from 0 and shown from 1, so level 0 reads "LVL 01:".
    TextLines::add(target, x + LEVEL_X, y + INFO_LEVEL_Y, "LVL " + padZero(f.level + 1) + ":");
    const Deity* owner = f.owner.get();
    // The bar shows progress within the current level, while its text gives the totals. With
    // previous 100, next 300 and 150 experience it is (150 - 100) / (300 - 100), a quarter full.
    // Experience above next is capped for the bar only, and a level whose threshold is not above
    // the previous one shows a full bar.
    int next = f.type->experienceToNextLevel(f.level, owner);
    int previous = f.level > 0 ? f.type->experienceToNextLevel(f.level - 1, owner) : 0;
    int shown = std::min(f.exp, next);
    addBarEXP(target, x + BAR_X, y + INFO_LEVEL_Y, INFO_BAR_W, Main::addCommas(f.exp) + "/" + Main::addCommas(next),
              next > previous ? static_cast<double>(shown - previous) / (next - previous) : 1);
    Frame::drawWhiteDivider(target.graphics(), static_cast<int>(x), static_cast<int>(y) + INFO_DIVIDER_Y, LINE_W);
    // The kind line and its link go by orig_type, whereas the portrait and the experience
    // thresholds use type.
    const FollowerType& base = *f.orig_type;
    std::string kindName = FollowerTypeInfo::isHiddenKind(base.id) ? base.name : FollowerTypeInfo::getTypeName(base);
    type = TextLines::add(target, x, y + KIND_Y, "TYPE: " + kindName, centredLook(Main::LINK_COL));
    double row = y + KIND_Y + INFO_ROW;
    // Only a window of the standard height has the range line. At any other height range stays
    // null and everything below moves up by one row.
    if (_height == HEIGHT) {
        range = TextLines::add(target, x, row, rangeText(f), centredLook());
        row += RANGE_ROW;
    }
    TextLines::add(target, x, row, "SKL:" + Main::oneDecimal(f.skl()) + " DEF:" + Main::oneDecimal(f.def() - 3),
                   centredLook());
    row += INFO_ROW;
    skills = TextLines::add(target, x, row, "Click to View Skills (" + std::to_string(f.skills.size()) + ")",
                            centredLook(Main::LINK_COL));
    row += INFO_ROW;
    Frame::drawWhiteDivider(target.graphics(), static_cast<int>(x), static_cast<int>(row), LINE_W);
    row += 3;
    // A slot is painted as empty if the follower cannot equip that kind or carries none. The empty
    // test has to come first, as size() - 1 would wrap around on an empty list. A selection past
    // the end falls back to the last weapon: 5 in a list of 2 picks index 1.
    auto slot = [&](int kind, std::vector<std::shared_ptr<Equipment>>& list, int sel, const char* word, double at) {
        if (f.canEquip(kind, nullptr) && !list.empty())
            _addEquipment(list[std::clamp<size_t>(sel, 0, list.size() - 1)], target, x, at, editable);
        else
            addNoEquipment(target, word, x, at);
    };
    slot(MELEE, f.melee, f.sel_melee, "melee", row);
    slot(RANGED, f.ranged, f.sel_ranged, "ranged", row + WEAPON_GAP);
}

void FollowerInfo::_addEquipment(const std::shared_ptr<Equipment>& w, kit::Sprite& target, double x, double y,
                                 bool editable) {
    // The holder stays at 0, 0 and the row is drawn at x, y inside it, so the same x and y serve
    // again when the row is repainted.
    auto holder = std::make_shared<kit::Sprite>();
    target.addChild(holder);
    if (editable)
        paintWeapon(w, holder, x, y);
    else
        addEquipment(*w, *holder, x, y);
}

// Paints the row of w and makes it open the chooser. After a choice it clears the holder and calls
// itself with the new weapon, so that the next click compares against that one.
void FollowerInfo::paintWeapon(const std::shared_ptr<Equipment>& w, const std::shared_ptr<kit::Sprite>& holder,
                               double x, double y) {
    // The handler ends up on a child of the holder. A strong pointer in it would make the two keep
    // each other alive.
    std::weak_ptr<kit::Sprite> row = holder;
    addEquipment(*w, *holder, x, y, {.onClick = [this, w, row, x, y] {
        if (isPaused()) return;
        Main::playSFX("click");
        Main::openMenuLater(std::make_shared<ChangeEquipment>(follower, w, [this, w, row, x, y](int i) {
            auto& list = w->ranged ? follower->ranged : follower->melee;
            // The index refers to the list as it is now, not as it was when the chooser opened, so
            // it is checked before anything is changed.
            if (i < 0 || i >= static_cast<int>(list.size())) return;
            (w->ranged ? follower->sel_ranged : follower->sel_melee) = i;
            Main::playSFX("drop");
            if (auto h = row.lock()) {
                Main::removeAllChildren(*h);
                paintWeapon(list[i], h, x, y);
            }
        }));
    }});
}

void FollowerInfo::mouse_up(kit::MouseEvent& e) {
    if (isPaused()) return;
    double sx = e.stageX, sy = e.stageY;
    // Each link that is hit ends the handling with a return, so the base sees only releases that
    // touched none of them.
    if (fname && Text::containsPoint(*fname, sx, sy, LINK_HEIGHT, NAME_MIN_LENGTH)) {
        Main::playSFX("click");
        Main::openMenuLater(std::make_shared<RenameFollower>(follower, fname));
        return;
    }
    if (type && Text::containsPoint(*type, sx, sy, LINK_HEIGHT)) {
        Main::playSFX("click");
        // Follows the same test as the kind line in addInfo, so the window opened matches the name
        // shown: hidden kinds are passed as objects, the others by id.
        const auto& base = follower->orig_type;
        if (FollowerTypeInfo::isHiddenKind(base->id))
            Main::openMenuLater(std::make_shared<HiddenFollowerTypeInfo>(base));
        else
            Main::openMenuLater(std::make_shared<FollowerTypeInfo>(base->id));
        return;
    }
    if (skills && Text::containsPoint(*skills, sx, sy, LINK_HEIGHT)) {
        Main::playSFX("click");
        Main::openMenuLater(
            std::make_shared<ShowSkills>(follower, fname ? ShowSkills::Mode::Switch : ShowSkills::Mode::View));
        return;
    }
    Window::mouse_up(e);
}

void FollowerInfo::activate() {
    // range is null in a window without that line.
    if (range) range->setText(rangeText(*follower));
}

}  // namespace ui
