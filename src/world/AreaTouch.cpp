// What touching an event on the map does: battles, pick-ups, fountains, chests,
// checkpoints, ambush traps and signs.
#include <cmath>
#include <string_view>

#include "effects/Flash.h"
#include "effects/Shake.h"
#include "kit/Random.h"
#include "model/Deity.h"
#include "model/Follower.h"
#include "shell/Main.h"
#include "ui/DialogBox.h"
#include "world/Area.h"
#include "world/AreaRenderer.h"
#include "world/Events.h"
#include "world/Followers.h"
#include "world/Sign.h"

namespace world {

namespace {

constexpr double DRY_CHANCE = 0.2;
constexpr int FLASH_FRAMES = 4;
constexpr const char* AUTOSAVED = "Game Autosaved!";
constexpr double AMBUSH_SHAKE_TIME = 20, AMBUSH_SHAKE_AMPLITUDE = 10;
constexpr int AMBUSH_BANDS = 5;  // the trap calls one of the groups nG - 6 .. nG - 2
// A chest already opened is answered over it, so that a bump on it is not met with silence.
constexpr std::string_view EMPTY_CHEST = "The chest is empty";
constexpr uint32_t EMPTY_CHEST_COL = 0xFFFFFF;

void showBox(const std::string& text) { Main::instance->inner->addChild(Main::messageBox(text)); }

} // namespace

// Goes through the view, which is what party.area holds, so that the event and its picture change
// together.
void Area::showEvent(Followers& party, int x, int y, int code) { party.area->placeEvent(x, y, code); }

// Event codes lie in consecutive bands: enemy groups from 0, then items, specials and
// miscellaneous events, with the borders given by layout(). The tests go up through the bands, so
// a branch can subtract the start of its band to get an index within it. A special that matches no
// case has no effect.
void Area::hitEvent(int code, Followers& party, int x, int y) {
    auto l = layout();
    if (code < l.firstItem()) {
        startBattle(code, party, x, y);
    } else if (code < l.firstSpecial()) {
        getItem(code - l.firstItem(), party, x, y, Chunk::NO_EVENT);
    } else if (code < l.firstMisc()) {
        int k = code - l.firstSpecial();
        if (k <= EventLayout::DEITY_FOUNTAIN) {
            drinkFountain(k, party, x, y);
        } else if (k == EventLayout::OPEN_CHEST || k == EventLayout::OPEN_UNIQUE_CHEST) {
            party.tell(x, y, EMPTY_CHEST, EMPTY_CHEST_COL);
        } else if (k == EventLayout::CHEST) {
            // Takes the same way as a loose item, so guards beside the chest are fought first, but
            // leaves an opened chest in its place.
            getItem(CHEST_REWARD, party, x, y, l.firstSpecial() + EventLayout::OPEN_CHEST);
        } else if (k >= EventLayout::UNIQUE_CHEST && k - EventLayout::UNIQUE_CHEST < l.unique) {
            events->openChest(*this, party, x, y, k - EventLayout::UNIQUE_CHEST);
            showEvent(party, x, y, l.firstSpecial() + EventLayout::OPEN_UNIQUE_CHEST);
        }
    } else {
        handleMisc(code - l.firstMisc(), party, x, y);
    }
}

void Area::drinkFountain(int special, Followers& party, int x, int y) {
    switch (special) {
    case EventLayout::HEAL_FOUNTAIN:
        for (const auto& f : Main::player_team) f->heal(f->max_hp());
        Main::setActive(Main::player_team);
        Main::playSFX("holy");
        showBox("All active followers drink\nfrom the fountain and are\nfully healed.");
        break;
    case EventLayout::MANA_FOUNTAIN:
        for (const auto& f : Main::player_team) f->recharge(f->max_mp);
        Main::playSFX("charge");
        showBox("All active followers drink\nfrom the fountain and are\nfully recharged.");
        break;
    // Any other special sent here restores the player's own figure; without one the sound and the
    // box still come.
    default:
        if (Main::player) Main::player->fullHeal();
        Main::playSFX("charge");
        showBox("You drink from the fountain\nand are fully recharged.");
        break;
    }
    // Drawn after the drink has taken effect: 0.15 dries the fountain, 0.2 leaves it for another
    // use.
    if (kit::random() < DRY_CHANCE) showEvent(party, x, y, layout().firstSpecial() + EventLayout::DRY_FOUNTAIN);
}

void Area::getItem(int reward, Followers& party, int x, int y, int replace) {
    int W = getTileWidth(), H = getTileHeight();
    struct Side {
        bool inside;
        int x, y;
    };
    // Neighbours are tried left, up, right, down, and the first enemy found is fought with the
    // reward at stake. The inside flag is tested before getTile so that no tile off the map is
    // read: at x = 0 the left side is skipped.
    const Side sides[] = {{x > 0, x - 1, y}, {y > 0, x, y - 1}, {x < W - 1, x + 1, y}, {y < H - 1, x, y + 1}};
    for (const auto& s : sides) {
        if (!s.inside || !isEnemy(getTile(s.x, s.y))) continue;
        // The guards fight for it; the view is rebuilt when the party comes back.
        startBattle(Tile::unpackEvent(getTile(s.x, s.y)) - 1, party, s.x, s.y, reward);
        // From here on the map no longer holds the reward, which went to startBattle as an
        // argument.
        placeEvent(x, y, replace);
        return;
    }
    if (reward == CHEST_REWARD) events->openBox();
    else world::Events::addItem(reward, 1, true);
    showEvent(party, x, y, replace);
}

void Area::handleMisc(int m, Followers& party, int x, int y) {
    if (m == CHECKPOINT) {
        Main::playSFX("ice");
        const bool saved = Main::autosave();
        Main::instance->inner->addChild(std::make_shared<quest::Flash>(nullptr, FLASH_FRAMES));
        // A failed save says so itself.
        // As wide as its words, so that the mini-map in the corner stays in view.
        if (saved)
            Main::openMenuLater(std::make_shared<ui::DialogBox>(AUTOSAVED, nullptr, ui::DialogBox::oneLine(AUTOSAVED)));
        return;
    }
    if (!hasSigns()) {
        if (m != AMBUSH) return;
        Main::menus.push_back(nullptr);  // paused while the map shakes
        // Weak, because the area may be gone when the shaking ends. The party's tile is copied
        // now, so the callback does not need party.
        std::weak_ptr<Area> self = weak_from_this();
        int tileX = party.tileX(), tileY = party.tileY();
        Shake::start(party.area->tiles, {.ct = AMBUSH_SHAKE_TIME, .power = AMBUSH_SHAKE_AMPLITUDE, .onEnd = [self, tileX, tileY] {
            // Comes before the check on the area, so that the pause ends even when the area is
            // gone.
            Main::removeMenu(nullptr);
            auto area = self.lock();
            if (!area) return;
            // Runs from 0 to 4: with 20 groups and a draw of 0.5, d is 2 and group 16 is called.
            int d = static_cast<int>(std::floor(AMBUSH_BANDS * kit::random()));
            area->reinforceLater(area->groupCount() - 2 - d, ambush, tileX, tileY);
        }});
        Main::playSFX("air");
        placeEvent(x, y, Chunk::NO_EVENT);  // the trap is never drawn
        return;
    }
    Sign::display(m);
    // A sign that has been read gives way to the following one, wrapping at the end of the list.
    // AMBUSH, an ordinary sign number in an area with signs, moves on to the number after
    // CHECKPOINT, which is caught above as a save point.
    int next = m == AMBUSH ? CHECKPOINT + 1 : m + 1;
    showEvent(party, x, y, layout().firstMisc() + next % static_cast<int>(Sign::list.size()));
}

} // namespace world
