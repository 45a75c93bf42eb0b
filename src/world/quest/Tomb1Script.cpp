// The catacombs' script: the ghost's talks, the altar battles, the opening of the doorway,
// the boss behind it, the rival's note and the promotion reward.
#include "cutscenes/Talk.h"
#include "kit/Sprite.h"
#include "map/MapPoint.h"
#include "shell/Main.h"
#include "world/AreaRenderer.h"
#include "world/Events.h"
#include "world/Followers.h"
#include "world/quest/QuestBattle.h"
#include "world/quest/Tomb1.h"

namespace world::quest {

namespace {
const std::string PAUSE = "\xC5";
constexpr int DISTINCTION_STEP = 2;

} // namespace

// The script picks these lines by index, so their order is fixed: 0 on entering, 1 to 6 for the
// first talk, 7 while altars remain, 8 and 9 once they are cleansed, 10 and 11 in the dark
// passage, 12 for the note.
const std::array<std::string, 13> Tomb1::dialog{
    "More fools come down into the catacombs to die. How delightful.",
    "Was that a threat?",
    "A threat? No. You are trapped down here, just as I am, and you will die here, just as I did.",
    "I came here to become a Distinguished Deity, not to die! There must be a way out.",
    "There is a way. It opens only when the three haunted altars of the catacombs have been exorcised.",
    "What altars?",
    "One of them lies far to the east. Exorcise all three and return to me, and I will open the way.",
    "Ha! The altars are still haunted. Did you lose your way in the dark?",
    "You have already cleansed all three altars? Thank you, deity. I will open an exit for both of us.",
    "The altars are cleansed and my soul is released at last. I will open an exit behind me.",
    "It is too dark in this passage to see anything." + PAUSE + "\n" + PAUSE + "\nBut there is some light ahead" +
        PAUSE + "." + PAUSE + "." + PAUSE + "." + PAUSE,
    "WHAT IS THAT?!?!",
    "$name,\nI was here first, and I have already beaten this quest. I have been promoted to \"Distinguished "
    "Deity\"! Better luck next time.\n- $rival",
};

void Tomb1::handleMisc(int m, Followers& party, int x, int y) {
    Area::handleMisc(m, party, x, y);
    if (!Main::player) return;
    switch (m) {
    case ALTAR_BELOW:
    case ALTAR_ABOVE:
    case ALTAR_END:
        // Altar numbers 0 to 2 double as bit positions: ALTAR_END sets 1 << 2 = 4, and all three
        // give ALTARS, 7. Setting the bit before the battle starts keeps a second touch from
        // starting another.
        if (state & (1 << m)) return;
        state |= 1 << m;
        return handleAltar(m, party, x, y);
    case GHOST: return talkToGhost(party, x, y);
    case EXIT: return walkIntoExit(party);
    case NOTE: return showQuestComplete();
    default: return;
    }
}

// Takes one pause token, which each branch gives back through its callback: `release` after an
// ordinary talk, `opening` by way of the quake or directly.
void Tomb1::talkToGhost(Followers& party, int x, int y) {
    Main::pause(nullptr);
    auto release = cutscenes::Talk::afterSlideOut([] { Main::unpause(nullptr); });
    // The boxes close later, when the area or the party may be gone, so the callback holds weak
    // pointers and checks both.
    std::weak_ptr<Area> self = weak_from_this();
    std::weak_ptr<Followers> walker = party.sharedAs<Followers>();
    auto opening = cutscenes::Talk::afterSlideOut([self, walker, x, y] {
        auto quest = std::static_pointer_cast<Tomb1>(self.lock());
        auto p = walker.lock();
        bool shakes = quest && p && p->area;
        if (quest) quest->openExit(x, y, shakes ? p.get() : nullptr);
        if (!shakes) Main::unpause(nullptr);  // nothing left to shake: the token goes now
    });
    bool cleansed = (state & ALTARS) == ALTARS;
    bool talked = state & TALKED;
    state |= TALKED;
    if (cleansed) {
        state |= EXIT_OPEN;
        Main::openMenuLater(cutscenes::Talk::talk(GHOST_SPEAKER, dialog[talked ? 9 : 8], opening));
    } else if (talked) {
        Main::openMenuLater(cutscenes::Talk::talk(GHOST_SPEAKER, dialog[7], release));
    } else {
        int me = playerSpeaker();
        auto chain = cutscenes::Talk::nextTalk(GHOST_SPEAKER, dialog[6], release);
        chain = cutscenes::Talk::nextTalk(me, dialog[5], chain);
        chain = cutscenes::Talk::nextTalk(GHOST_SPEAKER, dialog[4], chain);
        chain = cutscenes::Talk::nextTalk(me, dialog[3], chain);
        chain = cutscenes::Talk::nextTalk(GHOST_SPEAKER, dialog[2], chain);
        Main::openMenuLater(cutscenes::Talk::talk(me, dialog[1], chain));
    }
}

// Clears the ghost's event and puts the open door, now carrying EXIT, over the sealed one. Without
// a party in an area it returns before the quake and leaves pause tokens alone, so a caller
// holding one must release it itself, as talkToGhost() does.
void Tomb1::openExit(int x, int y, Followers* party) {
    placeEvent(x, y, -1);
    placeDoor(x, y - 1, OPEN_BOTTOM, OPEN_TOP, EXIT);
    if (!party || !party->area) return;
    quakeUnpausing(*party);
}

void Tomb1::handleAltar(int which, Followers& party, int x, int y) {
    // The altars use groups 10, 11 and 12, just below the boss's 13; at() throws if the event set
    // has too few groups.
    fightAtAltar(party, *events->enemy_groups.at(ALTAR_GROUP + which), x, y);
}

void Tomb1::walkIntoExit(Followers& party) {
    if (state & DONE) return exit(party);
    Main::autosave();
    // Set only after the autosave call; from here on this door just leads out.
    state |= DONE;
    auto black = std::make_shared<kit::Sprite>();
    black->graphics().beginFill(0x000000);
    black->graphics().drawRect(0, 0, Main::WIDTH, Main::HEIGHT);
    black->graphics().endFill();
    Main::playSFX("travel");
    Main::startMosaic();
    Main::instance->setView(black, false);
    std::weak_ptr<Area> self = weak_from_this();
    // Copied now, because the boss callback runs only after both boxes have closed.
    int cx = party.tileX(), cy = party.tileY();
    auto boss = cutscenes::Talk::afterSlideOut([self, cx, cy] {
        if (auto quest = std::static_pointer_cast<Tomb1>(self.lock())) quest->catacombs_boss(cx, cy);
    });
    int me = playerSpeaker();
    Main::openMenuLater(cutscenes::Talk::talk(me, dialog[10], cutscenes::Talk::nextTalk(me, dialog[11], boss)));
}

void Tomb1::catacombs_boss(int tileX, int tileY) {
    std::weak_ptr<Area> self = weak_from_this();
    QuestBattle::start(*this, *events->enemy_groups.at(BOSS_GROUP),
                       {.levelBonus = QuestBattle::BOSS_BONUS, .boss = true,
                        .onVictory = [self] { if (auto a = self.lock()) a->events->openBox(true); },
                        .then = [self, tileX, tileY] {
                            if (auto quest = std::static_pointer_cast<Tomb1>(self.lock()))
                                quest->exitAt(tileX, tileY, false);
                            // The reward comes before the autosave so that the save can include
                            // it. Both steps run even when the area no longer exists.
                            becomeDistinguished();
                            Main::autosave();
                        }});
}

void Tomb1::showQuestComplete() {
    if (!Main::instance) return;
    Main::instance->getInner()->addChild(Main::messageBox(cutscenes::Talk::substitute(dialog[12])));
}

void Tomb1::becomeDistinguished() {
    if (map::MapPoint::getPart() != DISTINCTION_STEP) return;
    // The size check keeps the index in range: a list of 19 entries ends at index 18 and counts as
    // holding no reward.
    if (static_cast<int>(Main::item_list.size()) > DISTINCTION_ITEM && Main::item_list[DISTINCTION_ITEM] > 0) return;
    Events::addItem(DISTINCTION_ITEM, 1, true);
}

} // namespace world::quest
