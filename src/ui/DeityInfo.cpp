/*
 * Lays out a deity's sheet once, in the constructor, at fixed positions: portrait, mana slider,
 * experience bar and rows of text. The texts are built from values read at that moment, and
 * nothing here rewrites them later. One of them, the spell link, is kept in skills so that
 * mouse_up() can test releases against it and hand it, together with the deity, to the spell
 * window it opens.
 */
#include "ui/DeityInfo.h"

#include <algorithm>

#include "Deity.h"
#include "FollowerType.h"
#include "Main.h"
#include "ManaSlider.h"
#include "kit/MouseEvent.h"
#include "placeholders/PlaceholderMapPoint.h"
#include "ui/FollowerInfo.h"
#include "ui/Frame.h"
#include "ui/SpellSelect.h"
#include "ui/Text.h"
#include "ui/TextLines.h"

namespace ui {

namespace {
constexpr int BOX = 76, LINK_HEIGHT = 32;
constexpr double INSET = 3.5;
constexpr int RIGHT = 84, NAME_Y = 9, MP_Y = 23, SLIDER_X = 124, SLIDER_Y = 25, SLIDER_W = 150;
constexpr int SKILL_Y = 38, ALIGN_Y = 53, LINK_Y = 66, TITLE_Y = 84, LEVEL_Y = 98, BAR_W = 180;
constexpr int FOLLOWERS_Y = 113, OBJECTIVE_Y = 127, LINE1_Y = 139, LINE2_Y = 151;
constexpr double COIN_X = 188.5, COIN_Y = 110.5;
constexpr int GOLD_X = 206, COIN = 35;

std::string manageText(int n) { return "Manage Spells (" + std::to_string(n) + ")"; }
}  // namespace

// Portraits run three to a gender, so gender 1 with alignment 1 gives cell 4.
int DeityInfo::portraitOf(const Deity& d) { return 3 * d.gender + d.alignment; }

DeityInfo::DeityInfo(std::shared_ptr<Deity> d)
    : Window(WIDTH, HEIGHT, {.align = WindowAlign::Centre, .frame = FrameStyle::Textured, .closeButton = true}),
      deity(std::move(d)) {
    auto portrait = std::make_shared<kit::Sprite>();
    Frame::drawFrame(portrait->graphics(), 0, 0, BOX, BOX, true);
    drawDeityCropped(portrait->graphics(), INSET, INSET, portraitOf(*deity));
    portrait->x = portrait->y = PAD;
    addChildAt(portrait, 0);
    TextLines::add(*this, RIGHT, NAME_Y, "NAME: " + deity->name);
    TextLines::add(*this, RIGHT, MP_Y, "MP:");
    auto slider = std::make_shared<ManaSlider>(deity, SLIDER_W, this);
    slider->x = SLIDER_X;
    slider->y = SLIDER_Y;
    addChild(slider);
    TextLines::add(*this, RIGHT, SKILL_Y, "SKILL: " + Main::oneDecimal(deity->skl));
    // The clamp keeps the index into the name table within 0 to 2, whatever the deity holds.
    int a = std::clamp(deity->alignment, 0, 2);
    TextLines::add(*this, RIGHT, ALIGN_Y, std::string("ALIGNMENT: ") + FollowerType::alignment_names[a]);
    skills = TextLines::add(*this, RIGHT, LINK_Y, manageText(deity->spellsAvailable()), {.colour = Main::LINK_COL});
    TextLines::add(*this, PAD, TITLE_Y, "TITLE: " + PlaceholderMapPoint::getTitle());
    // Levels are stored from zero and shown from one.
    TextLines::add(*this, PAD, LEVEL_Y, "LVL " + FollowerInfo::padZero(deity->level + 1) + ":");
    int next = deity->experienceToNextLevel(deity->level);
    // The bar covers the current level only: between bounds of 100 and 300, 150 experience fills a
    // quarter. Level 0 starts from 0. Experience past the upper bound is capped for the bar but
    // not in the label, and bounds that do not rise give a full bar instead of a division by zero.
    int prev = deity->level > 0 ? deity->experienceToNextLevel(deity->level - 1) : 0;
    int shown = std::min(deity->exp, next);
    FollowerInfo::addBarEXP(*this, RIGHT, LEVEL_Y, BAR_W, Main::addCommas(deity->exp) + "/" + Main::addCommas(next),
                            next > prev ? static_cast<double>(shown - prev) / (next - prev) : 1);
    size_t owned = Main::player_team.size() + Main::player_reserves.size() + Main::player_list.size();
    TextLines::add(*this, PAD, FOLLOWERS_Y, "# Followers: " + std::to_string(owned));
    Main::drawCore(graphics(), {COIN_X, COIN_Y, static_cast<double>(COIN)});
    TextLines::add(*this, GOLD_X, FOLLOWERS_Y, Main::addCommas(Main::gold), {.colour = Main::LINK_COL});
    TextLines::add(*this, PAD, OBJECTIVE_Y, "Current Objective:");
    auto [first, second] = TextLines::twoLines(PlaceholderMapPoint::getCurrentObjective(), OBJECTIVE_COLUMNS);
    TextLines::add(*this, PAD, LINE1_Y, first);
    if (!second.empty()) TextLines::add(*this, PAD, LINE2_Y, second);
}

void DeityInfo::mouse_up(kit::MouseEvent& e) {
    if (isPaused()) return;
    // A release on the link ends here and never reaches the base window's own handling; other
    // releases are passed on.
    if (Text::containsPoint(*skills, e.stageX, e.stageY, LINK_HEIGHT)) {
        Main::playSFX("click");
        Main::openMenuLater(std::make_shared<SpellSelect>(deity, skills));
        return;
    }
    Window::mouse_up(e);
}

}  // namespace ui
