#pragma once
// Stand-in for the visual effects the battle screen shows until they are built: the
// overlays of a location (pulsing lights over cave, woods, volcano and sky battles,
// the dungeon's torches, the beach's waves, the ice's shared snow) and the skill and
// spell animations with their projectiles, flashes, shakes and sounds. Each call is
// the one place the battle screen reaches that effect; here they show nothing.
class Deity;
class BattleRenderer;
class FollowerRenderer;
namespace kit {
class Sprite;
}
namespace skill {
class Skill;
class Spell;
}

class PlaceholderBattleEffects {
public:
    // Lights, torches, waves or snow of the location, under (torches, waves, the
    // volcano's light: at child 0) or over (the rest: appended) the follower sprites.
    static void addOverlays(kit::Sprite& target, int location) {}
    // skill::SkillAnim::anim_func[skill.id](skill, user, target).
    static void skillAnimation(const skill::Skill& skill, FollowerRenderer& user, FollowerRenderer* target) {}
    // skill::SpellAnim::anim_func[spell.id](spell, deity, target).
    static void spellAnimation(BattleRenderer& screen, const skill::Spell& spell, Deity& deity,
                               FollowerRenderer* target) {}
};
