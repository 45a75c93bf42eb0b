// The tournament from its opening to the end of the game: two battles (the first saved
// as it starts, the final not), the party arrangement between them, and the celebration
// with its pictures and music.
#include "StoryFixture.h"
#include "controller/Credits.h"
#include "controller/GameOver.h"
#include "cutscenes/DialogBackground.h"
#include "cutscenes/Scene19.h"
#include "model/Follower.h"
#include "ui/followers/FollowerManager.h"

using cutscenes::Scene19;
using confrontation_end::autosaved;
using confrontation_end::forgetAutosave;
using confrontation_end::lose;
using confrontation_end::opponent;
using confrontation_end::win;
using cutscenes_test::SceneStage;

namespace {

constexpr int FADE_FRAMES = cutscenes::DialogBackground::FADE_FRAMES;

struct TournamentTest : StoryFixture {
    // Null while another view, such as a battle, is shown. A non-null result after a battle
    // therefore means the tournament scene has come back.
    Scene19* view() { return dynamic_cast<Scene19*>(Main::instance->getView()); }
    int pictures() {
        int n = 0;
        // Without a tournament view the loop does not run and the count is 0. Otherwise each child
        // that is a picture adds one.
        for (int i = 0; view() && i < view()->numChildren(); ++i)
            n += dynamic_cast<cutscenes::DialogBackground*>(view()->getChildAt(i)) != nullptr;
        return n;
    }
    // Plays through the first part and its battle, to the party arrangement.
    void toTheFinal() {
        // The step is set before the scene is made. The tests that end in a defeat expect to find
        // this same 12 afterwards.
        map::MapPoint::setProgress(12);
        show<Scene19>();
        auto opening = scene.playThrough();
        EXPECT_EQ(SceneStage::speakers(opening), (Speakers{"AcademyHead"}));
        EXPECT_GT(opening.size(), 1u) << "the long welcome is paged in one box";
        // A failed ASSERT leaves only this helper, not the test that called it, so the test's own
        // checks still run after it.
        ASSERT_EQ(opponent(), "Boudri");
        EXPECT_TRUE(autosaved());
        win(scene);
        EXPECT_EQ(SceneStage::speakers(scene.playThrough()), (Speakers{"Boudri", "Kel"}));
        ASSERT_NE(view(), nullptr);
        // This is the scene's own part, not the story step: it is 1 after the first battle and 2
        // after the final, while MapPoint::getPart() gives the step.
        EXPECT_EQ(view()->getPart(), 1);
        scene.shell.pastMosaic();
        auto words = scene.playThrough();
        EXPECT_EQ(SceneStage::speakers(words), (Speakers{"Kel", "Ryga", "Kel", ""}));
        EXPECT_EQ(words.back().text, Scene19::PARTY_NOTICE) << "a plain notice before the party screen";
        scene.step(10);
        // The first battle has left an automatic save. It is removed here so that autosaved()
        // later speaks of the final alone.
        forgetAutosave();
    }
    // Closes the party screen unchanged, which starts the final.
    void toTheFinalBattle() {
        toTheFinal();
        ASSERT_NE(SceneStage::top<ui::FollowerManager>(), nullptr) << "the party screen follows the notice";
        scene.key(SceneStage::ESCAPE);
        scene.step(10);
    }
};

}  // namespace

// Follows the winning way through: the final, the talk after it, the celebration and the credits.
// Each stage begins where playThrough left the one before, so the order of the steps matters.
TEST_F(TournamentTest, ThePlayerBecomesOvergodAndTheGameEnds) {
    toTheFinalBattle();
    ASSERT_EQ(opponent(), "Ryga") << "closing it unchanged starts the final";
    EXPECT_FALSE(autosaved()) << "the final writes no automatic save";
    win(scene);
    EXPECT_EQ(SceneStage::speakers(scene.playThrough()), (Speakers{"Ryga", "Kel", "Ryga", "Kel", "Ryga"}));
    ASSERT_NE(view(), nullptr);
    EXPECT_EQ(view()->getPart(), 2);
    scene.shell.pastMosaic();
    // Three pages in two runs of speakers. The limit stops before the celebration, whose boxes the
    // loop below has to see one at a time.
    EXPECT_EQ(SceneStage::speakers(scene.playThrough(3)), (Speakers{"AcademyHead", "Kel"}));

    // The celebration: seven wishes over pictures of their homes, then the last talk.
    std::vector<std::pair<std::string, int>> wishes;
    while (scene.waitForBox()) {
        if (wishes.size() == 2) {
            scene.step(20);  // the picture has slid in
            scene.stage().savePng(SceneStage::shot("celebration"));
        }
        scene.step(FADE_FRAMES);  // the last box's picture has faded away
        // The speaker and the number of pictures are noted while the box still stands, since
        // playThrough(1) then dismisses just this page.
        wishes.push_back({SceneStage::plateName(*SceneStage::topBox()), pictures()});
        scene.playThrough(1);
    }
    // One entry for each page: 0 to 6 are the wishes, and 7 to 13 the talk that follows without
    // pictures.
    ASSERT_EQ(wishes.size(), 14u);
    EXPECT_EQ(wishes[0], (std::pair<std::string, int>{"Lindi", 1}));
    EXPECT_EQ(wishes[6].first, "Didevu");
    EXPECT_EQ(wishes[7], (std::pair<std::string, int>{"AcademyHead", 0})) << "the pictures leave with their boxes";
    // Either piece passes, as the first may have given way to the loop by the time the talk is
    // over.
    EXPECT_TRUE(Main::cur_bgm == Scene19::PARTY_MUSIC || Main::cur_bgm == Scene19::PARTY_LOOP) << Main::cur_bgm;
    EXPECT_EQ(map::MapPoint::getPart(), 15);
    // Stops at the first frame that shows the credits; the limit of 120 frames makes a missing
    // ending fail instead of hang.
    for (int i = 0; i < 120 && !dynamic_cast<Credits*>(Main::instance->getView()); ++i) scene.step();
    EXPECT_NE(dynamic_cast<Credits*>(Main::instance->getView()), nullptr) << "\"The End\" and the credits end the game";
}

TEST_F(TournamentTest, APartyThatCannotFightEndsTheGameBeforeTheFinal) {
    toTheFinal();
    for (auto* list : {&Main::player_team, &Main::player_reserves})
        for (auto& f : *list) f->heal(-f->max_hp());
    ASSERT_NE(SceneStage::top<ui::FollowerManager>(), nullptr);
    scene.key(SceneStage::ESCAPE);
    scene.step(10);
    scene.shell.pastMosaic();
    // With the party down, closing the party screen has to lead to the game over without a battle
    // in between.
    EXPECT_FALSE(Main::isBattle());
    EXPECT_NE(dynamic_cast<GameOver*>(Main::instance->getView()), nullptr);
    EXPECT_EQ(map::MapPoint::getPart(), 12);
}

TEST_F(TournamentTest, LosingTheFinalEndsTheGameAtTheTournamentsStep) {
    toTheFinalBattle();
    ASSERT_EQ(opponent(), "Ryga");
    lose(scene);
    EXPECT_NE(dynamic_cast<GameOver*>(Main::instance->getView()), nullptr);
    // Neither the first victory nor the defeat moves the story on; only the finished celebration
    // reaches step 15.
    EXPECT_EQ(map::MapPoint::getPart(), 12);
}
