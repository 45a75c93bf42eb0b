/*
 * Sets up a visit to the preserve in two stages. Drawing the window settles the terrain and shows
 * the player's gold; entering checks that gold against the fee, then turns the tables below into
 * an event set of follower groups, item weights, treasure records and unique chests, from which
 * the area is made. Both stages share the terrain member, so the terrain drawn last is the one
 * entered. The cycling counter is static and carries on from one window to the next.
 */
#include "map/MapPreserve.h"

#include <array>
#include <cmath>

#include "kit/Random.h"
#include "shell/Main.h"
#include "ui/DialogBox.h"
#include "ui/Frame.h"
#include "ui/Text.h"
#include "world/Area.h"
#include "world/Events.h"

namespace map {

int MapPreserve::counter = -1;

namespace {
constexpr int PRESERVE_BAR_W = 280, PRESERVE_BAR_H = 22, BAR_Y = 153;
constexpr int PRESERVE_COIN = 35;
constexpr double PRESERVE_COIN_X = 114.5, PRESERVE_COIN_Y = 3.5;
constexpr int GOLD_LABEL_X = 4, PRESERVE_GOLD_X = 130, GOLD_Y = 6;
constexpr int GROUP_SIZE = 6, GROUPS_PER_BAND = 5;
constexpr int PRESERVE_MELEE = 20, PRESERVE_RANGED = 41;
constexpr int SMALL_LIST = 12;

// Each band draws from its window of the terrain's kinds and from the player's own kinds
// of its tiers of difficulty.
struct PreserveBand {
    int minLevel, maxLevel, tierLo, tierHi;
};
// Levels rise from band to band, and neighbours share one: 28 closes the first range and opens the
// second. The length is tied to BANDS because a band number indexes both this table and the result
// of windows.
constexpr std::array<PreserveBand, MapPreserve::BANDS> preserveBands{
    {{26, 28, 2, 3}, {28, 30, 3, 4}, {30, 32, 4, 5}, {32, 34, 6, 7}}};

// What lies loose or is guarded: item id and weight.
struct Weight {
    int item;
    double weight;
};
constexpr std::array<Weight, 4> looseWeights{{{0, 4}, {1, 3}, {2, 2}, {5, 1}}};

// The treasure chests' records: gold or an item, the least and most given, the weight.
struct PreserveTreasure {
    int reward, least, most, weight;
};
constexpr std::array<PreserveTreasure, 10> treasures{{{world::Events::GOLD, 60, 70, 3},
                                                      {0, 2, 4, 4},
                                                      {1, 2, 4, 3},
                                                      {2, 2, 3, 2},
                                                      {6, 1, 1, 1},
                                                      {7, 1, 1, 1},
                                                      {8, 1, 1, 4},
                                                      {9, 1, 1, 1},
                                                      {10, 1, 1, 1},
                                                      {11, 1, 1, 1}}};

// The unique chests, one each, in order: a reward id made from a catalogue id, some of
// them chosen among a few neighbours by a draw, in this order.
enum class Prize { Item, Equipment, Book };
struct Unique {
    Prize catalogue;
    int first, choices;
};
// The order matters: enter passes DIRECT_CHESTS along with this list, so the first two rows are
// the chests that open directly. A row with 3 choices from 39 yields 39, 40 or 41 before it
// becomes a reward id.
constexpr std::array<Unique, 7> uniquePrizes{{{Prize::Item, 12, 1},       // elixir
                                             {Prize::Item, 13, 1},       // pizza
                                             {Prize::Item, 14, 4},       // a lasting charm
                                             {Prize::Item, 18, 1},       // runestone
                                             {Prize::Equipment, 18, 3},  // a melee weapon
                                             {Prize::Equipment, 39, 3},  // a ranged weapon
                                             {Prize::Book, 26, 3}}};
constexpr int ONE_CHEST = 1;
} // namespace

MapPreserve::MapPreserve(int x, int y) : MapPoint("Preserve", DESCRIPTION, LOCATION, x, y) {}

std::optional<std::string> MapPreserve::getDetail() const { return "ENTRY FEE: " + std::to_string(FEE); }

// All four windows have the same width, n - 3 kinds for a short list and n - 6 otherwise, and
// slide along by one or two places. With n = 10 band 1 gets (1, 8), seven kinds; with n = 12 it
// gets (2, 8), six. The end is exclusive.
std::array<std::pair<int, int>, MapPreserve::BANDS> MapPreserve::windows(int n) {
    if (n < SMALL_LIST) return {{{0, n - 3}, {1, n - 2}, {2, n - 1}, {3, n}}};
    return {{{0, n - 6}, {2, n - 4}, {4, n - 2}, {6, n}}};
}

world::Events::KindList MapPreserve::bandKinds(int terrain, int band) {
    const auto& rows = world::Events::reserve_followers;
    // The terrain is held against the loaded rows as well as TERRAINS, so a table with fewer rows
    // gives an empty list instead of an index past its end.
    if (terrain < 0 || terrain >= TERRAINS || static_cast<size_t>(terrain) >= rows.size() || band < 0 || band >= BANDS)
        return {};
    const auto& kinds = rows[static_cast<size_t>(terrain)];
    const auto cut = windows(static_cast<int>(kinds.size()))[static_cast<size_t>(band)];
    const PreserveBand& b = preserveBands[static_cast<size_t>(band)];
    const std::vector<int> window(kinds.begin() + cut.first, kinds.begin() + cut.second);
    return world::Events::getEnemyList(window, terrain, b.tierLo, b.tierHi);
}

// The lambda holds the terrain by value, so a later drawing that moves the member on doesn't
// change groups already asked for.
world::Events::GroupsFn MapPreserve::groups(int terrain) {
    return [terrain](world::Events::GroupList& list) {
        for (int band = 0; band < BANDS; ++band) {
            const PreserveBand& b = preserveBands[static_cast<size_t>(band)];
            auto kinds = bandKinds(terrain, band);
            // Ends the whole filling, not just this band; groups added by earlier bands stay in
            // the list.
            if (kinds.empty()) return;
            world::Events::groups(list, kinds, b.minLevel, b.maxLevel, GROUP_SIZE, GROUP_SIZE, GROUPS_PER_BAND,
                                  PRESERVE_MELEE, PRESERVE_RANGED);
        }
    };
}

void MapPreserve::drawIcon(kit::Sprite& icon, int x, int y) {
    // The random start is drawn only while counter is still -1: a draw of 0.37 gives floor(3.7) =
    // 3, and successive windows then show 3, 4 and so on to 9, then 0.
    if (counter == -1) counter = static_cast<int>(std::floor(kit::random() * TERRAINS));
    terrain = counter;
    counter = (counter + 1) % TERRAINS;
    MapLocation::drawLocation(terrain, icon, x, y);
    auto bar = std::make_shared<kit::Sprite>();
    ui::Frame::drawFrame(bar->graphics(), 0, 0, PRESERVE_BAR_W, PRESERVE_BAR_H);
    bar->y = BAR_Y;
    Main::drawCore(bar->graphics(), {PRESERVE_COIN_X, PRESERVE_COIN_Y, double(PRESERVE_COIN)});
    auto label = std::make_shared<ui::Text>(0xFFFFFF, 10, 0, 0, "Your Gold:");
    label->x = GOLD_LABEL_X;
    label->y = GOLD_Y;
    bar->addChild(label);
    // The figure is the gold at the moment of drawing; nothing here refreshes it while the window
    // stays open.
    auto gold = std::make_shared<ui::Text>(Main::LINK_COL, 10, 0, 0, Main::addCommas(Main::gold));
    gold->x = PRESERVE_GOLD_X;
    gold->y = GOLD_Y;
    bar->addChild(gold);
    icon.addChild(bar);
}

std::vector<double> MapPreserve::itemWeights() {
    auto pdf = world::Events::createPDF();
    // Only the ids in looseWeights are overwritten; the others keep what createPDF gave them. An
    // id beyond the table's end is passed over rather than growing it.
    for (const auto& w : looseWeights)
        if (static_cast<size_t>(w.item) < pdf.size()) pdf[static_cast<size_t>(w.item)] = w.weight;
    return pdf;
}

// Flattens the table to four numbers a record without separators, so the ten rows make 40 values
// and a reader has to step by four.
std::vector<int> MapPreserve::treasure() {
    std::vector<int> records;
    for (const auto& t : treasures) records.insert(records.end(), {t.reward, t.least, t.most, t.weight});
    return records;
}

std::vector<int> MapPreserve::uniqueChests() {
    std::vector<int> chests;
    for (const auto& u : uniquePrizes) {
        int id = u.first;
        // A draw of 0.6 on the charm row gives 14 + floor(2.4) = 16. Rows with a single choice use
        // up no random number.
        if (u.choices > 1) id += static_cast<int>(std::floor(kit::random() * u.choices));
        int reward = u.catalogue == Prize::Equipment ? world::Events::equipId(id)
                     : u.catalogue == Prize::Book    ? world::Events::bookId(id)
                                                     : id;
        chests.insert(chests.end(), {reward, ONE_CHEST});
    }
    return chests;
}

void MapPreserve::enter() {
    if (Main::gold < FEE) {
        queueNotice("Not enough money!");
        return;
    }
    Main::playSFX("buy");
    // Has to come before the autosave below, which leaves the area out of the save because the
    // party already counts as being in the preserve.
    MapLocation::cur_location = MapLocation::PRESERVE_LOCATION;
    // The unique prizes are drawn before the groups, which the event set makes at once.
    auto prizes = uniqueChests();
    auto eventSet = std::make_shared<world::Events>(groups(terrain), itemWeights(), treasure(), std::move(prizes),
                                                    DIRECT_CHESTS);
    auto area = MapLocation::newArea(terrain, eventSet, MapLocation::PRESERVE_LOCATION);
    Main::playSFX("travel");
    if (!area) return;
    area->update();
    Main::autosave();
    // The save just made still holds the full amount: with 120 gold it records 120, and play goes
    // on with 70.
    Main::gold -= FEE;
    if (Main::instance) Main::instance->enterArea(area, area->startX(), area->startY());
}

} // namespace map
