// The figures of the area kinds that open encounters when the party walks into them: the
// ice-cream keeper, the Ice Lord and the crystal caves' entrance of the tundra, the merfolk
// gathering of the beach, the lich of the tomb and the celestial of the sky. They stand
// only in areas without signs (where misc ids are not sign texts); every touch first gets
// the area's own handling. The area does its own part of a meeting here (the autosave, the
// figure leaving the map, where the next entry puts the party) and hands the figure to the
// story (AreaStory), which opens what follows.
#include "model/FollowerType.h"
#include "shell/Main.h"
#include "world/AreaStory.h"
#include "world/Beach.h"
#include "world/Chunk.h"
#include "world/Events.h"
#include "world/Ice.h"
#include "world/Sky.h"
#include "world/TilePixels.h"
#include "world/Tomb.h"

namespace world {

namespace {

using Figure = AreaStory::Figure;

bool withoutSigns(const Area& area) { return !area.events || area.events->nSign == 0; }

// The autosave, then the figure leaves the map (the encounter is met once per save).
void meetOnce(Area& area, int x, int y) {
    Main::autosave();
    area.placeEvent(x, y, Chunk::NO_EVENT);
}

void drawFigure(Tile::DrawList& list, int kind, int x, int y) {
    if (kind < 0 || static_cast<size_t>(kind) >= FollowerType::list.size() || !FollowerType::list[kind]) return;
    list = FollowerType::list[kind]->draw(x * CELL + PIXEL_CENTRE, (y - RAISE) * CELL + PIXEL_CENTRE, std::move(list));
}

}  // namespace

void Ice::handleMisc(int m, Followers& party, int x, int y) {
    Area::handleMisc(m, party, x, y);
    if (!withoutSigns(*this)) return;
    if (m == ICE_CREAM || m == ICE_LORD) {
        meetOnce(*this, x, y);
        AreaStory::get().meet(m == ICE_CREAM ? Figure::IceCream : Figure::IceLord, *this, party, x, y);
    } else if (m == CRYSTAL_CAVES) {
        // The next entry from the world map puts the party on the cell below the entrance.
        ropeX = x;
        ropeY = y + 1;
        AreaStory::get().meet(Figure::CrystalCaves, *this, party, x, y);
    }
}

void Beach::handleMisc(int m, Followers& party, int x, int y) {
    Area::handleMisc(m, party, x, y);
    if (!withoutSigns(*this) || m != WATER_MASTER) return;
    meetOnce(*this, x, y);
    AreaStory::get().meet(Figure::WaterMaster, *this, party, x, y);
}

void Tomb::handleMisc(int m, Followers& party, int x, int y) {
    Area::handleMisc(m, party, x, y);
    if (m != LICH) return;
    Main::autosave();
    AreaStory::get().meet(Figure::Lich, *this, party, x, y);
}

void Tomb::renderMisc(int m, Tile::DrawList& list, ChunkData*, int x, int y) const {
    if (m == LICH) drawFigure(list, LICH_KIND, x, y);
}

void Sky::handleMisc(int m, Followers& party, int x, int y) {
    Area::handleMisc(m, party, x, y);
    if (m != CELESTIAL) return;
    Main::autosave();
    AreaStory::get().meet(Figure::Celestial, *this, party, x, y);
}

void Sky::renderMisc(int m, Tile::DrawList& list, ChunkData*, int x, int y) const {
    if (m == CELESTIAL) drawFigure(list, CELESTIAL_KIND, x, y);
}

}  // namespace world
