/*
 * Runs as a chain of dialogs in which each step opens the next one and returns. Two pools feed it:
 * areas supplies followers from elsewhere as answers, and unused_areas is drawn down so that a
 * location is not asked about twice. nextQuestion picks a question by ct, the question method
 * builds rows and icons in parallel with the question text in row 0, and ask puts them up. answer
 * scores the chosen row, and closing Vysara's reply leads back to nextQuestion until finish takes
 * over. Question callbacks capture a shared pointer to the quiz, which keeps it alive between
 * steps.
 */
#include "cutscenes/Quiz.h"

#include <algorithm>
#include <cmath>

#include "cutscenes/Scene1.h"
#include "kit/Random.h"
#include "map/MapLocation.h"
#include "map/MapPoint.h"
#include "model/FollowerType.h"
#include "shell/Main.h"
#include "ui/ChoiceDialog.h"
#include "ui/DialogBox.h"
#include "ui/TextLines.h"
#include "world/Events.h"

namespace cutscenes {

namespace {

constexpr int WRONG_ANSWERS = Quiz::ANSWERS - 1;
// The enemy-level answers and the last event set of each band.
const std::vector<std::string> LEVEL_BANDS{"1-5", "4-10", "8-14", "12-18"};
constexpr int LAST_SET_OF_BAND[] = {6, 11, 13};
// The terrains offered for the Hydra: Caves, Bog, Volcano, Tomb.
constexpr int HYDRA_TERRAINS[] = {1, 5, 8, 6};

// Scales a random number to an index: size 4 and 0.6 give 2.4, so index 2. The min keeps a random
// value of exactly 1 inside the list. The size must not be 0, because size - 1 would wrap around
// and index 0 would come back for an empty list.
size_t drawIndex(size_t size) {
    return std::min(size - 1, static_cast<size_t>(std::floor(static_cast<double>(size) * kit::random())));
}

// Takes entry i out: the last entry moves into its place.
template <class T>
T takeSwap(std::vector<T>& list, size_t i) {
    // Constant time, but the order is lost: taking index 1 from a, b, c, d leaves a, d, c. The
    // pools are only drawn from at random, so order does not matter to them.
    T taken = list[i];
    list[i] = list.back();
    list.pop_back();
    return taken;
}

template <class T>
T drawAndTake(std::vector<T>& list) {
    return takeSwap(list, drawIndex(list.size()));
}

std::string quizKindName(int kind) {
    if (kind < 0 || static_cast<size_t>(kind) >= FollowerType::list.size() || !FollowerType::list[kind]) return "";
    return FollowerType::list[kind]->name;
}

// Where the right answer goes among the wrong ones.
template <class T>
int insertRight(std::vector<T>& answers, T right) {
    // The list must hold the three wrong answers, so that every position from 0 to 3 is a valid
    // place to insert. The result is one higher because row 0 is the question: position 2 becomes
    // row 3.
    int m = static_cast<int>(drawIndex(Quiz::ANSWERS));
    answers.insert(answers.begin() + m, std::move(right));
    return m + 1;
}

}  // namespace

Quiz::Quiz(EndCallback end) : onEnd(std::move(end)) {}

std::shared_ptr<Quiz> Quiz::start(EndCallback onEnd) {
    // The constructor is private, so make_shared cannot be used. The shared pointer must exist
    // before nextQuestion runs, since ask calls shared_from_this. With no visible location, onEnd
    // is called before start returns.
    auto quiz = std::shared_ptr<Quiz>(new Quiz(std::move(onEnd)));
    for (int i = 0; i <= LAST_POINT; ++i) {
        auto p = std::dynamic_pointer_cast<map::MapLocation>(map::MapPoint::at(i));
        if (!p) continue;
        quiz->areas.push_back(p);
        if (p->isVisible()) quiz->unused_areas.push_back(p);
    }
    quiz->nextQuestion();
    return quiz;
}

// The reference points into the shared event table or at the static empty list, so callers copy it
// before drawing entries out.
const std::vector<int>& Quiz::enemiesOf(const Location& loc) {
    static const std::vector<int> none;
    const auto& sets = world::Events::enemies;
    if (!loc || loc->events < 0 || static_cast<size_t>(loc->events) >= sets.size()) return none;
    return sets[loc->events];
}

// Counts the limits that events lies above: 6 gives 0, 7 gives 1, 12 gives 2 and 14 gives 3. The
// last band has no limit of its own.
int Quiz::getEnemyLevels(int events) {
    int band = 0;
    for (int last : LAST_SET_OF_BAND)
        if (events > last) ++band;
    return band;
}

void Quiz::nextQuestion() {
    // With no discovered location left to ask about, the questions are over early.
    if (ct >= COUNT || unused_areas.empty()) {
        finish();
        return;
    }
    auto loc = drawAndTake(unused_areas);
    // The questions come in a fixed order of kinds.
    switch (ct) {
    case 1:
    case 4: whereIs(loc); break;
    case 3: whatLvl(loc); break;
    default: whereNot(loc); break;
    }
    ++ct;
}

void Quiz::finish() {
    // A pass keeps onEnd for answerHydra to call; otherwise it is called here with both results
    // false.
    if (correct >= NEED_TO_WIN) {
        whereHydra();
        return;
    }
    if (auto end = std::move(onEnd)) end(false, false);
    onEnd = nullptr;
}

void Quiz::whereNot(const Location& loc) {
    const auto& own = enemiesOf(loc);
    // Three distinct kinds of its own are needed for the wrong answers.
    if (own.size() < static_cast<size_t>(WRONG_ANSWERS)) {
        whatLvl(loc);
        return;
    }
    std::vector<int> pool = own, kinds;
    for (int i = 0; i < WRONG_ANSWERS; ++i) kinds.push_back(drawAndTake(pool));
    // Kinds that also live in loc are left out, as they would not be a right answer. Those from
    // the same terrain are preferred because they are more plausible. Undiscovered locations count
    // too, and a kind found in several places is listed several times, so it is drawn more often.
    std::vector<int> same, other;
    for (const auto& a : areas)
        for (int k : enemiesOf(a))
            if (!Main::containsInt(k, own)) (a->terrain == loc->terrain ? same : other).push_back(k);
    const auto& candidates = same.empty() ? other : same;
    if (candidates.empty()) {
        whatLvl(loc);
        return;
    }
    int right = insertRight(kinds, candidates[drawIndex(candidates.size())]);
    std::vector<std::string> rows{"Which follower is NOT found in " + loc->name + "?"};
    std::vector<int> icons{QUESTION_MARK};
    for (int k : kinds) {
        rows.push_back(quizKindName(k));
        icons.push_back(kindIcon(k));
    }
    ask(loc, right, std::move(rows), std::move(icons));
}

void Quiz::whereIs(const Location& loc) {
    const auto& own = enemiesOf(loc);
    if (own.empty()) {
        whatLvl(loc);
        return;
    }
    int kind = own[drawIndex(own.size())];
    // Only a location without the kind can be a wrong answer. One that has it would be a second
    // right answer, so it waits in aside and returns to the pool afterwards. The three wrong ones
    // stay used up, so a full question spends four locations.
    std::vector<Location> wrong, aside;
    auto giveBack = [&] { unused_areas.insert(unused_areas.end(), aside.begin(), aside.end()); };
    while (wrong.size() < static_cast<size_t>(WRONG_ANSWERS)) {
        // The pool is used up: ask which follower is not found here instead.
        if (unused_areas.empty()) {
            // Only the set-aside locations go back; wrong ones already drawn stay spent, which can
            // bring the end of the quiz closer.
            giveBack();
            whereNot(loc);
            return;
        }
        auto a = drawAndTake(unused_areas);
        (Main::containsInt(kind, enemiesOf(a)) ? aside : wrong).push_back(a);
    }
    giveBack();
    int right = insertRight(wrong, loc);
    const std::string name = quizKindName(kind);
    std::vector<std::string> rows{"Where can " + ui::TextLines::article(name) + " " + name + " be found?"};
    std::vector<int> icons{kindIcon(kind)};
    for (const auto& a : wrong) {
        rows.push_back(a->name);
        icons.push_back(LOCATION_ICON + a->type);
    }
    ask(loc, right, std::move(rows), std::move(icons));
}

void Quiz::whatLvl(const Location& loc) {
    std::vector<std::string> rows{"What enemy levels are in " + loc->name + "?"};
    rows.insert(rows.end(), LEVEL_BANDS.begin(), LEVEL_BANDS.end());
    std::vector<int> icons(ANSWERS + 1, LEVELS_ICON);
    icons[0] = QUESTION_MARK;
    // The band is counted from 0 and the rows from 1: event set 9 is band 1, so row 2, "4-10". No
    // other location is needed, which makes this the last fallback.
    ask(loc, getEnemyLevels(loc->events) + 1, std::move(rows), std::move(icons));
}

void Quiz::ask(const Location& loc, int right, std::vector<std::string> rows, std::vector<int> icons) {
    auto q = std::make_shared<Question>(Question{.loc = loc, .right = right});
    auto self = shared_from_this();
    putUp(std::move(rows), std::move(icons), [self, q](int row) { self->answer(q, row); }, q);
}

void Quiz::putUp(std::vector<std::string> rows, std::vector<int> icons, std::function<void(int)> handler,
                 const std::shared_ptr<Question>& q) {
    auto dialog = std::make_shared<ui::ChoiceDialog>(std::move(rows), std::move(icons), std::move(handler),
                                                     ui::ChoiceOptions{.selectable = {false},
                                                                       .frame = ui::FrameStyle::Textured,
                                                                       .closeButton = false,
                                                                       .align = ui::WindowAlign::Bottom,
                                                                       .tint = false,
                                                                       .disabledColor = 0xFFFFFF});
    // Set only now because the handler needs q before the dialog exists. The link is weak since
    // the dialog's handler already holds q, and a strong one would form a cycle.
    q->dialog = dialog;
    Main::openMenuLater(dialog);
}

void Quiz::answer(const std::shared_ptr<Question>& q, int row) {
    // A question counts once, so a second call cannot raise correct or open another reply.
    if (q->answered) return;
    q->answered = true;
    if (row < 1) {
        map::MapPoint::setProgressFlag(FAILED_FLAG, FAILED);
        reply("Giving up so soon?", true);
        return;
    }
    if (auto d = q->dialog.lock()) d->beginClose();
    if (row == q->right) {
        ++correct;
        reply("Hmph, I guess that was too easy.", false);
    } else {
        reply("Wrong, little god! You must not have explored " + q->loc->name + " deeply enough!", false);
    }
}

void Quiz::reply(const std::string& text, bool giveUp) {
    auto self = shared_from_this();
    Scene1::CloseCallback next = giveUp ? Scene1::CloseCallback(&Quiz::leave)
                                        : [self](ui::DialogBox& box) { return self->doNextQuestion(box); };
    Main::openMenuLater(Scene1::talk(VYSARA, text, std::move(next)));
}

bool Quiz::doNextQuestion(ui::DialogBox& box) {
    auto self = shared_from_this();
    return Scene1::afterSlideOut([self] { self->nextQuestion(); })(box);
}

bool Quiz::leave(ui::DialogBox& box) {
    return Scene1::afterSlideOut([] {
        if (Main::instance) Main::instance->leaveArea(true);
    })(box);
}

void Quiz::whereHydra() {
    std::vector<std::string> rows{"Extra Credit: Where does the Mythical Hydra live?"};
    for (int t : HYDRA_TERRAINS) rows.push_back(map::MapLocation::terrain_names[t]);
    std::vector<int> icons(ANSWERS + 1, LOCATION_ICON);
    icons[0] = QUESTION_MARK;
    // The terrain rows are not shuffled, so HYDRA_ROW depends on the order of HYDRA_TERRAINS: row
    // 2 is its second entry, terrain 5.
    auto q = std::make_shared<Question>(Question{.right = HYDRA_ROW});
    auto self = shared_from_this();
    putUp(std::move(rows), std::move(icons), [self, q](int row) { self->answerHydra(q, row); }, q);
}

void Quiz::answerHydra(const std::shared_ptr<Question>& q, int row) {
    if (q->answered) return;
    q->answered = true;
    if (row >= 1)
        if (auto d = q->dialog.lock()) d->beginClose();
    // onEnd is emptied before the call, so it cannot run twice. Closing without an answer still
    // passes, only without the extra credit.
    auto end = std::move(onEnd);
    onEnd = nullptr;
    if (end) end(true, row == q->right);
}

}  // namespace cutscenes
