// The volcano's script: burning vents, the painted stretch of the fire wall, the lair door
// into the ruler's encounter, the exit and the rival's note.
#include <algorithm>

#include "battlescreen/BattleRenderer.h"
#include "cutscenes/Scene18.h"
#include "cutscenes/Talk.h"
#include "model/EType.h"
#include "model/Follower.h"
#include "model/FollowerType.h"
#include "shell/Main.h"
#include "skill/anim/ProjectileFade.h"
#include "skill/anim/SkillAnim.h"
#include "ui/BounceWriter.h"
#include "world/AreaRenderer.h"
#include "world/Followers.h"
#include "world/quest/Cave2.h"
#include "world/quest/Volcano1.h"

namespace world::quest {

namespace {
constexpr int FIRE_SOUND = 26, FIRE_PICTURE = 26;
constexpr uint32_t DAMAGE_COLOR = 0xFF0000;
constexpr int DAMAGE_SIZE = 10, DAMAGE_Y = -24, VOLCANO1_DAMAGE_HOLD = 4, CHAR_HALF_WIDTH = 5;
// This floor applies only to the number on screen; burn still deals the unclamped amount.
constexpr double LEAST_SHOWN = 0.06;
const std::string VOLCANO1_WEAK = "\x05", VOLCANO1_STRONG = "\x06";  // resisted and doubled damage marks
} // namespace

void Volcano1::handleMisc(int m, Followers& party, int x, int y) {
    Area::handleMisc(m, party, x, y);
    switch (m) {
    case HIDDEN_VENT:
        // The vent is packed on top of what the cell already holds, and only the first time. Later
        // steps on the same cell skip the redraw and just burn.
        if (!tileAt(VENT).is(getTile(x, y))) {
            setTileMask(x, y, tileAt(VENT).pack(getTile(x, y)));
            if (party.area) party.area->refreshChunks();
        }
        [[fallthrough]];
    case FIRE_VENT:
        flameDamage(party, FLAME);
        party.moveBack();
        return;
    case LAIR_DOOR: {
        // The save comes before the door changes and the state is set, so a loaded game stands
        // before the encounter with the door still in place.
        Main::autosave();
        makeExit(x, y, EXIT);
        state = COMPLETE;
        cutscenes::EncounterScene::show(std::make_shared<cutscenes::Scene18>(shared_from_this()));
        return;
    }
    case EXIT: return exit(party);
    case NOTE: return Cave2::showQuestComplete();
    case PAINTED_VENT: {
        // Without a player the remark is skipped, but the painted vents still go.
        if (Main::player) {
            int me = playerSpeaker();
            Main::openMenuLater(cutscenes::Talk::talk(me, fakeVent, nullptr));
        }
        removePaintedVents();
        return;
    }
    default: return;
    }
}

void Volcano1::removePaintedVents() {
    // A cell's event field holds the misc code plus one, hence the -1 in the comparison. The whole
    // painted stretch is cleared at once, so the remark comes up a single time.
    int painted = layout().firstMisc() + PAINTED_VENT;
    for (int x = 0; x < getTileWidth(); ++x)
        for (int y = 0; y < getTileHeight(); ++y)
            if (Tile::unpackEvent(getTile(x, y)) - 1 == painted) placeEvent(x, y, -1);
}

void Volcano1::flameDamage(Followers& party, double amount) {
    // This pause is released only inside burn, so burn has to run exactly once: either as the
    // first number's onEnd or directly at the bottom when no number was made.
    Main::pause(nullptr);
    skill::SkillAnim::playSFXInstant(FIRE_SOUND);
    auto burn = [amount] {
        // If the view has changed meanwhile the damage is dropped, but the pause must still be
        // released.
        if (Main::isArea()) Main::damageActiveFollowers(amount, FIRE);
        Main::unpause(nullptr);
    };
    int n = party.numChildren();
    int team = static_cast<int>(Main::player_team.size());
    bool continued = false;
    for (int i = 0; i < n; ++i) {
        auto* child = dynamic_cast<kit::DisplayObjectContainer*>(party.getChildAt(i));
        // The party's children stand in reverse team order: with three children, child 0 is member
        // 2 and child 2 is member 0. Children without a matching team member are skipped.
        int member = n - 1 - i;
        if (!child || member >= team) continue;
        child->addChild(std::make_shared<skill::ProjectileFade>(Main::PROJECTILE_ST + FIRE_PICTURE, nullptr));
        // The multiplier shapes only the text here: an amount of 2 with a multiplier of 0.5 shows
        // 1 and the weak mark. burn passes on the plain amount.
        double mod = EType::getMod(FIRE, *Main::player_team[member]->type);
        std::string text = Main::oneDecimal(std::max(LEAST_SHOWN, amount * mod)) +
                           (mod < 1 ? VOLCANO1_WEAK : mod > 1 ? VOLCANO1_STRONG : std::string{});
        // The shift centres the text over the follower: four characters, mark included, give x =
        // -20. Only the first number carries burn, otherwise each follower's number would deal the
        // damage again.
        child->addChild(ui::BounceWriter::create(
            {.color = DAMAGE_COLOR, .size = DAMAGE_SIZE, .text = text,
             .x = -double(CHAR_HALF_WIDTH * static_cast<int>(text.size())), .y = DAMAGE_Y,
             .extra = VOLCANO1_DAMAGE_HOLD, .delay = (BattleRenderer::FRAME_RATE >> 1) - 8,
             .onEnd = continued ? nullptr : std::function<void()>(burn)}));
        continued = true;
    }
    // With nobody to show a number on, the damage is dealt at once.
    if (!continued) burn();
}

} // namespace world::quest
