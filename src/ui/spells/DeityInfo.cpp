/*
 * Shows a deity's sheet, with portrait, mana slider, skill, alignment, experience and objective,
 * and opens the spell window from a link. Nearly everything is read once in the constructor, so
 * later changes to gold, experience or followers do not reach an open window by themselves. The
 * slider and the spell link are kept as members: activate refreshes the first, and mouse_up tests
 * the second and hands it to SpellSelect together with the deity. The title and objective come
 * from two static hooks.
 */
#include "ui/spells/DeityInfo.h"

#include <algorithm>

#include "battlescreen/ManaSlider.h"
#include "kit/MouseEvent.h"
#include "model/Deity.h"
#include "model/FollowerType.h"
#include "shell/Main.h"
#include "ui/Frame.h"
#include "ui/Text.h"
#include "ui/TextLines.h"
#include "ui/followers/FollowerInfo.h"
#include "ui/spells/SpellSelect.h"

namespace ui {

namespace {
constexpr int DEITY_BOX = 76, DEITY_LINK_HEIGHT = 32;
constexpr double DEITY_INSET = 3.5;
constexpr int DEITY_RIGHT = 84, DEITY_NAME_Y = 9, DEITY_MP_Y = 23, DEITY_SLIDER_X = 124, DEITY_SLIDER_Y = 25,
              DEITY_SLIDER_W = 150;
constexpr int SKILL_Y = 38, ALIGN_Y = 53, DEITY_LINK_Y = 66, DEITY_TITLE_Y = 84, DEITY_LEVEL_Y = 98, DEITY_BAR_W = 180;
constexpr int DEITY_FOLLOWERS_Y = 113, DEITY_OBJECTIVE_Y = 127, DEITY_LINE1_Y = 139, DEITY_LINE2_Y = 151;
constexpr double DEITY_COIN_X = 188.5, DEITY_COIN_Y = 110.5;
constexpr int DEITY_GOLD_X = 206, COIN = 35;

std::string manageText(int n) { return "Manage Spells (" + std::to_string(n) + ")"; }
// A hook that is not set gives an empty string, so the window can open without any story and
// simply shows a blank title and objective.
std::string askStory(std::string (*hook)()) { return hook ? hook() : std::string(); }
}  // namespace

std::string (*DeityInfo::storyTitle)() = nullptr;
std::string (*DeityInfo::storyObjective)() = nullptr;

// Portraits are numbered in runs of three, one run per gender: gender 1 with alignment 2 gives 5.
// An alignment outside 0 to 2 would run into another gender's numbers.
int DeityInfo::portraitOf(const Deity& d) { return 3 * d.gender + d.alignment; }

DeityInfo::DeityInfo(std::shared_ptr<Deity> d)
    : Window(WIDTH, HEIGHT, {.align = WindowAlign::Centre, .frame = FrameStyle::Textured, .closeButton = true}),
      deity(std::move(d)) {
    auto portrait = std::make_shared<kit::Sprite>();
    Frame::drawFrame(portrait->graphics(), 0, 0, DEITY_BOX, DEITY_BOX, true);
    drawDeityCropped(portrait->graphics(), DEITY_INSET, DEITY_INSET, portraitOf(*deity));
    portrait->x = portrait->y = PAD;
    // Index 0 puts the portrait behind any children the base window has already added.
    addChildAt(portrait, 0);
    TextLines::add(*this, DEITY_RIGHT, DEITY_NAME_Y, "NAME: " + deity->name);
    TextLines::add(*this, DEITY_RIGHT, DEITY_MP_Y, "MP:");
    slider = std::make_shared<ManaSlider>(deity, DEITY_SLIDER_W, this);
    slider->x = DEITY_SLIDER_X;
    slider->y = DEITY_SLIDER_Y;
    addChild(slider);
    TextLines::add(*this, DEITY_RIGHT, SKILL_Y, "SKILL: " + Main::oneDecimal(deity->skl));
    // The clamp keeps the index within the three names used here, so an alignment of 5 reads as
    // the name at 2.
    int a = std::clamp(deity->alignment, 0, 2);
    TextLines::add(*this, DEITY_RIGHT, ALIGN_Y, std::string("ALIGNMENT: ") + FollowerType::alignment_names[a]);
    skills = TextLines::add(*this, DEITY_RIGHT, DEITY_LINK_Y, manageText(deity->spellsAvailable()),
                            {.colour = Main::LINK_COL});
    TextLines::add(*this, PAD, DEITY_TITLE_Y, "TITLE: " + askStory(storyTitle));
    TextLines::add(*this, PAD, DEITY_LEVEL_Y, "LVL " + FollowerInfo::padZero(deity->level + 1) + ":");
    // The bar shows progress between two thresholds, not from zero. With prev 100, next 250 and
    // 175 experience it is (175 - 100) / 150, or half full. Experience past next is capped for the
    // bar, while the label still gives the real number. If next is not above prev the bar is drawn
    // full, which avoids dividing by zero. Level 0 has no earlier threshold and starts from 0.
    int next = deity->experienceToNextLevel(deity->level);
    int prev = deity->level > 0 ? deity->experienceToNextLevel(deity->level - 1) : 0;
    int shown = std::min(deity->exp, next);
    FollowerInfo::addBarEXP(*this, DEITY_RIGHT, DEITY_LEVEL_Y, DEITY_BAR_W,
                            Main::addCommas(deity->exp) + "/" + Main::addCommas(next),
                            next > prev ? static_cast<double>(shown - prev) / (next - prev) : 1);
    // Followers are spread over three lists, so the count is their sum: 5, 3 and 12 show as 20.
    size_t owned = Main::player_team.size() + Main::player_reserves.size() + Main::player_list.size();
    TextLines::add(*this, PAD, DEITY_FOLLOWERS_Y, "# Followers: " + std::to_string(owned));
    Main::drawCore(graphics(), {DEITY_COIN_X, DEITY_COIN_Y, static_cast<double>(COIN)});
    TextLines::add(*this, DEITY_GOLD_X, DEITY_FOLLOWERS_Y, Main::addCommas(Main::gold), {.colour = Main::LINK_COL});
    TextLines::add(*this, PAD, DEITY_OBJECTIVE_Y, "Current Objective:");
    // The second line gets a label only when the split leaves text for it.
    auto [first, second] = TextLines::twoLines(askStory(storyObjective), OBJECTIVE_COLUMNS);
    TextLines::add(*this, PAD, DEITY_LINE1_Y, first);
    if (!second.empty()) TextLines::add(*this, PAD, DEITY_LINE2_Y, second);
}

// A release on the link returns early, so the base window does not handle it as well; any other
// release is passed on. Nothing reacts while the window is paused.
void DeityInfo::mouse_up(kit::MouseEvent& e) {
    if (isPaused()) return;
    if (Text::containsPoint(*skills, e.stageX, e.stageY, DEITY_LINK_HEIGHT)) {
        Main::playSFX("click");
        Main::openMenuLater(std::make_shared<SpellSelect>(deity, skills));
        return;
    }
    Window::mouse_up(e);
}

// Brings the slider up to date with the deity, since its mana may have changed after the window
// was built.
void DeityInfo::activate() { slider->update(); }

}  // namespace ui
