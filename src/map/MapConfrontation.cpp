/*
 * Supplies what a confrontation shows on the map and in its window, and sends the player on to its
 * story scene. enter() uses _id as an index into the handler table; a handler asks MapStory for a
 * scene by number and, if it gets one, makes it the view. Amber Isle first passes a party check,
 * which may lead through a dialog box and the follower manager before amber_isle_check opens the
 * scene. The rival's name and portrait follow from Main::player at the time of the call, with
 * zeros used while there is no player.
 */
#include "map/MapConfrontation.h"

#include <cmath>

#include "kit/Random.h"
#include "map/MapStory.h"
#include "model/Deity.h"
#include "model/Follower.h"
#include "shell/Main.h"
#include "ui/DialogBox.h"
#include "ui/Text.h"
#include "ui/followers/FollowerManager.h"
#include "ui/items/ItemPopup.h"
#include "ui/spells/DeityInfo.h"

namespace map {

namespace {
// Portraits 6 to 11 are the rival's, so deity 1 starts at 1 + 11 = 12. The two fixed portraits
// below fit the same rule: Boudri is deity 13 (13 + 11 = 24) and Didevu deity 15 (26).
constexpr int PORTRAIT_OFFSET = 11;
constexpr int BOUDRI_PORTRAIT = 24, DIDEVU_PORTRAIT = 26;
constexpr double RIVAL_SCALE = 0.85, SMALL_SCALE = 0.5;
constexpr int AMBER_ISLE_TEAM = 4;
constexpr int GENDERS = 2;

int playerGender() { return Main::player ? Main::player->gender : 0; }
int playerAlignment() { return Main::player ? Main::player->alignment : 0; }

// Leaves the map for a story scene: a sound, the mosaic, the scene as the only view.
void travelTo(std::shared_ptr<kit::DisplayObject> scene) {
    Main::playSFX("travel");
    Main::startMosaic();
    if (Main::instance) Main::instance->setView(std::move(scene), false);
}

// Leaves the map for the story scene of that number.
void travelToStory(int scene) {
    // When MapStory makes no scene for the number, nothing happens: no sound, no mosaic, and the
    // map stays the view.
    if (auto made = MapStory::get().scene(scene)) travelTo(std::move(made));
}

size_t followersOwned() {
    return Main::player_team.size() + Main::player_reserves.size() + Main::player_list.size();
}
} // namespace

MapConfrontation::MapConfrontation(std::string name, std::string desc, int id, int deity, int x, int y)
    : MapPoint(std::move(name), std::move(desc), CONFRONTATION, x, y), deity(deity), _id(id) {}

std::optional<std::string> MapConfrontation::getName(int deity, int gender) {
    // The first two names are the rival's, by gender, so the others sit one entry above their
    // deity value: deity 3 is entry 4, "Tak". UPPER_DEITIES gives entry 1000, outside the table,
    // and so has no name.
    int i = deity != RIVAL ? deity + 1 : gender;
    if (i < 0 || i >= static_cast<int>(deity_names.size())) return std::nullopt;
    return deity_names[i];
}

std::string MapConfrontation::rivalName() {
    // A gender other than 0 or 1 falls back to the first name, since the entries after the second
    // belong to other deities.
    int g = playerGender();
    return deity_names[g >= 0 && g < GENDERS ? g : 0];
}

int MapConfrontation::rivalAlignment(int alignment) {
    // The remainder takes the sign of the alignment in C++, so it is shifted into 0..2 first: -1
    // becomes 2, and the rival's alignment is then (2 + 1) % 3 = 0. The rival thus never shares
    // the player's alignment.
    int r = ((alignment % 3) + 3) % 3;
    return (r + 1) % 3;
}

// Three portraits for each gender, from 6 on: a player of alignment 1 and gender 1 meets portrait
// 6 + 2 + 3 = 11.
int MapConfrontation::getRivalAlign(int alignment, int gender) { return 6 + rivalAlignment(alignment) + 3 * gender; }

void MapConfrontation::drawIcon(kit::Sprite& target, int x, int y) {
    auto& g = target.graphics();
    int rival = getRivalAlign(playerAlignment(), playerGender());
    if (deity == UPPER_DEITIES) {
        ui::DeityInfo::drawDeityScaled(g, x + 2.5, y - 14.5, rival, RIVAL_SCALE);
        ui::DeityInfo::drawDeityScaled(g, x - 14.5, y + 20.5, BOUDRI_PORTRAIT, SMALL_SCALE);
        ui::DeityInfo::drawDeityScaled(g, x + 28.5, y + 20.5, DIDEVU_PORTRAIT, SMALL_SCALE, true);
    } else {
        ui::DeityInfo::drawDeityCropped(g, x + 0.5, y + 0.5, deity == RIVAL ? rival : deity + PORTRAIT_OFFSET);
    }
}

std::optional<std::string> MapConfrontation::getDetail() const {
    // This case must come before getName, which has no entry for the group and would leave the
    // line without a name.
    if (deity == UPPER_DEITIES) return std::string("WITH: Upper Deities");
    return "WITH: " + getName(deity, playerGender()).value_or("");
}

void MapConfrontation::getExtra(kit::Sprite& target, int x, int y) {
    std::string range = _id >= 0 && _id < HANDLER_COUNT ? levels[_id] : "";
    auto text = std::make_shared<ui::Text>(0xFFFFFF, 10, 0, 0, "LVLS: " + range);
    text->x = x;
    text->y = y;
    target.addChild(text);
}

void MapConfrontation::enter() {
    // _id indexes an array of eleven handlers without a check of its own, so ids outside 0..10
    // stop here with a notice.
    if (_id < 0 || _id >= HANDLER_COUNT) {
        Main::openMenuLater(std::make_shared<ui::DialogBox>("Not finished yet...", nullptr,
                                                            ui::DialogBoxOptions{.lines = 1}));
        return;
    }
    confrontations[_id]();
}

void MapConfrontation::getGold(int min, int max) {
    // The + 1 makes max itself reachable: for 10..20 a draw of 0.5 gives floor(10 + 5.5) = 15, and
    // one of 0.95 gives 20. The gold is added even without a Main instance; only the popup needs
    // one.
    int amount = static_cast<int>(std::floor(min + (max - min + 1) * kit::random()));
    Main::gold += amount;
    if (Main::instance) Main::instance->inner->addChild(ui::ItemPopup::createGold(amount, true));
}

bool MapConfrontation::choose_followers(ui::DialogBox& box) {
    box.setOnClose([](ui::DialogBox&) {
        Main::openMenuLater(std::make_shared<ui::FollowerManager>(
            Main::player_team, Main::player_reserves, Main::player_list,
            ui::FollowerManagerOptions{.accessList = true, .otherTitle = "Choose 4 Followers",
                                       .onComplete = &MapConfrontation::amber_isle_check}));
        return true;
    });
    return true;
}

// ---- Story handlers: each opens the story scene of its number ----

const std::array<void (*)(), MapConfrontation::HANDLER_COUNT> MapConfrontation::confrontations{
    &amber_isle, &lindi_stand, &tak_pass,      &mainland_road, &keirwood,  &ansitan,
    &cooperation, &didevus_abode, &case_closed, &aftermath,   &tournament};

void MapConfrontation::amber_isle() {
    // Exactly four active followers go straight on. Otherwise the total owned decides the message:
    // with two active and three in reserve the player can rearrange them, with three in all only
    // the refusal makes sense.
    if (Main::player_team.size() == AMBER_ISLE_TEAM) {
        travelToStory(2);
        return;
    }
    if (followersOwned() < AMBER_ISLE_TEAM) {
        Main::openMenuLater(std::make_shared<ui::DialogBox>(
            "You must have four followers\nbefore you can challenge " + rivalName() + ".", nullptr,
            ui::DialogBoxOptions{.lines = 2, .alignh = ui::TextAlign::Centre}));
        return;
    }
    Main::openMenuLater(std::make_shared<ui::DialogBox>(
        "You must bring exactly four\nfollowers to Amber Island.\nDrag four followers into your\n\"Active "
        "Followers\" list.",
        &MapConfrontation::choose_followers, ui::DialogBoxOptions{.lines = 4, .alignh = ui::TextAlign::Centre}));
}

void MapConfrontation::amber_isle_check() {
    // The team is counted again because the player may leave the manager with any number in it.
    // Anything but four opens no scene, and the point can be entered again.
    if (Main::player_team.size() == AMBER_ISLE_TEAM) travelToStory(2);
}

void MapConfrontation::lindi_stand() { travelToStory(3); }
void MapConfrontation::tak_pass() { travelToStory(4); }
void MapConfrontation::mainland_road() { travelToStory(5); }
void MapConfrontation::keirwood() { travelToStory(6); }
void MapConfrontation::ansitan() { travelToStory(7); }
// Scene numbers are not derived from _id: this handler is entry 6 of the table but opens scene 10.
void MapConfrontation::cooperation() { travelToStory(10); }
void MapConfrontation::didevus_abode() { travelToStory(13); }
void MapConfrontation::case_closed() { travelToStory(14); }
void MapConfrontation::aftermath() { travelToStory(16); }
void MapConfrontation::tournament() { travelToStory(19); }

} // namespace map
