#pragma once
// The preserve: for a fee of 50 gold the player enters a fresh area of strong followers
// from every region. Each opening of its window picks the next terrain (0..9, cycling
// from a random start); entering builds a new event set and area of that terrain,
// autosaves before taking the fee, and keeps neither: while the party is inside, the
// current location is PRESERVE_LOCATION, so no checkpoint is placed and no save
// records the area.
#include <functional>
#include <memory>
#include <vector>

#include "map/MapLocation.h"
#include "world/Events.h"

namespace map {

class MapPreserve : public MapPoint {
public:
    static constexpr int FEE = 50;
    static constexpr int TERRAINS = 10;
    static constexpr const char* DESCRIPTION =
        "The Overgod's preserve, with followers from all over the world! Different followers every time you enter!";

    MapPreserve(int x, int y);

    int terrain = 0;  // of the next visit
    static int counter;  // the terrain the next drawing takes; -1 until first used

    void drawIcon(kit::Sprite& icon, int x, int y) override;
    std::optional<std::string> getDetail() const override;
    std::string getLabel() const override { return name; }
    void enter() override;

    // Fills an event set's group list with the preserve's 20 groups of that terrain, cut
    // from the loaded preserve rows (world::Events::reserve_followers), each band joined
    // by the player's own kinds that suit the terrain and the band's difficulty.
    static world::Events::GroupsFn groups(int terrain);
    static constexpr int BANDS = 4;
    // The kinds band 0..BANDS-1 draws its groups from: its window of the terrain's kinds,
    // then the player's own kinds that suit the terrain and the band's difficulty.
    static world::Events::KindList bandKinds(int terrain, int band);
    // The weights of the loose and guarded rewards, by reward id.
    static std::vector<double> itemWeights();
    // The treasure chests' records (reward, least, most, weight).
    static std::vector<int> treasure();
    // The unique chests of a visit, (reward id, chests) pairs, drawing the choices among
    // similar prizes; the first DIRECT_CHESTS open directly, the others are traps.
    static constexpr int DIRECT_CHESTS = 2;
    static std::vector<int> uniqueChests();
    // The four overlapping windows of the terrain's kinds, (start, end) each.
    static std::array<std::pair<int, int>, BANDS> windows(int n);
};

} // namespace map
