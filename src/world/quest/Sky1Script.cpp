// The sky quest's story: the warning on the first entry, the hidden ambushes, the two
// lost fairies and their reunion, and the Sand Man fought or won as an ally. Every talk
// that the party starts by bumping into someone holds the game still with a pause token,
// which every way out of the talk removes (or the next change of view drops).
#include <cmath>

#include "cutscenes/Talk.h"
#include "effects/Shake.h"
#include "kit/MainThread.h"
#include "kit/Random.h"
#include "model/Follower.h"
#include "shell/Main.h"
#include "ui/ChoiceDialog.h"
#include "ui/followers/ConvertedInfo.h"
#include "world/AreaRenderer.h"
#include "world/Drift.h"
#include "world/EnemyGroup.h"
#include "world/Events.h"
#include "world/Followers.h"
#include "world/quest/Fairy.h"
#include "world/quest/QuestBattle.h"
#include "world/quest/Sky1.h"
#include "world/quest/Tomb1.h"

namespace world::quest {

namespace {
constexpr int WARNING_LINES = 3;
constexpr int NO_ICON = -1, SKY1_FIGHT_ICON = Main::MISC_ST, SKY1_LEAVE_ICON = Main::MISC_ST + 2;
constexpr int HELP_SKILL = 51, ALLIANCE_SKILL = 36;

struct Choice {
    const char* label;
    int icon;
};

// The position of a choice in the list is the index that onSelect receives, so reordering a menu
// means changing its handler as well.
void offerChoices(std::initializer_list<Choice> choices, std::function<void(int)> onSelect) {
    std::vector<std::string> labels;
    std::vector<int> icons;
    for (const Choice& c : choices) {
        labels.emplace_back(c.label);
        icons.push_back(c.icon);
    }
    Main::openMenuLater(std::make_shared<ui::ChoiceDialog>(
        std::move(labels), std::move(icons), std::move(onSelect),
        ui::ChoiceOptions{.selectable = {}, .frame = ui::FrameStyle::Flat}));
}

// The leader's cell on the view; (-1, -1), off the map, without one.
std::pair<int, int> leaderTile(const AreaRenderer* view) {
    Followers* party = view ? view->party() : nullptr;
    return party ? std::pair{party->tileX(), party->tileY()} : std::pair{-1, -1};
}
} // namespace

// The talks pick lines by number, so the order is fixed: 0 and 4 are the Sand Man's two greetings,
// 7 and 8 the fairies' requests, 9 and 10 the reunion.
const std::array<std::string, 11> Sky1::dialog{
    "I am impressed that you made it this far, intruder. Now you will meet the doom that every god deserves!",
    "You have caused a lot of trouble. I am afraid you must be subdued.",
    "Why do you hate gods so much?",
    "Gods chase after status and glory, and ignore the followers who serve them. So my band renounced every god "
    "and took this part of the sky for ourselves, where no deity can order us about.",
    "Welcome, deity. You helped the smallest of my companions when nobody else would. It has been a long time "
    "since we met a god like you... Perhaps we could follow a god again after all.",
    "I help those in need, but I cannot overlook the trouble you have caused.",
    "I accept your allegiance, as long as you stop troubling the gods.",
    "I got lost in the clouds looking for my sister Lia, and now I cannot find my way. Please help me!",
    "I have been searching for Pia for ages, but these clouds all look the same. Please help me find her!",
    "Pia! I was so worried about you!",
    "Lia! I finally found you! Thank you so much, $name. Please take this gift.",
};

// The literal is split after \x05 because a hex escape takes in every hex digit that follows, and
// the D of the next word is one.
const std::string Sky1::warning =
    "\x05" "Disembodied Voice:" "\x01" "\nDeities are not welcome here!\nDepart or meet your doom!";

// Null while another view or another area is shown, so callers must be ready to do without a view.
AreaRenderer* Sky1::shownView() const {
    if (!Main::isArea()) return nullptr;
    AreaRenderer& view = Main::getArea();
    return view.area.get() == this ? &view : nullptr;
}

void Sky1::hidePicture(int x, int y) {
    AreaRenderer* view = shownView();
    if (!view) return;
    // Read before the view is told to drop the event, then put back through the area alone, which
    // leaves the shown picture out. The stored number is the index plus one, hence event - 1.
    int event = Tile::unpackEvent(getTile(x, y));
    view->placeEvent(x, y, -1);
    placeEvent(x, y, event - 1);
}

std::weak_ptr<Sky1> Sky1::self() { return std::static_pointer_cast<Sky1>(shared_from_this()); }

// The weak reference keeps an open menu from prolonging the quest's life. If the quest has gone,
// the pause taken when the talk began must still be removed, or the game would stay still.
std::function<void(int)> Sky1::handler(void (Sky1::*handle)(int)) {
    return [me = self(), handle](int index) {
        if (auto quest = me.lock()) (quest.get()->*handle)(index);
        else Main::unpause(nullptr);
    };
}

ui::DialogBox::CloseCallback Sky1::then(void (Sky1::*step)()) {
    return cutscenes::Talk::afterSlideOut([me = self(), step] {
        if (auto quest = me.lock()) (quest.get()->*step)();
    });
}

// ---- Entering and leaving ----

void Sky1::enter(Followers& party) {
    // Any bit stops the warning, so it is also skipped when update has already set DONE. No pause
    // is taken here, which is why select_stayleave removes none.
    if (state == 0) {
        state = ENTERED;
        Main::openMenuLater(std::make_shared<ui::DialogBox>(
            warning, then(&Sky1::stayleave),
            ui::DialogBoxOptions{
                .align = ui::WindowAlign::Top, .columns = cutscenes::Talk::COLUMNS, .lines = WARNING_LINES}));
    }
    // The follow bits stay set after the reunion, so this test must come first or the fairy would
    // be created again. Before the reunion only one of the two bits can be set, since meeting the
    // second fairy leads to uniteFairies instead of fairy_handle.
    if (state & REUNITED) return;
    if (state & PIA_FOLLOWS)
        followFairy(party, party.tileX() - 1, party.tileY(), 0);
    else if (state & LIA_FOLLOWS)
        followFairy(party, party.tileX() - 1, party.tileY(), 1);
}

void Sky1::stayleave() { offerChoices({{"Continue", SKY1_FIGHT_ICON}, {"Depart", SKY1_LEAVE_ICON}}, select_stayleave); }

void Sky1::select_stayleave(int index) {
    // Only "Depart" acts; "Continue" and a closed menu (-1) both leave the party where it is.
    if (index != 1 || !Main::instance) return;
    Main::playSFX("travel");
    Main::instance->leaveArea();
}

// ---- Touching ----

void Sky1::handleMisc(int m, Followers& party, int x, int y) {
    Area::handleMisc(m, party, x, y);
    if (!Main::player) return;
    switch (m) {
    case AMBUSH_TRIGGER:
        // Removed before the fight, so each trigger springs only once.
        placeEvent(x, y, -1);
        // Scales a random fraction to a kind from 0 to 4: 0.5 gives 2.5, so kind 2, which
        // handleAttack turns into enemy group 12.
        return handleAttack(static_cast<int>(std::floor(kit::random() * AMBUSH_KINDS)), party, x, y);
    case SANDMAN:
        // Saves before the talk, while the Sand Man is still on the map and nothing has been
        // chosen.
        Main::autosave();
        Main::pause(nullptr);
        if (state & REUNITED)
            Main::openMenuLater(cutscenes::Talk::talk(SANDMAN_SPEAKER, dialog[4], then(&Sky1::choice3)));
        else
            Main::openMenuLater(cutscenes::Talk::talk(SANDMAN_SPEAKER, dialog[0], then(&Sky1::choice1)));
        return;
    case PIA:
    case LIA:
        // Once reunited the fairies have nothing more to ask or give.
        if (state & REUNITED) return;
        Main::pause(nullptr);
        // Tests the bit of the other fairy: touching Pia while Lia follows, or the reverse, brings
        // the reunion.
        if (state & (m == PIA ? LIA_FOLLOWS : PIA_FOLLOWS)) return uniteFairies(party, x, y);
        return talkToFairy(m, x, y);
    case NOTE: return Tomb1::showQuestComplete();
    default: return;
    }
}

// ---- The ambushes ----

void Sky1::handleAttack(int kind, Followers& party, int, int) {
    // The drift sways the same tile layer that is about to shake, so it ends first.
    if (auto d = drift.lock()) d->end();
    Main::pause(nullptr);
    std::weak_ptr<Sky1> me = self();
    std::weak_ptr<Followers> walker = party.sharedAs<Followers>();
    int group = AMBUSH_GROUP + kind;
    // The battle starts between frames, never inside the shake's own frame.
    auto attack = [me, walker, group] {
        kit::MainThread::post([me, walker, group] {
            // Comes before the checks, so the pause is removed even if the quest or the party has
            // gone by now.
            Main::unpause(nullptr);
            auto quest = me.lock();
            auto p = walker.lock();
            if (quest && p && Main::instance) quest->callReinforcements(group, *p, Area::ambush);
        });
    };
    Main::playSFX("air");
    // Without a tile layer there is no shake to call onEnd, so the attack is started directly.
    if (!party.area || !party.area->tiles) return attack();
    Shake::start(party.area->tiles, {.ct = SHAKE_TIME, .power = SHAKE_POWER, .onEnd = attack});
}

// ---- The fairies ----

void Sky1::talkToFairy(int which, int x, int y) {
    bool pia = which == PIA;
    // Does not use handler, which passes on only an index: the answer also needs to know which
    // fairy was asked and on which cell.
    auto ask = cutscenes::Talk::afterSlideOut([me = self(), which, x, y] {
        offerChoices({{"Help", Main::SKILL_ST + HELP_SKILL}, {"Leave", SKY1_LEAVE_ICON}}, [me, which, x, y](int index) {
            if (auto quest = me.lock()) quest->fairy_handle(which, x, y, index);
            else Main::unpause(nullptr);
        });
    });
    Main::openMenuLater(cutscenes::Talk::talk(pia ? PIA_SPEAKER : LIA_SPEAKER, dialog[pia ? 7 : 8], ask));
}

void Sky1::fairy_handle(int which, int x, int y, int index) {
    AreaRenderer* view = shownView();
    Followers* party = view ? view->party() : nullptr;
    if (index == 0 && party) {
        hidePicture(x, y);
        // The bit is what lasts: enter uses it to create the follower again on a later visit.
        state |= which == PIA ? PIA_FOLLOWS : LIA_FOLLOWS;
        followFairy(*party, x, y, which == PIA ? 0 : 1);
    }
    // Reached for "Help", "Leave" and a closed menu alike, and also when the view has gone, so the
    // pause from handleMisc ends here in each case.
    Main::unpause(nullptr);
}

void Sky1::followFairy(Followers& party, int x, int y, int picture) {
    // Drops the old fairy first, so that no more than one follows.
    dropFairy();
    fairy = Fairy::create(party, x, y, picture);
}

void Sky1::dropFairy() {
    // The lock holds the fairy alive while its parent lets go of it.
    if (auto follower = fairy.lock())
        if (auto* holder = follower->parent()) holder->removeChild(follower.get());
    fairy.reset();
}

void Sky1::uniteFairies(Followers&, int x, int y) {
    // Both lines are the same whichever fairy was touched; the cell is passed on because
    // reunion_end must hide the one standing there.
    auto end = cutscenes::Talk::afterSlideOut([me = self(), x, y] {
        if (auto quest = me.lock()) quest->reunion_end(x, y);
        else Main::unpause(nullptr);
    });
    Main::openMenuLater(
        cutscenes::Talk::talk(LIA_SPEAKER, dialog[9], cutscenes::Talk::nextTalk(PIA_SPEAKER, dialog[10], end)));
}

void Sky1::reunion_end(int x, int y) {
    hidePicture(x, y);
    // The event remains in the cell, so this bit is what stops a second gift. It also switches the
    // Sand Man to his welcome and choice3.
    state |= REUNITED;
    dropFairy();
    Main::unpause(nullptr);
    Events::addItem(GIFT_ITEM, 1, true);
}

// ---- The Sand Man ----

void Sky1::choice1() {
    offerChoices({{"Fight", SKY1_FIGHT_ICON}, {"Question", NO_ICON}, {"Leave", SKY1_LEAVE_ICON}},
                 handler(&Sky1::choice1_handle));
}

// Asking the question leads on to choice2, the same menu without the question, so it can be asked
// once per talk. Any index other than 0 or 1, including -1, ends the talk.
void Sky1::choice1_handle(int index) {
    int me = playerSpeaker();
    if (index == 0)
        Main::openMenuLater(cutscenes::Talk::talk(me, dialog[1], then(&Sky1::divaradevo_boss)));
    else if (index == 1)
        Main::openMenuLater(cutscenes::Talk::talk(
            me, dialog[2], cutscenes::Talk::nextTalk(SANDMAN_SPEAKER, dialog[3], then(&Sky1::choice2))));
    else
        Main::unpause(nullptr);
}

void Sky1::choice2() {
    offerChoices({{"Fight", SKY1_FIGHT_ICON}, {"Leave", SKY1_LEAVE_ICON}}, handler(&Sky1::choice2_handle));
}

void Sky1::choice2_handle(int index) {
    if (index == 0) divaradevo_boss();
    else Main::unpause(nullptr);
}

void Sky1::choice3() {
    offerChoices({{"Fight", SKY1_FIGHT_ICON}, {"Accept Allegiance", Main::SKILL_ST + ALLIANCE_SKILL}},
                 handler(&Sky1::choice3_handle));
}

void Sky1::choice3_handle(int index) {
    int me = playerSpeaker();
    if (index == 0) Main::openMenuLater(cutscenes::Talk::talk(me, dialog[5], then(&Sky1::divaradevo_boss)));
    else if (index == 1) Main::openMenuLater(cutscenes::Talk::talk(me, dialog[6], then(&Sky1::accept_alliance)));
    else Main::unpause(nullptr);
}

void Sky1::removeSandman(int x, int y) {
    // The bounds are checked before the cell is read, since neighbours of a tile at the map's edge
    // can lie outside it.
    if (contains(x, y) && Tile::unpackEvent(getTile(x, y)) == layout().firstMisc() + SANDMAN + 1) placeEvent(x, y, -1);
}

void Sky1::finishBesideSandman(int tileX, int tileY) {
    state |= DONE;
    // The leader stands next to the Sand Man, on a side not recorded, so all four are tried: from
    // (10, 4) these are (9, 4), (11, 4), (10, 3) and (10, 5). From (-1, -1), when there is no
    // leader, each neighbour has a negative coordinate and nothing is removed.
    for (auto [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) removeSandman(tileX + dx, tileY + dy);
}

void Sky1::divaradevo_boss() {
    // Taken while the area is still the current view; under another view leaderTile could only
    // give (-1, -1). The callback after the battle reuses this position for exitAt.
    auto [tx, ty] = leaderTile(shownView());
    // Runs before the battle starts, so DONE does not wait for a victory.
    finishBesideSandman(tx, ty);
    std::weak_ptr<Sky1> me = self();
    QuestBattle::start(*this, *events->enemy_groups.at(BOSS_GROUP),
                       {.levelBonus = QuestBattle::BOSS_BONUS, .boss = true,
                        .onVictory = [me] { if (auto q = me.lock()) q->events->openBox(true); },
                        .then = [me, tx = tx, ty = ty] {
                            // Only the exit needs the quest; the two calls after it run even if it
                            // has gone. The save comes last so that it includes what they changed.
                            if (auto q = me.lock()) q->exitAt(tx, ty, false);
                            Tomb1::becomeDistinguished();
                            Main::autosave();
                        }});
}

void Sky1::accept_alliance() {
    std::vector<std::shared_ptr<Follower>> newKinds;
    Main::convertFollower(*events->enemy_groups.at(BOSS_GROUP)->team.at(BOSS_MEMBER), newKinds);
    // With no new kind to present there is no window whose closing could continue the story, so
    // the ending is called directly.
    if (newKinds.empty()) return alliance_end();
    Main::openMenuLater(std::make_shared<ui::ConvertedInfo>(newKinds, [me = self()] {
        // Posted, so that alliance_end, which leaves the area, runs after the window's own
        // callback has returned.
        kit::MainThread::post([me] {
            if (auto quest = me.lock()) quest->alliance_end();
        });
    }));
}

// The peaceful counterpart of the steps around the boss battle. The leader's tile is read first
// because both the removal and the exit depend on it, and the save is again last.
void Sky1::alliance_end() {
    auto [tx, ty] = leaderTile(shownView());
    finishBesideSandman(tx, ty);
    exitAt(tx, ty, false);
    Tomb1::becomeDistinguished();
    Main::autosave();
}

} // namespace world::quest
