/*
 * Turns a terrain index into a new area by calling the maker stored at that index in a constant
 * table, so a terrain's number and its place in the table have to agree. The area gets its
 * location first and is built afterwards, if it came with an event set.
 */
#include "world/AreaFactory.h"

#include <array>

#include "world/Beach.h"
#include "world/Bog.h"
#include "world/Cave.h"
#include "world/Dungeon.h"
#include "world/Events.h"
#include "world/Field.h"
#include "world/Ice.h"
#include "world/Sky.h"
#include "world/Tomb.h"
#include "world/Volcano.h"
#include "world/Woods.h"

namespace world {

namespace {

using Maker = std::shared_ptr<Area> (*)(std::shared_ptr<Events>);

template <class Kind>
std::shared_ptr<Area> makeKind(std::shared_ptr<Events> events) {
    return std::make_shared<Kind>(std::move(events));
}

std::shared_ptr<Area> makeCrystal(std::shared_ptr<Events> events) {
    return std::make_shared<Cave>(std::move(events), true);
}

// By terrain index.
constexpr std::array<Maker, AreaFactory::KINDS> KIND_TABLE{
    &makeKind<Field>, &makeKind<Cave>,    &makeKind<Dungeon>, &makeKind<Beach>, &makeKind<Woods>, &makeKind<Bog>,
    &makeKind<Tomb>,  &makeKind<Ice>,     &makeKind<Volcano>, &makeKind<Sky>,   &makeCrystal};
// The crystal cave is a Cave made with its flag set, by a maker of its own that has to stay the
// last entry.
static_assert(AreaFactory::CRYSTAL == AreaFactory::KINDS - 1);

} // namespace

std::shared_ptr<Area> AreaFactory::make(int terrain, int location, std::shared_ptr<Events> events) {
    if (terrain < 0 || terrain >= KINDS) return nullptr;
    // Read before the move below, which leaves events null.
    bool generate = events != nullptr;
    auto area = KIND_TABLE[static_cast<size_t>(terrain)](std::move(events));
    // Told before it is built: where the area lies decides what its event set places.
    area->location = location;
    if (generate) area->build();
    return area;
}

} // namespace world
