// Vysara's quiz played through its dialogs on the world map's own locations and the
// shipped event sets: right and wrong answers, the extra credit, giving up, and a world
// with too few discovered locations for six questions.
#include <algorithm>
#include <optional>
#include <set>

#include "map/MapLocation.h"
#include "map/MapPoint.h"
#include "ui/ChoiceDialog.h"
#include "ui/TextLines.h"
#include "../ShotFolder.h"
#include "EncounterStage.h"
#include "cutscenes/Quiz.h"
#include "world/Events.h"

using namespace encounters_test;
using cutscenes::Quiz;

namespace {

struct QuizTest : EncounterTest {
    std::optional<std::pair<bool, bool>> result;
    std::vector<std::string> kinds;  // "not", "where", "levels" in the order asked
    std::vector<std::string> asked;  // the locations asked about
    std::vector<std::string> replies;

    static std::shared_ptr<map::MapLocation> location(int i) {
        return std::dynamic_pointer_cast<map::MapLocation>(map::MapPoint::at(i));
    }
    // The first n locations among the quiz's points discovered, the others not (whatever
    // the story shows); points of other kinds stay visible.
    static void discover(int n) {
        for (int i = 0; i <= Quiz::LAST_POINT; ++i)
            if (auto p = location(i)) p->visible = n-- > 0;
            else map::MapPoint::at(i)->visible = true;
    }
    static constexpr int ALL = Quiz::LAST_POINT + 1;
    void start() {
        Quiz::start([this](bool passed, bool extra) {
            EXPECT_FALSE(result.has_value()) << "the result comes once";
            result = {passed, extra};
        });
    }

    static std::string kindName(int k) { return noBlanks(FollowerType::list[k]->name); }
    static const map::MapLocation* byName(const std::string& glyphs) {
        for (int i = 0; i <= Quiz::LAST_POINT; ++i)
            if (auto p = location(i); p && noBlanks(p->name) == glyphs) return p.get();
        return nullptr;
    }
    static bool holds(const map::MapLocation& p, int kind) {
        const auto& set = world::Events::enemies.at(p.events);
        return std::find(set.begin(), set.end(), kind) != set.end();
    }
    static int kindByName(const std::string& glyphs) {
        for (size_t k = 0; k < FollowerType::list.size(); ++k)
            if (kindName(static_cast<int>(k)) == glyphs) return static_cast<int>(k);
        return -1;
    }
    static std::string between(const std::string& s, const std::string& a, const std::string& b) {
        auto from = s.find(a) + a.size();
        return s.substr(from, s.rfind(b) - from);
    }

    // The right row of the question on show, worked out from the world alone.
    int rightRow(ui::ChoiceDialog& q) {
        std::string question = glyphsOf(q.entryText(0));
        std::vector<std::string> rows;
        for (int i = 1; i < q.entryCount(); ++i) rows.push_back(glyphsOf(q.entryText(i)));
        if (question.rfind("Which", 0) == 0) {
            kinds.push_back("not");
            auto* loc = byName(between(question, "NOTfoundin", "?"));
            if (!loc) {
                ADD_FAILURE() << question;
                return 1;
            }
            asked.push_back(loc->name);
            for (size_t i = 0; i < rows.size(); ++i)
                if (!holds(*loc, kindByName(rows[i]))) return static_cast<int>(i) + 1;
        } else if (question.rfind("Where", 0) == 0) {
            kinds.push_back("where");
            // "Where can a Meadow Hare be found?", "Where can an Iron Brute be found?"
            std::string named = between(question, "Wherecan", "befound?");
            int kind = -1;
            for (std::string article : {"an", "a"})
                if (kind < 0 && named.rfind(article, 0) == 0 && kindByName(named.substr(article.size())) >= 0) {
                    kind = kindByName(named.substr(article.size()));
                    EXPECT_EQ(article, ui::TextLines::article(kindName(kind))) << question;
                }
            int right = -1;
            for (size_t i = 0; i < rows.size(); ++i)
                if (holds(*byName(rows[i]), kind)) {
                    EXPECT_EQ(right, -1) << "only one answer holds the follower";
                    right = static_cast<int>(i) + 1;
                }
            asked.push_back(byName(rows[right - 1])->name);
            return right;
        } else if (question.rfind("What", 0) == 0) {
            kinds.push_back("levels");
            auto* loc = byName(between(question, "levelsarein", "?"));
            asked.push_back(loc->name);
            return Quiz::getEnemyLevels(loc->events) + 1;
        }
        ADD_FAILURE() << "unknown question " << question;
        return 1;
    }

