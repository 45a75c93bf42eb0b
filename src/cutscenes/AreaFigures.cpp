/*
 * Turns the figure met into what follows, in one switch: three figures open an encounter scene
 * built on the area and the party, two hand over to a fight that also gets x and y, and one moves
 * the party to another map point.
 */
#include "cutscenes/AreaFigures.h"

#include <memory>

#include "cutscenes/EncounterScene.h"
#include "cutscenes/Scene11.h"
#include "cutscenes/Scene12.h"
#include "cutscenes/Scene13.h"
#include "cutscenes/Scene8.h"
#include "map/MapPoint.h"
#include "world/Area.h"

namespace cutscenes {

namespace {
// The crystal caves' world-map point, and the story flag their entrance in the tundra sets.
constexpr int CRYSTAL_CAVES_POINT = 51;
constexpr int CRYSTAL_CAVES_FLAG = 7;
}  // namespace

void AreaFigures::meet(Figure figure, world::Area& area, world::Followers& party, int x, int y) {
    switch (figure) {
    case Figure::IceCream:
        // shared_from_this needs an area that a shared_ptr already holds.
        EncounterScene::show(std::make_shared<Scene8>(area.shared_from_this(), party));
        break;
    case Figure::IceLord:
        EncounterScene::show(std::make_shared<Scene12>(area.shared_from_this(), party));
        break;
    case Figure::WaterMaster:
        EncounterScene::show(std::make_shared<Scene11>(area.shared_from_this(), party));
        break;
    case Figure::CrystalCaves:
        // The flag is set whether or not the point is found; only the entering depends on it.
        map::MapPoint::setProgressFlag(CRYSTAL_CAVES_FLAG, 1);
        if (auto caves = map::MapPoint::at(CRYSTAL_CAVES_POINT)) caves->enter();
        break;
    case Figure::Lich:
        Scene13::fightLich(area, party, x, y);
        break;
    case Figure::Celestial:
        Scene13::fightCelestial(area, party, x, y);
        break;
    }
}

}  // namespace cutscenes
