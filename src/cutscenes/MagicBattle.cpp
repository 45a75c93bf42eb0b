/*
 * Plays a scored guessing game as a chain of timed texts. setFollower brings in an enemy and has
 * the spell panel work out its offers; a drop on the enemy calls useType, which scores it and
 * shows the cast. The end of each damage text or banner then calls the next step: showEll,
 * showEll2 and nextType, which brings the next enemy or reports the totals. The frame handler only
 * moves the enemies, and the done flag cuts the chain once a result is out.
 */
#include "cutscenes/MagicBattle.h"

#include <cmath>
#include <set>

#include "battlescreen/BattleRenderer.h"
#include "battlescreen/ManaSlider.h"
#include "cutscenes/SpellTypes.h"
#include "kit/Event.h"
#include "kit/Random.h"
#include "model/EType.h"
#include "shell/Main.h"
#include "skill/anim/SkillAnim.h"
#include "ui/BounceWriter.h"
#include "ui/ChoiceDialog.h"
#include "ui/Frame.h"
#include "ui/Text.h"
#include "ui/options/OptionsMenu.h"

namespace cutscenes {

namespace {

constexpr int MAGIC_BAR_Y = 160, MAGIC_BAR_HEIGHT = 64;
constexpr double SLOT_X = 4, SLOT_Y = 188, PIXEL = 0.5;
constexpr int SLOT_PICTURE = 41, NO_TYPE_BG = 15;
constexpr double SLOT_ALPHA = 0.75;
constexpr double MAGIC_DIVIDER_X = 42.5, MAGIC_EDGE = 2, FRAME_RIGHT_EDGE = 30;
constexpr int TYPE_ICON_ST = 15;
// Bouncing texts draw a character below 32 as core tile (code + 8).
constexpr char ICON_CHAR_ST = 7;  // + type: the type's icon
constexpr char UP_CHAR = 6, DOWN_CHAR = 5;
constexpr double MAGIC_LABEL_Y = 26.5, MAGIC_NAME_Y = 31.5, FIRST_ICON_X = -84, FIRST_NAME_X = -68, SINGLE_SHIFT = 42;
constexpr double MAGIC_SECOND_ICON_X = 5, MAGIC_SECOND_NAME_X = 23, MAGIC_SLASH_X = -5;
constexpr double MAGIC_PICTURE = -15.5;
constexpr int SCORE_SIZE = 10, MAGIC_DAMAGE_SIZE = 20, SCORE_CHAR_W = 10, SCORE_HALF_CHAR_W = 5;
// A cast's type sum stands under the enemy's type labels (icons and names end near y 42;
// the sum's icons reach 6 above its line), not over them.
constexpr double SCORE_Y = 10, BANNER_Y = 145, TYPE_TEXT_Y = 50, PAIR_DX = 42;
constexpr int OPTIONS = 0, GIVE_UP = 1;
constexpr int OPTIONS_ICON = 46, GIVE_UP_ICON = 42;

// The three helpers read a kind's type list. A second entry of -1 marks a single type, while a
// list too short to have an entry counts as type 0 there, so an empty list reads as type 0 twice.
int firstTypeOf(const FollowerType& k) { return k.types.empty() ? 0 : k.types[0]; }
bool singleType(const FollowerType& k) { return k.types.size() >= 2 && k.types[1] == -1; }
int secondType(const FollowerType& k) { return k.types.size() >= 2 ? k.types[1] : 0; }
std::string typeNameOf(int t) { return t >= 0 && t < EType::N_TYPE ? EType::type_names[t] : ""; }
// Type 3 becomes code 10, which the text draws as core tile 18, the same tile as TYPE_ICON_ST + 3.
std::string iconChar(int t) { return std::string(1, static_cast<char>(ICON_CHAR_ST + t)); }

uint32_t colourOf(double m) { return m > 1 ? MagicBattle::GREEN : m < 1 ? MagicBattle::RED : MagicBattle::GREY; }

// Rounds to the nearest whole number, on the inverse for multipliers below 1: 1.5 gives "2X DMG"
// and 0.25 gives "1/4 DMG".
std::string damageText(double m) {
    if (m >= 1) return std::to_string(static_cast<int>(std::floor(m + 0.5))) + "X DMG";
    return "1/" + std::to_string(static_cast<int>(std::floor(1 / m + 0.5))) + " DMG";
}

void addLabel(kit::Sprite& s, const std::string& text, uint32_t colour, double x, double y) {
    auto t = std::make_shared<ui::Text>(colour, SCORE_SIZE, 0, 0, text);
    t->x = x;
    t->y = y;
    s.addChild(t);
}

}  // namespace

const std::array<int, 17> MagicBattle::typeSFX{7, 8, 9, 10, 11, 12, 13, 7, 7, 15, 3, 17, 28, 18, 19, 20, 29};

int MagicBattle::_logI(double m) {
    if (m > 2) return 2;
    if (m > 1) return 1;
    if (m == 1) return 0;
    if (m >= 0.5) return -1;
    return -2;
}

std::vector<int> MagicBattle::chooseEnemies() {
    std::vector<int> candidates;
    for (int id = 0; id <= LAST_KIND && id < static_cast<int>(FollowerType::list.size()); ++id)
        if (FollowerType::list[id] && FollowerType::list[id]->rareness <= MAX_RARENESS) candidates.push_back(id);
    std::set<int> pairs;
    std::vector<int> chosen;
    // Each draw takes its kind out, so the draw ends when the candidates run out.
    while (chosen.size() < COUNT && !candidates.empty()) {
        auto p = static_cast<size_t>(std::floor(static_cast<double>(candidates.size()) * kit::random()));
        // Keeps the index valid even if rounding brought the product up to the size.
        p = std::min(p, candidates.size() - 1);
        int id = candidates[p];
        // The last candidate fills the gap, so taking one out moves nothing else; the order of the
        // candidates does not matter to a random draw.
        candidates[p] = candidates.back();
        candidates.pop_back();
        const auto& k = *FollowerType::list[id];
        // d is 0 for a single type and second type + 1 otherwise, with a short list counted as
        // second type 0, as in secondType. Multiplying by N_TYPE keeps the pairs apart and
        // ordered: first 3 with second 2 gives 3 * N_TYPE + 3, first 2 with second 3 gives 4 *
        // N_TYPE + 2.
        int d = k.types.size() < 2 ? 1 : k.types[1] + 1;
        if (!pairs.insert(d * EType::N_TYPE + firstTypeOf(k)).second) continue;
        chosen.push_back(id);
    }
    return chosen;
}

MagicBattle::MagicBattle(int location, EndCallback end)
    : enemy(std::make_shared<kit::Sprite>()), ui(std::make_shared<kit::Sprite>()), onEnd(std::move(end)) {
    addChild(enemy);
    BattleRenderer::setLocation(*this, location);
    // Must come before setFollower, which asks the spells made here for the enemy's offers.
    buildBar();
    followers = chooseEnemies();
    if (!followers.empty()) setFollower(FollowerType::list[followers[0]]);
    buildScores();
    addEventListener(kit::Event::ADDED_TO_STAGE, this, &MagicBattle::init);
    addEventListener(kit::Event::REMOVED_FROM_STAGE, this, &MagicBattle::destroy);
}

void MagicBattle::buildBar() {
    ui::Frame::drawBottomFrame(ui->graphics(), 0, MAGIC_BAR_Y, Main::WIDTH, MAGIC_BAR_HEIGHT);
    if (Main::player) ui->addChild(std::make_shared<ManaSlider>(Main::player));
    auto slot = std::make_shared<kit::Sprite>();
    slot->x = SLOT_X;
    slot->y = SLOT_Y;
    Main::drawCore(slot->graphics(), {PIXEL, PIXEL, static_cast<double>(Main::SKILL_BG + NO_TYPE_BG)});
    auto picture = Main::createCoreSprite(SLOT_PICTURE);
    picture->alpha = SLOT_ALPHA;
    slot->addChild(picture);
    if (auto core = Main::getCore()) {
        // The left and right edges of the window frame, side by side: a divider.
        auto& g = slot->graphics();
        for (double edge : {0.0, FRAME_RIGHT_EDGE}) {
            double x = MAGIC_DIVIDER_X + (edge == 0 ? 0 : MAGIC_EDGE);
            // Shifts the bitmap so that its column FRAME_X + edge lands on x: column 0 of the
            // frame is drawn at 42.5 and column 30 at 44.5, each 2 wide.
            g.beginBitmapFill(core, kit::Matrix::translation(x - Main::FRAME_X - edge, PIXEL - Main::FRAME_Y));
            g.drawRect(x, PIXEL, MAGIC_EDGE, Main::TILE_SIZE);
            g.endFill();
        }
    }
    ui->addChild(slot);
    spells = std::make_shared<_MagicBattle::SpellTypes>(this);
    ui->addChild(spells);
}

void MagicBattle::buildScores() {
    addLabel(*ui, "Your Score:", GREEN, 5, SCORE_Y);
    addLabel(*ui, "Ell's Score:", RED, 165, SCORE_Y);
    your_score = std::make_shared<ui::Text>(GREEN, SCORE_SIZE, 20, 2, "0");
    your_score->x = 125;
    your_score->y = SCORE_Y;
    ell_score = std::make_shared<ui::Text>(RED, SCORE_SIZE, 20, 2, "0");
    ell_score->x = 295;
    ell_score->y = SCORE_Y;
    ui->addChild(your_score);
    ui->addChild(ell_score);
}

void MagicBattle::start() {
    if (!Main::instance) return;
    Main::startMosaic();
    Main::instance->setView(sharedAs<MagicBattle>(), false);
    Main::instance->inner->addChild(ui);
    if (followers.empty()) report(0, 0);
}

void MagicBattle::init(kit::Event&) {
    // Taking the listener off first leaves just one if the trial enters the stage again, so the
    // enemies keep their speed.
    removeEventListener(kit::Event::ENTER_FRAME, this, &MagicBattle::enter_frame);
    addEventListener(kit::Event::ENTER_FRAME, this, &MagicBattle::enter_frame);
}

void MagicBattle::destroy(kit::Event&) { removeEventListener(kit::Event::ENTER_FRAME, this, &MagicBattle::enter_frame); }

void MagicBattle::enter_frame(kit::Event&) {
    if (!Main::menus.empty() || enemy->numChildren() == 0) return;
    auto* first = enemy->getChildAt(0);
    // The walk from 420 to 160 in steps of 20 takes 13 frames.
    if (first->x > REST_X) first->x -= STEP;
    // Runs from the top down because removing a child shifts the indexes above it. An enemy at -40
    // still moves once more, to -60, and is removed on the following frame.
    for (int i = enemy->numChildren() - 1; i >= 1; --i) {
        auto* e = enemy->getChildAt(i);
        if (e->x < GONE_X) enemy->removeChildAt(i);
        else e->x -= STEP;
    }
}

// Makes kind the current enemy: draws its picture and type labels into a new sprite, then refills
// the offers. A null kind leaves everything as it was. A single type has its icon and name moved
// 42 to the right, with no slash or second label.
void MagicBattle::setFollower(const FollowerType::Ptr& kind) {
    if (!kind) return;
    type = kind;
    auto s = std::make_shared<kit::Sprite>();
    Main::drawCore(s->graphics(), kind->draw(MAGIC_PICTURE, MAGIC_PICTURE));
    int t1 = firstTypeOf(*kind);
    double shift = singleType(*kind) ? SINGLE_SHIFT : 0;
    Main::drawCore(s->graphics(), {FIRST_ICON_X + shift, MAGIC_LABEL_Y, static_cast<double>(TYPE_ICON_ST + t1)});
    addLabel(*s, typeNameOf(t1), YELLOW, FIRST_NAME_X + shift, MAGIC_NAME_Y);
    if (!singleType(*kind)) {
        int t2 = secondType(*kind);
        Main::drawCore(s->graphics(), {MAGIC_SECOND_ICON_X, MAGIC_LABEL_Y, static_cast<double>(TYPE_ICON_ST + t2)});
        addLabel(*s, typeNameOf(t2), YELLOW, MAGIC_SECOND_NAME_X, MAGIC_NAME_Y);
        addLabel(*s, "/", WHITE, MAGIC_SLASH_X, MAGIC_NAME_Y);
    }
    s->x = ENTER_X;
    s->y = ENEMY_Y;
    // Index 0 makes this the current enemy and pushes the previous one to index 1, where
    // enter_frame walks it off the left side.
    enemy->addChildAt(s, 0);
    auto [points, ellType] = spells->setType(*kind);
    // Ell's points are added when the enemy arrives, but ell_score shows them only in showEll2,
    // after the player's cast.
    maxScore += points;
    ell_type = ellType;
}

kit::DisplayObject* MagicBattle::current() const { return enemy->numChildren() ? enemy->getChildAt(0) : nullptr; }

// Drops are ignored while a window is open, after the report, before there is an enemy, or for a
// type outside the table.
void MagicBattle::useType(int t) {
    if (!Main::menus.empty() || done || !type || t < 0 || t >= EType::N_TYPE) return;
    // The offers go at once, so none is left to drag while the texts of this cast run.
    Main::removeAllChildren(*spells);
    score += _logI(EType::getMod(t, *type));
    // Counts casts and so is also the index of the next enemy: after the first cast it is 1, and
    // nextType brings followers[1].
    ++ct;
    your_score->setText(std::to_string(score));
    showCast(t, &MagicBattle::showEll);
}

// Only the damage text carries next. The type texts pass none, so a kind with two types still
// moves the chain on once.
void MagicBattle::showCast(int t, void (MagicBattle::*next)()) {
    skill::SkillAnim::playSFXInstant(typeSFX[t]);
    double m = EType::getMod(t, *type);
    if (singleType(*type)) {
        showText(t, firstTypeOf(*type), 0);
    } else {
        showText(t, firstTypeOf(*type), -PAIR_DX);
        showText(t, secondType(*type), PAIR_DX);
    }
    auto* e = current();
    std::string text = damageText(m);
    double len = static_cast<double>(text.size());
    // Centres the text on the enemy: at size 20 half a character is 10 wide, so the six characters
    // of "2X DMG" start 60 to the left.
    bounce(colourOf(m), MAGIC_DAMAGE_SIZE, text, (e ? e->x : REST_X) + x - SCORE_CHAR_W * len,
           (e ? e->y : ENEMY_Y) - SCORE_CHAR_W, DAMAGE_HOLD, DAMAGE_DELAY, next);
}

void MagicBattle::showEll() {
    std::string text = "Ell casts " + iconChar(ell_type) + " " + typeNameOf(ell_type);
    bounce(RED, SCORE_SIZE, text, (Main::WIDTH - SCORE_CHAR_W * static_cast<double>(text.size())) / 2, BANNER_Y,
           BANNER_HOLD, 0, &MagicBattle::showEll2);
}

void MagicBattle::showEll2() {
    ell_score->setText(std::to_string(maxScore));
    showCast(ell_type, &MagicBattle::nextType);
}

void MagicBattle::nextType() {
    // With six enemies, ct is 6 after the last cast, which is past the end of the list and leads
    // to the report.
    if (ct < static_cast<int>(followers.size())) setFollower(FollowerType::list[followers[ct]]);
    else report(score, maxScore);
}

// Shows how one attack type fares against one defending type, as icon, "x", icon, "=" and points.
// A multiplier of 1.5 ends in "=1" and an up arrow. The score itself comes from getMod for the
// whole kind, not from adding up these numbers.
void MagicBattle::showText(int attack, int defence, double dx) {
    if (defence < 0 || defence >= EType::N_TYPE) return;
    double m = EType::damage_table[attack][defence];
    std::string text = iconChar(attack) + "x" + iconChar(defence) + "=" + std::to_string(_logI(m));
    if (m > 1) text += UP_CHAR;
    else if (m < 1) text += DOWN_CHAR;
    auto* e = current();
    bounce(colourOf(m), SCORE_SIZE, text,
           (e ? e->x : REST_X) + dx - SCORE_HALF_CHAR_W * static_cast<double>(text.size()),
           (e ? e->y : ENEMY_Y) + TYPE_TEXT_Y, TYPE_TEXT_HOLD, 0, nullptr);
}

void MagicBattle::bounce(uint32_t color, int size, const std::string& text, double bx, double by, int hold, int delay,
                         void (MagicBattle::*next)()) {
    std::weak_ptr<MagicBattle> self = sharedAs<MagicBattle>();
    // This local hides the member of the same name; the trial's own end callback is not touched
    // here.
    std::function<void()> onEnd;
    if (next)
        onEnd = [self, next] {
            // A text that ends after the trial is gone or has reported stops here, so giving up in
            // the middle of a cast cannot bring in another enemy.
            if (auto trial = self.lock(); trial && !trial->done) ((*trial).*next)();
        };
    addChild(ui::BounceWriter::create(
        {.color = color, .size = size, .text = text, .x = bx, .y = by, .extra = hold, .delay = delay, .onEnd = onEnd}));
}

void MagicBattle::onEscape() {
    std::weak_ptr<MagicBattle> self = sharedAs<MagicBattle>();
    Main::openMenuLater(std::make_shared<ui::ChoiceDialog>(
        std::vector<std::string>{"Options", "Give Up"}, std::vector<int>{OPTIONS_ICON, GIVE_UP_ICON}, [self](int choice) {
            if (auto trial = self.lock()) trial->selectMenu(choice);
        }));
}

void MagicBattle::selectMenu(int choice) {
    if (choice == OPTIONS) Main::openMenuLater(std::make_shared<ui::OptionsMenu>(true));
    else if (choice == GIVE_UP) report(0, 0);
}

// Reports once at most: done is set before the callback runs, so a call back into the trial from
// there finds it closed. Moving the callback out also lets go of whatever it captured when this
// returns.
void MagicBattle::report(int yours, int ells) {
    if (done) return;
    done = true;
    if (auto end = std::move(onEnd)) end(yours, ells);
}

}  // namespace cutscenes
