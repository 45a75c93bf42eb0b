// The sounds of the battle animations, by the tables of the animations: each effect
// number's sound and priority, what every skill's animation asks the battle screen for
// (and the screen then plays), and what every spell's animation plays at once.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "battlescreen/AnimationFixture.h"
#include "skill/Skill.h"
#include "skill/Spell.h"
#include "skill/anim/SkillAnim.h"
#include "skill/anim/SpellAnim.h"
#include "sound/SoundLog.h"

namespace {

using battlescreen_test::AnimationTest;
using skill::SkillAnim;
using sound_test::SoundLog;
using Sounds = std::vector<std::string>;

// The sound of each effect number; its priority is the number itself.
const char* const EFFECT_SOUNDS[SkillAnim::EFFECTS] = {
    "arrow", "arrow", "earth",  "sword",  "sword",  "sword", "summon", "physical", "fire",   "water",
    "earth", "air",   "holy",   "dark",   "eye",    "elec",  "charge", "poison",   "ice",    "poison",
    "ghost", "holy",  "dark",   "dark",   "summon", "air",   "fire",   "air",      "magic",  "earthquake"};

struct AnimationSounds : AnimationTest {
    SoundLog log;

    void forget() {
        screen().priority = -1;
        screen().sfx.clear();
        log.take();
    }
    // The frame plays what the animations asked for.
    Sounds nextFrame() {
        shell.headless->step();
        return log.take();
    }
};

TEST_F(AnimationSounds, EveryEffectNumberAsksForItsSoundAtItsPriorityOrPlaysItAtOnce) {
    for (int n = 0; n < SkillAnim::EFFECTS; ++n) {
        SCOPED_TRACE(n);
        forget();
        SkillAnim::playSFX(n);
        EXPECT_EQ(screen().sfx, EFFECT_SOUNDS[n]);
        EXPECT_EQ(screen().priority, n);
        EXPECT_EQ(nextFrame(), Sounds{EFFECT_SOUNDS[n]});
        SkillAnim::playSFXInstant(n);
        EXPECT_EQ(log.take(), Sounds{EFFECT_SOUNDS[n]}) << "at once, outside the one sound a frame";
    }
    for (int n : {-1, SkillAnim::EFFECTS}) {
        SkillAnim::playSFX(n);
        SkillAnim::playSFXInstant(n);
        EXPECT_EQ(nextFrame(), Sounds{}) << n;
    }
}

// The animation of every skill id, ten ids a row, as the animation table gives them:
// "linear n", "invlinear n", "swing n", "curved n", "chain n" and "fade n" sound effect n;
// the named animations have their own sounds; "weapon" sounds the user's weapon (its own
// test) and no_anim and hide are silent.
TEST_F(AnimationSounds, EverySkillAnimationAsksForTheSoundOfItsTable) {
    const char* const rows[] = {
        "weapon, weapon, weapon, weapon, no_anim, physical, physical, no_anim, physical, physical",
        "no_anim, linear 21, hide, physical, physical, physical, linear 14, physical, linear 14, physical",
        "linear 15, physical, physical, invlinear 23, physical, physical, invlinear 23, harden, linear 15, physical",
        "no_anim, self_destruct, magic 0xF0F0B4 0.75, song, daze, fade 24, shuffle, linear 8, linear 8, linear 8",
        "curved 8, weapon, chain 26, linear 9, curved 9, linear 9, magic 0x0080FF 1, curved 10, fade 24, earthquake",
        "fade 24, linear 11, linear 27, linear 11, chain 25, daze2, linear 21, linear 12, weapon, daze",
        "curved 12 up 100, linear 21, curved 13, linear 13, linear 14, magic 0x300060 1, physical, swarm, "
        "curved 15 up 100, linear 15",
        "chain 15, linear 15, linear 16, storm, swing 3, swing 3, linear 17, linear 17, linear 17, weapon",
        "magic 0x00FF00 1, linear 17, magic 0x53C300 0.75, draining_vines, magic 0xFA678A 1, linear 18, linear 18, "
        "linear 18, weapon, storm",
        "linear 19, linear 19, linear 22, swing 3, linear 14, linear 20, linear 20, invlinear 23, no_anim",
    };
    struct Named {
        const char* name;
        const char* sound;
        int priority;
    };
    const Named named[] = {{"physical", "physical", 7}, {"magic", "air", 25},    {"daze", "holy", 12},
                           {"daze2", "holy", 12},       {"self_destruct", "dark", 13}, {"song", "song", 7},
                           {"swarm", "song", 7},        {"shuffle", "travel", 7}, {"harden", "travel", 7},
                           {"storm", "magic", 28},      {"draining_vines", "magic", 28}, {"earthquake", "earthquake", 29},
                           {"no_anim", "", -1},         {"hide", "", -1}};
    int id = 0;
    for (const char* row : rows) {
        std::istringstream entries(row);
        for (std::string entry; std::getline(entries, entry, ','); ++id) {
            std::istringstream words(entry);
            std::string maker;
            int n = -1;
            words >> maker >> n;
            if (maker == "weapon") continue;
            std::string sound;
            int priority = n;
            if (n >= 0) sound = EFFECT_SOUNDS[n];
            for (const Named& k : named)
                if (maker == k.name) sound = k.sound, priority = k.priority;
            SCOPED_TRACE("skill " + std::to_string(id) + ":" + entry);
            forget();
            SkillAnim::anim_func.at(id)(&skill::Skill::list.at(id), ours(1), &theirsAt(1));
            EXPECT_EQ(screen().sfx, sound);
            EXPECT_EQ(screen().priority, priority);
            EXPECT_EQ(nextFrame(), sound.empty() ? Sounds{} : Sounds{sound});
        }
    }
    EXPECT_EQ(id, 99) << "the table covers every skill";
}

TEST_F(AnimationSounds, EverySpellAnimationPlaysTheSoundOfItsTableAtOnceAndOnlyOnce) {
    const char* const sounds[] = {"summon", "charge", "travel", "eye",  "holy", "travel", "air",   "magic", "",
                                  "magic",  "holy",   "holy",   "holy", "holy", "magic",  "elec",  "holy",  "holy",
                                  "eye",    "fire",   "magic",  "dark", "magic", "fire",  "dark",  "fire"};
    ASSERT_EQ(std::size(sounds), skill::SpellAnim::anim_func.size());
    for (size_t id = 0; id < std::size(sounds); ++id) {
        SCOPED_TRACE("spell " + std::to_string(id));
        forget();
        skill::SpellAnim::anim_func[id](skill::Spell::list.at(id), *Main::player, &theirsAt(1));
        EXPECT_EQ(log.take(), *sounds[id] ? Sounds{sounds[id]} : Sounds{});
        EXPECT_EQ(screen().priority, -1) << "no request to the screen";
    }
}

} // namespace
