// The fields' script: the greeting on the first visit, and the Rat Captain's talk, battle
// and the Book of Sealing.
#include "cutscenes/Talk.h"
#include "model/Follower.h"
#include "model/FollowerType.h"
#include "shell/Main.h"
#include "world/EnemyGroup.h"
#include "world/Events.h"
#include "world/Followers.h"
#include "world/quest/Field1.h"
#include "world/quest/QuestBattle.h"

namespace world::quest {

namespace {
constexpr int RAT_CAPTAIN = 28;  // his portrait
// The captain and his five officers, in battle order: kind and level, all with the same weapons.
constexpr int CAPTAIN_TEAM[][2] = {{Field1::CAPTAIN_KIND, 23}, {83, 22}, {65, 21}, {84, 21}, {85, 21}, {86, 22}};
constexpr int FIELD1_MELEE_WEAPON = 11, FIELD1_RANGED_WEAPON = 32;
} // namespace

const std::string Field1::greeting =
    "I can feel forbidden magic nearby. It seems to come from the top of the hill to the east.";

// Speakers alternate by index, the player on even lines and the captain on odd ones. meetCaptain
// picks the portraits by that parity, so an inserted line shifts every speaker after it.
const std::array<std::string, 7> Field1::dialog{
    "Who are you?",
    "I am the captain of the army that defends these sacred fields. We fight for good against the forces of evil!",
    "I sense that you carry an object of forbidden magic. I doubt that you are as good as you claim.",
    "Didevu, the Upper Deity of these lands, entrusted the Book of Sealing to me. It is not my place to doubt her.",
    "Then this is the evidence I need against Didevu. Hand over the Book of Sealing!",
    "Never! It was placed in my keeping, and I will defend it with my life.",
    "Then I will take it by force. Proving that Didevu is the murderer cannot wait.",
};

// The state leaves UNVISITED before the talk is queued, so a second entry stops at the first test.
// Without a player nothing changes and the greeting stays due.
void Field1::enter(Followers&) {
    if (state != UNVISITED || !Main::player) return;
    state = ENTERED;
    Main::openMenuLater(cutscenes::Talk::talk(playerSpeaker(), greeting, nullptr));
}

// The area's own handling runs first. The captain then reacts in every state but MET, so he can be
// met even if the greeting was never shown.
void Field1::handleMisc(int m, Followers& party, int x, int y) {
    Area::handleMisc(m, party, x, y);
    if (m == CAPTAIN && state != MET) meetCaptain(party, x, y);
}

void Field1::meetCaptain(Followers& party, int x, int y) {
    if (!Main::player) return;
    // The save keeps the captain on the map, so a lost battle comes back to him.
    Main::autosave();
    Main::pause(nullptr);
    // This has to follow the autosave: the saved state then still lets handleMisc start the
    // meeting again, while in the running game a second touch does nothing.
    state = MET;
    std::weak_ptr<Area> self = weak_from_this();
    // The callbacks run after this call has returned, so they carry copies of the party's tile
    // instead of the party reference.
    int tileX = party.tileX(), tileY = party.tileY();
    // The talk may outlast the area, hence the weak pointer. If the field is gone, all that is
    // left to do is lift the pause taken above.
    auto fight = cutscenes::Talk::afterSlideOut([self, x, y, tileX, tileY] {
        auto field = std::static_pointer_cast<Field1>(self.lock());
        if (!field) return Main::unpause(nullptr);
        field->placeEvent(x, y, -1);
        field->fightRatCaptain(tileX, tileY);
    });
    int me = playerSpeaker();
    cutscenes::Talk::CloseCallback next = fight;
    for (int i = static_cast<int>(dialog.size()) - 1; i >= 1; --i)
        next = cutscenes::Talk::nextTalk(i % 2 ? RAT_CAPTAIN : me, dialog[i], next);
    Main::openMenuLater(cutscenes::Talk::talk(me, dialog[0], next));
}

// Victory hands over the book at once, and the field is left for the given tile only after the
// results. A defeat runs neither step, as QuestBattle returns before both.
void Field1::fightRatCaptain(int tileX, int tileY) {
    EnemyGroup guards;
    for (const auto& [kind, level] : CAPTAIN_TEAM)
        guards.team.push_back(std::make_shared<Follower>(nullptr, FollowerType::list.at(kind), level,
                                                         FIELD1_MELEE_WEAPON, FIELD1_RANGED_WEAPON));
    std::weak_ptr<Area> self = weak_from_this();
    QuestBattle::start(*this, guards,
                       {.levelBonus = QuestBattle::BOSS_BONUS, .boss = true,
                        .onVictory = [] { Events::addItem(BOOK_OF_SEALING, 1, true); },
                        .then = [self, tileX, tileY] {
                            if (auto field = std::static_pointer_cast<Field1>(self.lock()))
                                field->exitAt(tileX, tileY, true);
                        }});
}

} // namespace world::quest
