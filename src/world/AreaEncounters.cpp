// The figures of the area kinds that open encounters when the party walks into them: the
// ice-cream keeper, the Ice Lord and the crystal caves' entrance of the tundra, the merfolk
// gathering of the beach, the lich of the tomb and the celestial of the sky. They stand
// only in areas without signs (where misc ids are not sign texts); every touch first gets
// the area's own handling.
#include "cutscenes/EncounterScene.h"
#include "cutscenes/Scene11.h"
#include "cutscenes/Scene12.h"
#include "cutscenes/Scene13.h"
#include "cutscenes/Scene8.h"
#include "map/MapPoint.h"
#include "model/FollowerType.h"
#include "shell/Main.h"
#include "world/Beach.h"
#include "world/Chunk.h"
#include "world/Events.h"
#include "world/Ice.h"
#include "world/Sky.h"
#include "world/TilePixels.h"
#include "world/Tomb.h"

namespace world {

namespace {
constexpr int CRYSTAL_CAVES_POINT = 51;
constexpr int CRYSTAL_CAVES_FLAG = 7;

bool withoutSigns(const Area& area) { return !area.events || area.events->nSign == 0; }

// The autosave, then the figure leaves the map (the encounter is met once per save).
void meet(Area& area, int x, int y) {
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
        meet(*this, x, y);
        auto self = std::static_pointer_cast<Area>(shared_from_this());
        if (m == ICE_CREAM) cutscenes::EncounterScene::show(std::make_shared<cutscenes::Scene8>(self, party));
        else cutscenes::EncounterScene::show(std::make_shared<cutscenes::Scene12>(self, party));
    } else if (m == CRYSTAL_CAVES) {
        ropeX = x;
        ropeY = y + 1;
        map::MapPoint::setProgressFlag(CRYSTAL_CAVES_FLAG, 1);
        if (auto caves = map::MapPoint::at(CRYSTAL_CAVES_POINT)) caves->enter();
    }
}

void Beach::handleMisc(int m, Followers& party, int x, int y) {
    Area::handleMisc(m, party, x, y);
    if (!withoutSigns(*this) || m != WATER_MASTER) return;
    meet(*this, x, y);
    cutscenes::EncounterScene::show(std::make_shared<cutscenes::Scene11>(shared_from_this(), party));
}

void Tomb::handleMisc(int m, Followers& party, int x, int y) {
    Area::handleMisc(m, party, x, y);
    if (m != LICH) return;
    Main::autosave();
    cutscenes::Scene13::fightLich(*this, party, x, y);
}

void Tomb::renderMisc(int m, Tile::DrawList& list, ChunkData*, int x, int y) const {
    if (m == LICH) drawFigure(list, LICH_KIND, x, y);
}

void Sky::handleMisc(int m, Followers& party, int x, int y) {
    Area::handleMisc(m, party, x, y);
    if (m != CELESTIAL) return;
    Main::autosave();
    cutscenes::Scene13::fightCelestial(*this, party, x, y);
}

void Sky::renderMisc(int m, Tile::DrawList& list, ChunkData*, int x, int y) const {
    if (m == CELESTIAL) drawFigure(list, CELESTIAL_KIND, x, y);
}

}  // namespace world
