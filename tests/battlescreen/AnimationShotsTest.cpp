// Pictures of animations in mid-flight, written under the build folder for a person
// to look at: a lobbed shot, a chain, an area flash with a shake, and a spell. Each
// must change the screen while it shows.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "AnimationFixture.h"
#include "skill/Skill.h"
#include "skill/Spell.h"
#include "skill/anim/SkillAnim.h"
#include "skill/anim/SpellAnim.h"

namespace battlescreen_test {
namespace {

using skill::SkillAnim;
using skill::SpellAnim;

const std::filesystem::path RUN_DIR = std::filesystem::current_path();

struct AnimationShotsTest : AnimationTest {
    std::vector<uint32_t> pixels() {
        const auto& fb = shell.headless->render();
        std::vector<uint32_t> out;
        for (int y = 0; y < fb.height(); ++y)
            for (int x = 0; x < fb.width(); ++x) out.push_back(fb.getPixel32(x, y));
        return out;
    }
    // Saves the screen and counts the pixels the animation's effects change.
    int shot(const std::string& name, int before) {
        auto dir = RUN_DIR / "animation-shots";
        std::filesystem::create_directories(dir);
        shell.headless->savePng((dir / (name + ".png")).string());
        auto with = pixels();
        auto effects = addedSince(before);
        for (auto& e : effects) e.lock()->visible = false;
        auto without = pixels();
        for (auto& e : effects) e.lock()->visible = true;
        int changed = 0;
        for (size_t i = 0; i < with.size(); ++i) changed += with[i] != without[i];
        return changed;
    }
};

TEST_F(AnimationShotsTest, ALobbedShotAChainAnAreaFlashAndASpellInMidFlight) {
    struct Case {
        const char* name;
        int skill;  // or -1 for the spell
        int spell;
        int frames;
    };
    const Case cases[] = {{"skill-40-lobbed-fire", 40, -1, 4},
                          {"skill-70-lightning-chain", 70, -1, 6},
                          {"skill-49-earthquake", 49, -1, 4},
                          {"spell-19-fire-chain", -1, 19, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = mark();
        if (c.skill >= 0)
            SkillAnim::anim_func[c.skill](&skill::Skill::list[c.skill], ours(0), &theirsAt(0));
        else
            SpellAnim::show(skill::Spell::list[c.spell], *enemy, &theirsAt(1));
        shell.headless->step(c.frames);
        EXPECT_GT(shot(c.name, before), 50);
        shell.headless->step(80);
    }
}

} // namespace
} // namespace battlescreen_test