    // Answers the six questions, right or wrong by turn; answers the extra credit (if it
    // comes) with the row given; returns when the quiz is over.
    void play(const std::function<bool(int)>& rightAt, int hydraRow = 2) {
        for (int n = 0; n < 10 && !result; ++n) {
            auto q = waitForChoice();
            if (!q) return;
            std::string question = glyphsOf(q->entryText(0));
            if (question.rfind("ExtraCredit", 0) == 0) {
                EXPECT_EQ(glyphsOf(q->entryText(2)), "Bog");
                if (hydraRow < 0) scene.shell.escape();
                else choose(*q, hydraRow);
                step(10);
                return;
            }
            int right = rightRow(*q);
            choose(*q, rightAt(n) ? right : right % 4 + 1);
            for (const auto& page : scene.playThrough()) replies.push_back(page.text);
        }
    }
};

TEST_F(QuizTest, SixRightAnswersEarnTheExtraCreditInTheFixedOrderOfQuestions) {
    discover(ALL);
    start();
    play([](int) { return true; });
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(*result, std::pair(true, true)) << "the Hydra lives in the bog";
    EXPECT_EQ(kinds, (std::vector<std::string>{"not", "where", "not", "levels", "where", "not"}));
    EXPECT_EQ(std::set<std::string>(asked.begin(), asked.end()).size(), 6u) << "no location is asked twice";
    ASSERT_EQ(replies.size(), 6u);
    EXPECT_EQ(noBlanks(replies[0]), noBlanks("Hmph, I guess that was too easy."));
}

TEST_F(QuizTest, ThreeRightAnswersFailAndTheWrongRepliesNameTheLocation) {
    discover(ALL);
    start();
    play([](int n) { return n < 3; });
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(*result, std::pair(false, false));
    ASSERT_EQ(replies.size(), 6u);
    EXPECT_EQ(noBlanks(replies[5]),
              noBlanks("Wrong, little god! You must not have explored " + asked[5] + " deeply enough!"));
}

TEST_F(QuizTest, TheExtraCreditMissedOrClosedStillPasses) {
    for (int hydra : {1, -1}) {
        SCOPED_TRACE(hydra);
        result.reset();
        discover(ALL);
        start();
        play([](int n) { return n != 0; }, hydra);
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(*result, std::pair(true, false));
        scene.playThrough();
    }
}

TEST_F(QuizTest, ClosingAQuestionGivesUpTheTrialAndLeavesForTheMap) {
    discover(ALL);
    start();
    ASSERT_NE(waitForChoice(), nullptr);
    scene.shell.escape();
    auto pages = scene.playThrough();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(noBlanks(pages[0].text), "Givingupsosoon?");
    ASSERT_TRUE(stepUntil([] { return Main::isMap(); }));
    EXPECT_EQ(map::MapPoint::getFlag(Quiz::FAILED_FLAG), Quiz::FAILED);
    EXPECT_FALSE(result.has_value());
    EXPECT_TRUE(Main::saveExists("autosave"));
}

// With three discovered locations the second question cannot find three wrong places:
// it falls back, the pool is used up, and the quiz ends early instead of drawing from
// an empty list.
TEST_F(QuizTest, TooFewDiscoveredLocationsEndTheQuizEarly) {
    for (int visible : {3, 1}) {
        SCOPED_TRACE(visible);
        result.reset();
        kinds.clear();
        discover(visible);
        start();
        play([](int) { return true; });
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(*result, std::pair(false, false));
        EXPECT_LE(kinds.size(), 3u) << "each question uses up a location";
        scene.playThrough();
    }
}

TEST_F(QuizTest, ScreenshotOfAQuestion) {
    discover(ALL);
    start();
    auto q = waitForChoice();
    ASSERT_NE(q, nullptr);
    const auto& fb = scene.stage().render();
    scene.stage().savePng((test_shots::shotFolder("encounters") / "quiz.png").string());
    EXPECT_GT(test_shots::brightPixels(fb, 0, 112, 320, 112), 200) << "the question and answers show at the bottom";
}

TEST(QuizLevels, EventSetsFallIntoFourLevelBands) {
    const std::pair<int, int> cases[] = {{0, 0}, {6, 0}, {7, 1}, {11, 1}, {12, 2}, {13, 2}, {14, 3}, {42, 3}};
    for (auto [set, band] : cases) EXPECT_EQ(Quiz::getEnemyLevels(set), band) << set;
}

}  // namespace
