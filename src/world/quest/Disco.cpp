/*
 * Builds the round hall once, in the constructor, and from then on runs on callbacks. A touch goes
 * through handleMisc, either to a short greeting or to the stranger's scene, which moves one way:
 * flash, dialogue, fade, witness, last line, exit. The flash, fade and greeting callbacks hold the
 * hall weakly and do nothing once it is gone, while the dialogue callbacks keep it alive. The
 * party is remembered at the stranger's touch because the witness is placed much later, through
 * its view.
 */
#include "world/quest/Disco.h"

#include <cmath>

#include "cutscenes/Talk.h"
#include "effects/DiscoLights.h"
#include "effects/Flash.h"
#include "kit/Random.h"
#include "map/MapPoint.h"
#include "model/FollowerType.h"
#include "shell/Main.h"
#include "transition/Fade.h"
#include "ui/BounceWriter.h"
#include "world/AreaRenderer.h"
#include "world/ChunkData.h"
#include "world/Events.h"
#include "world/Followers.h"
#include "world/TilePixels.h"
#include "world/quest/Cave1.h"
#include "world/quest/FollowerDance.h"
#include "world/quest/Quest.h"
#include "world/quest/RoadCell.h"

namespace world::quest {

int Disco::WALL = -1, Disco::WATER = -1;

// The order is tied to the misc numbers: renderMisc turns dancer m into entry m - FIRST_DANCER, so
// 2 gives kind 5 and 7 gives kind 79.
const std::array<int, 6> Disco::enemies{5, 8, 21, 63, 78, 79};

const std::array<std::string, 5> Disco::greetings{"Yo!", "Hey", "Peace", "Sup?", "Party!"};

// The index decides who speaks. startDialog gives even lines from 2 to 12 to the player and odd
// ones to Boudri, so inserting a single line there would swap the speakers after it and shift the
// witness and the conclusion.
const std::array<std::string, 15> Disco::dialog{
    "There's a great power in this room... and it comes from that strange person in the middle.",
    "Another deity, here in my land? Bold is the road that you wander, but is it wise, so far yonder?",
    "You can tell what I am. So you are a deity too!",
    "My disguise is meant for mortal eyes only. I am Boudri, an Upper Deity.",
    "Why would an Upper Deity pose as a mortal? You must be hiding something.",
    "Nothing is finer than a day among the mortal races: their music, their dancing, their joy!",
    "But that's no reason for an Upper Deity to-",
    "Do not protest. Each of us knows what is best for himself.",
    "I think you disguise yourself so that you can murder deities unnoticed!",
    "Murder?! How dare you accuse me of such a thing!",
    "Then where were you on the evening of the 4th, three days ago?",
    "I was here that night. But my followers cannot vouch for their deity: they only know the mortal Boudri.",
    "Then I'll ask someone else. That gnoll over there looks trustworthy.",
    "Boudri? Sure, he was here three nights ago, reveling and singing like always.",
    "So Boudri can't be the murderer. Another dead end...",
};

namespace {
constexpr double CELL_MIDDLE = 0.5;
// in cells, from a cell's edge
constexpr int STRANGER_PICTURE = 15;  // misc picture of the core sheet
constexpr int DISCO_CHAR_HALF_WIDTH = 5, GREETING_SIZE = 10, GREETING_HOLD = 20;
constexpr uint32_t GREETING_COLOR = 0xFFFFFF;
constexpr double LIGHTS_P = 0.15;
constexpr double LIGHTS_X = 528, LIGHTS_Y = 496;
constexpr int WATER_OFFSET = 2, DISCO_WALL_OFFSET = 5;
// Lines of the dialogue table: the arrival, the talk with Boudri, the witness, the end.
constexpr int FIRST_LINE = 1, LAST_ACCUSATION = 12, WITNESS = 13, CONCLUSION = 14;
} // namespace

// Runs inside the constructor's base initialiser, because Location needs the wall number before
// the hall's own members exist. WATER is set in the same step, so placeRoad can rely on it in
// every hall.
int Disco::wallTile() {
    if (WALL == -1) {
        WATER = Tile::AUTOTILE_ANIM_ST + WATER_OFFSET;
        WALL = Tile::AUTOTILE_ST + DISCO_WALL_OFFSET;
    }
    return WALL;
}

Disco::Disco(std::shared_ptr<Events> eventSet)
    : Location(wallTile(), nullptr, SIZE_IN_CHUNKS, SIZE_IN_CHUNKS) {
    // The event set must be stored before generate, which reads it to place the dancers; with a
    // null set the hall has none.
    events = std::move(eventSet);
    generate();
    canTalk = true;
}

// Order matters: the floor comes before its walls, and furniture and stranger stand before the
// dancers, so their reachable cells are worked out on the furnished hall.
void Disco::generate() {
    drawCircle(FLOOR, CENTRE, CENTRE, RADIUS);
    createWalls(WALL, WALL_TILE, FLOOR, {.altChance = 0.3, .specialChance = 0.5, .variant = 0});
    // The carpet keeps objects off the way from the entrance to the stranger.
    for (int y = STRANGER_Y; y <= START_Y; ++y) placeTile(CENTRE, y, Tile::at(PATH));
    Cave1::furnish(*this);
    placeMisc(STRANGER_X, STRANGER_Y, STRANGER);
    if (events) placeDancers();
}

// Each kind dances twice, each dancer on a random reachable cell where it blocks no way.
void Disco::placeDancers() {
    // The list holds x, y pairs, so n counts cells and is half its size.
    std::vector<int> reachable = events->createAccessibilityMap(*this);
    int n = static_cast<int>(reachable.size() / 2);
    std::vector<int> rejected;
    auto l = layout();
    // The dancers' code is counted from the first item code, unlike the full code that addGnoll
    // passes to placeEvent.
    int firstDancer = l.firstMisc() - l.firstItem() + FIRST_DANCER;
    // Each call returns the number of cells still on offer, and a hall that runs out gets fewer
    // dancers. Halving j gives each kind two turns: 0 and 1 are the first kind, 10 and 11 the
    // sixth.
    for (int j = 0; j < DANCERS && n > 0; ++j)
        n = events->placeBlockingEvent(*this, reachable, n, firstDancer + j / 2, rejected);
}

// A lower part of 0, the carpet and a bridge count as path; the hall's ordinary floor, 1, does
// not.
bool Disco::isPath(int32_t cell) const {
    int floor = Tile::unpackLower(cell);
    return floor == 0 || floor == PATH || Tile::unpackUpper(cell, false) == Tile::BRIDGE;
}

void Disco::placeRoad(int x, int y, int tile) { RoadCell::place(*this, x, y, tile, PATH, WATER); }

// Without a player only the opening thought is skipped; the dance clock, shared by all dancers,
// and the music still start.
void Disco::enter(Followers&) {
    constexpr int ARRIVAL = 0;
    if (Main::player) Main::openMenuLater(cutscenes::Talk::talk(Quest::playerSpeaker(), dialog[ARRIVAL], nullptr));
    FollowerDance::stCt = Main::ct;
    Main::playBGM(MUSIC);
}

// The position is fixed in map pixels: with cells of 32 pixels, 16.5 and 15.5 cells give 528 and
// 496, the middle of the stranger's cell.
std::shared_ptr<kit::DisplayObject> Disco::getOverlay(AreaRenderer&) {
    auto lights = std::make_shared<DiscoLights>(LIGHTS_P);
    lights->x = LIGHTS_X;
    lights->y = LIGHTS_Y;
    return lights;
}

void Disco::handleMisc(int m, Followers& party, int x, int y) {
    Area::handleMisc(m, party, x, y);
    if (m == STRANGER)
        meetStranger(party, x, y);
    else
        greet(party, x, y);
}

// The party is stored before the flash is added, since the flash's callback starts the talk that
// ends in addGnoll. Clearing the event at the end takes the stranger off the cell that the witness
// will fill.
void Disco::meetStranger(Followers& party, int x, int y) {
    Main::pause(nullptr);  // stays until the hall is left
    Main::playSFX("charge");
    followers = party.sharedAs<Followers>();
    std::weak_ptr<Area> self = weak_from_this();
    if (Main::instance)
        Main::instance->inner->addChild(std::make_shared<Flash>([self] {
            if (auto hall = std::dynamic_pointer_cast<Disco>(self.lock())) hall->startDialog();
        }));
    if (party.area) party.area->placeEvent(x, y, -1);
}

// canTalk is the lock that keeps greetings to one at a time: it closes here and opens again in
// closeTalk, when the word has finished.
void Disco::greet(Followers& party, int x, int y) {
    if (!canTalk || !party.area) return;
    canTalk = false;
    // A random value of 0.7 gives floor(3.5) = 3, "Sup?".
    const std::string& g = greetings[static_cast<size_t>(std::floor(kit::random() * greetings.size()))];
    std::weak_ptr<Area> self = weak_from_this();
    // The text is shifted left by 5 pixels a letter to centre it on the cell, 30 for "Party!", and
    // sits half a cell above the cell's top edge.
    party.area->addChild(ui::BounceWriter::create(
        {.color = GREETING_COLOR,
         .size = GREETING_SIZE,
         .text = g,
         .x = (x + CELL_MIDDLE) * CELL - DISCO_CHAR_HALF_WIDTH * static_cast<double>(g.size()),
         .y = (y - CELL_MIDDLE) * CELL,
         .extra = GREETING_HOLD,
         .delay = 0,
         .onEnd = [self] {
             if (auto hall = std::dynamic_pointer_cast<Disco>(self.lock())) hall->closeTalk();
         }}));
}

void Disco::startDialog() {
    int me = Quest::playerSpeaker();
    auto self = std::static_pointer_cast<Disco>(shared_from_this());
    cutscenes::Talk::CloseCallback chain = [self](ui::DialogBox& box) { return self->gnoll(box); };
    // Lines 2 to 12 alternate between the player (even lines) and Boudri, built from the end.
    for (int line = LAST_ACCUSATION; line > FIRST_LINE; --line)
        chain = cutscenes::Talk::nextTalk(line % 2 == 0 ? me : BOUDRI, dialog[line], chain);
    Main::openMenuLater(cutscenes::Talk::talk(BOUDRI, dialog[FIRST_LINE], chain));
}

bool Disco::gnoll(ui::DialogBox&) {
    std::weak_ptr<Area> self = weak_from_this();
    transition::Fade::start([self] {
        if (auto hall = std::dynamic_pointer_cast<Disco>(self.lock())) hall->addGnoll();
    }, FADE_FRAMES);
    return true;
}

// placeEvent takes a full event code, hence firstMisc() + GNOLL, while placeMisc takes the bare
// misc number. The second branch writes to the map directly when the party or its view is gone.
void Disco::addGnoll() {
    if (auto party = followers.lock(); party && party->area)
        party->area->placeEvent(STRANGER_X, STRANGER_Y, layout().firstMisc() + GNOLL);
    else
        placeMisc(STRANGER_X, STRANGER_Y, GNOLL);
    auto self = std::static_pointer_cast<Disco>(shared_from_this());
    auto last = cutscenes::Talk::nextTalk(Quest::playerSpeaker(), dialog[CONCLUSION],
                                            [self](ui::DialogBox& box) { return self->end(box); });
    Main::openMenuLater(cutscenes::Talk::talk(GNOLL_SPEAKER, dialog[WITNESS], last));
}

bool Disco::end(ui::DialogBox&) {
    // The story step is added before leaving, so that the autosave on the way out includes it.
    map::MapPoint::addProgress(STORY_STEP);
    Main::playSFX("travel");
    if (Main::instance) Main::instance->leaveArea();
    return true;
}

// The two speakers become entries in the draw list, but dancers are live sprites on the chunk's
// upper layer, so without that layer they are not drawn.
void Disco::renderMisc(int m, Tile::DrawList& list, ChunkData* data, int x, int y) const {
    double px = CELL * x, py = CELL * (y - RAISE);
    if (m == STRANGER) {
        auto l = layout();
        list.insert(list.end(), {px + PIXEL_CENTRE, py + PIXEL_CENTRE,
                                 double(Main::ITEM_ST + l.items + l.books + STRANGER_PICTURE)});
    } else if (m == GNOLL) {
        // draw takes the list over and hands it back; dropping the result would lose what was
        // collected before.
        list = FollowerType::list[GNOLL_KIND]->draw(px + PIXEL_CENTRE, py + PIXEL_CENTRE, std::move(list));
    } else if (m >= FIRST_DANCER && m < FIRST_DANCER + static_cast<int>(enemies.size())) {
        if (data && data->above)
            data->above->addChild(std::make_shared<FollowerDance>(px, py, enemies[m - FIRST_DANCER]));
    }
}

} // namespace world::quest
