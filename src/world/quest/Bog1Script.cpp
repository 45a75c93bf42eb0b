// The bog's script: the board salesman and the Hydra with its battle.
#include "cutscenes/Talk.h"
#include "model/Follower.h"
#include "model/FollowerType.h"
#include "shell/Main.h"
#include "ui/DialogBox.h"
#include "world/Events.h"
#include "world/Followers.h"
#include "world/quest/Bog1.h"
#include "world/quest/QuestBattle.h"

namespace world::quest {

namespace {
const std::string PAUSE_8 = "\xC8", CHOMP_COLOUR = "\x03";
// The Hydra and its heads: kind and level, each with the same extra weapons.
constexpr int HYDRA_TEAM[][2] = {{88, 22}, {35, 21}, {92, 23}, {89, 21}, {90, 21}, {91, 22}};
constexpr int EXTRA_MELEE = 12, EXTRA_RANGED = 33;
} // namespace

// The entries are used by number: 1 to 8 in the seller's questions, 9 to 11 in meetHydra. A line
// inserted in the middle shifts them all. The two strings joined into entries 9 and 10 must be
// defined above this table, because such objects of one file are initialised from top to bottom.
const std::array<std::string, 12> Bog1::dialog{
    "Hello there! I am a very bored salesman, and I have all the boards you will ever need in this swamp.",
    "Do you know of any forbidden magic around here?",
    "I know very little about magic, forbidden or not. But they say the Hydra holds the key to the underworld!",
    "The Mythical Hydra is here?",
    "Yes, far to the east of this swamp. Be careful, he bites!",
    "Why is a seller of boards so \"bored\"?",
    "Everything that lives in this swamp can swim, so nobody needs my boards. Business is slow, very slow, and "
    "I sit here all day long with nothing to do but count my boards. That is why I am bored.",
    "Have you thought about changing your business model?",
    "And who would help you across this swamp then? Without me, nobody would!",
    "Greetings, Mythical Hydra!" + PAUSE_8 + "\nI have come to ask you about forbidden magic. Will you help me?",
    CHOMP_COLOUR + "*chomp*",
    "Hey! That was not very nice.",
};

// Each inner list names the dialog entries of one conversation, a question first and then its
// answers in turn: 5 asks about being bored and 6 replies. The item sold is the same BOARD that
// placePlanks scatters.
const QuestSeller::Goods Bog1::seller{.item = BOARD,
                                      .price = 20,
                                      .label = "Buy Boards",
                                      .dialog = Bog1::dialog.data(),
                                      .questions = {{{1, 2, 3, 4}, {5, 6}, {7, 8}}},
                                      .counterMask = 0xFF};

void Bog1::handleMisc(int m, Followers& party, int x, int y) {
    Area::handleMisc(m, party, x, y);
    if (m == SALESMAN) return QuestSeller::talk(*this, seller);
    if (m == HYDRA) return meetHydra(party, x, y);
}

// The scene is put together from its end, because each step needs the following one as its
// callback. It plays as greeting (entry 9), bite with its sound (10), complaint (11) and then the
// battle.
void Bog1::meetHydra(Followers& party, int x, int y) {
    if (!Main::player) return;
    // The autosave is called while the Hydra's event is still on the map, before the last line of
    // this method clears it.
    Main::autosave();
    Main::pause(nullptr);
    int who = playerSpeaker();
    // The callbacks hold the bog weakly, so open dialogue does not keep it alive. If it is gone
    // when the battle is due, the pause made above has to be lifted here, as no battle will
    // follow.
    std::weak_ptr<Area> self = weak_from_this();
    // The party's cell is noted now and travels through the callbacks to fightHydra, which uses it
    // as the place to leave from.
    int cx = party.tileX(), cy = party.tileY();
    auto fight = cutscenes::Talk::afterSlideOut([self, cx, cy] {
        if (auto bog = std::static_pointer_cast<Bog1>(self.lock())) bog->fightHydra(cx, cy);
        else Main::unpause(nullptr);
    });
    auto complaint = cutscenes::Talk::afterSlideOut(
        [who, fight] { Main::openMenuLater(cutscenes::Talk::talk(who, dialog[11], fight)); });
    auto chomp = cutscenes::Talk::afterSlideOut([complaint] {
        Main::playSFX("poison");
        Main::openMenuLater(std::make_shared<ui::DialogBox>(
            dialog[10], complaint, ui::DialogBoxOptions{.lines = 1, .alignh = ui::TextAlign::Centre}));
    });
    Main::openMenuLater(cutscenes::Talk::talk(who, dialog[9], chomp));
    placeEvent(x, y, -1);
}

void Bog1::fightHydra(int tileX, int tileY) {
    EnemyGroup hydra;
    // The lookup uses at(), so a kind beyond the end of the follower list throws instead of
    // reading past it.
    for (const auto& [kind, level] : HYDRA_TEAM)
        hydra.team.push_back(std::make_shared<Follower>(nullptr, FollowerType::list.at(kind), level, EXTRA_MELEE,
                                                        EXTRA_RANGED));
    std::weak_ptr<Area> self = weak_from_this();
    QuestBattle::start(*this, hydra,
                       {.levelBonus = QuestBattle::BOSS_BONUS, .boss = true,
                        .onVictory = [] { Events::addItem(HYDRA_REWARD, 1, true); },
                        .then = [self, tileX, tileY] {
                            if (auto bog = std::static_pointer_cast<Bog1>(self.lock())) bog->exitAt(tileX, tileY, true);
                        }});
}

} // namespace world::quest
