// Frames of the battle screen in the middle of its attacks, headless: the game's own
// frame (sprites, panel, captions, the battle's steps, the skill animations and the
// woods' pulsing light) and the drawing of the whole stage, at the game's window size
// and at full HD. A battle that ends is replaced by a fresh one outside the timing.
// The busy variant also starts one more skill animation every frame, going through
// every skill in turn, so about thirteen effects fly at once; the rested one takes the
// game's rest between frames, as the running game pays them.
#include <benchmark/benchmark.h>

#include "FrameHarness.h"

#include <memory>

#include "battle/Battle.h"
#include "battlescreen/BattleRenderer.h"
#include "battlescreen/FollowerRenderer.h"
#include "kit/HeadlessStage.h"
#include "kit/Random.h"
#include "map/MapLocation.h"
#include "model/Deity.h"
#include "model/Follower.h"
#include "model/FollowerType.h"
#include "shell/Main.h"
#include "skill/Skill.h"
#include "skill/anim/SkillAnim.h"

namespace {

constexpr int KINDS[] = {3, 2, 4};
constexpr int LEVEL = 12;
constexpr int LEAD_IN = 40;  // walk-in and the first attacks

class BattleFrames {
public:
    BattleFrames(int width, int height) {
        BenchFolder::enter();
        headless_ = std::make_unique<kit::HeadlessStage>(width, height);
        controller_ = Main::start(headless_->stage());
        headless_->step(Main::SPLASH_FRAMES + 12);
        kit::Random::seed(5);
        Main::SHOW_HELP = 999;
        map::MapLocation::cur_location = 3;
        Main::newGame("Bench", 0, 1, KINDS[0]);
        Main::player->level = LEVEL;
        BattleRenderer::FRAME_RATE = BattleRenderer::MIN_FR;
        startBattle();
    }
    ~BattleFrames() {
        battle_.reset();
        controller_.reset();
        headless_.reset();
    }
    void startBattle() {
        auto enemy = std::make_shared<Deity>(0, LEVEL);
        battle_ = std::make_shared<Battle>(Main::player, enemy);
        for (int kind : KINDS) {
            battle_->team1.push_back(std::make_shared<Follower>(Main::player, FollowerType::list.at(kind), LEVEL));
            battle_->team2.push_back(std::make_shared<Follower>(enemy, FollowerType::list.at(kind), LEVEL));
        }
        Main::player_team = battle_->team1;
        Main::instance->startBattle(battle_, BattleRenderer::WOODS, [] {}, false);
        headless_->step(LEAD_IN);
    }
    void frame() {
        headless_->step();
        headless_->render();
    }
    void shot(const std::string& view, int width, int height) { FrameHarness::shot(*headless_, view, width, height); }
    bool over() const { return battle_->result != Battle::IN_PROGRESS; }
    // Starts the next skill's animation from the first sprite of one side onto the other's.
    void animate() {
        auto& screen = Main::getBattle();
        if (screen.team1->numChildren() == 0 || screen.team2->numChildren() == 0) return;
        auto* user = static_cast<FollowerRenderer*>(screen.team1->getChildAt(0));
        auto* target = static_cast<FollowerRenderer*>(screen.team2->getChildAt(0));
        const auto& anims = skill::SkillAnim::anim_func;
        next_ = (next_ + 1) % static_cast<int>(anims.size());
        anims[next_](&skill::Skill::list.at(next_), *user, target);
    }

private:
    std::unique_ptr<kit::HeadlessStage> headless_;
    std::shared_ptr<Main> controller_;
    std::shared_ptr<Battle> battle_;
    int next_ = 0;
};

// Battle frames one after another; with `busy` a skill animation more each frame, with
// `rested` the game's rest between frames (outside the timing) before each.
void battleFrames(benchmark::State& state, bool busy, bool rested) {
    BattleFrames frames(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (!busy && !rested) frames.shot("Battle", static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    auto settle = [&] {
        for (int i = 0; rested && i < FrameHarness::SETTLING_FRAMES; ++i) frames.frame();
    };
    settle();
    for (auto _ : state) {
        if (rested) FrameHarness::rest(state);
        if (busy) frames.animate();
        frames.frame();
        if (frames.over()) {
            state.PauseTiming();
            frames.startBattle();
            settle();
            state.ResumeTiming();
        }
    }
}

} // namespace

BENCHMARK_CAPTURE(battleFrames, busy, true, false)
    ->Name("BM_BattleFrameBusy")
    ->Args({640, 448})
    ->Args({1920, 1080})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(battleFrames, calm, false, false)
    ->Name("BM_BattleFrame")
    ->Args({640, 448})
    ->Args({1920, 1080})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(battleFrames, rested, false, true)
    ->Name("BM_BattleFrameRested")
    ->Args({640, 448})
    ->Args({1920, 1080})
    ->Iterations(FrameHarness::RESTED_FRAMES)
    ->Unit(benchmark::kMillisecond);
