#pragma once
// Vysara's knowledge trial: six multiple-choice questions about the locations of the
// world map the player has discovered (which follower is not found there, where a
// follower is found, which enemy levels it has), Vysara's reply after each, and for four
// or more right answers an extra-credit question about the Mythical Hydra. The result
// goes to onEnd once; closing a question without an answer gives up the trial (a failed
// trial is recorded, and the player leaves for the world map) and onEnd is not called.
//
// The quiz has no view; it lives through the callbacks of the dialogs it opens, which
// hold it. When the discovered locations run out, a question falls back to one that
// needs fewer of them (ultimately the enemy levels of the location itself), and with no
// location left to ask about the quiz ends as if its questions were over.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace map {
class MapLocation;
}
namespace ui {
class ChoiceDialog;
class DialogBox;
}

namespace cutscenes {

class Quiz : public std::enable_shared_from_this<Quiz> {
public:
    using Location = std::shared_ptr<map::MapLocation>;
    using EndCallback = std::function<void(bool passed, bool extraCredit)>;

    static constexpr int COUNT = 6;
    static constexpr int NEED_TO_WIN = 4;
    static constexpr int VYSARA = 20;
    static constexpr int LAST_POINT = 32;          // points 0 to 32 are asked about
    static constexpr int ANSWERS = 4;
    static constexpr int FAILED_FLAG = 3, FAILED = 2;
    static constexpr int HYDRA_ROW = 2;            // "Bog"
    static constexpr int LOCATION_ICON = 32;       // + the point's type
    static constexpr int LEVELS_ICON = 14;
    static constexpr int QUESTION_MARK = -1;

    // Builds the pools and puts up the first question; the caller keeps nothing.
    static std::shared_ptr<Quiz> start(EndCallback onEnd);

    int ct = 0;
    int correct = 0;
    std::vector<Location> areas;
    std::vector<Location> unused_areas;
    EndCallback onEnd;

    void nextQuestion();
    void whereNot(const Location& loc);
    void whereIs(const Location& loc);
    void whatLvl(const Location& loc);
    void whereHydra();
    // Close steps: once the reply has slid out, the next question / back to the map.
    bool doNextQuestion(ui::DialogBox& box);
    static bool leave(ui::DialogBox& box);
    // The answer row of an event set's enemy levels, 0 to 3.
    static int getEnemyLevels(int events);

    // The picture code of a follower kind in a choice dialog.
    static int kindIcon(int kind) { return -(kind + 2); }

private:
    explicit Quiz(EndCallback onEnd);
    // One question on show: what its answer handler needs.
    struct Question {
        Location loc{};
        int right = 0;  // the row of the right answer
        std::weak_ptr<ui::ChoiceDialog> dialog{};
        bool answered = false;
    };
    void ask(const Location& loc, int right, std::vector<std::string> rows, std::vector<int> icons);
    void answer(const std::shared_ptr<Question>& q, int row);
    void answerHydra(const std::shared_ptr<Question>& q, int row);
    void putUp(std::vector<std::string> rows, std::vector<int> icons, std::function<void(int)> handler,
               const std::shared_ptr<Question>& q);
    void reply(const std::string& text, bool giveUp);
    void finish();
    static const std::vector<int>& enemiesOf(const Location& loc);
};

}  // namespace cutscenes
