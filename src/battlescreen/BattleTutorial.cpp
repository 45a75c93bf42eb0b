// The battle tutorial of the battle screen: the first battles of a game teach the
// screen in steps 5 to 14 of the tutorial counter, each a hint bubble by the thing it
// explains, chained by the bubbles' ends, a dialogue box or the player's Convert cast,
// and close with the battle key and the "Ready?"/"Go!" countdown.
#include <memory>
#include <string>

#include "battle/Battle.h"
#include "battlescreen/BattleHooks.h"
#include "battlescreen/BattleKey.h"
#include "battlescreen/BattleRenderer.h"
#include "battlescreen/FollowerRenderer.h"
#include "battlescreen/ModeButton.h"
#include "battlescreen/SpellButtons.h"
#include "help/BounceHelp.h"
#include "model/Deity.h"
#include "shell/Main.h"
#include "skill/Spell.h"
#include "ui/DialogBox.h"
#include "ui/Text.h"

namespace {

namespace Step {
constexpr int FIRST = 5, ATTACK_HINT = 6, MODE = 7, MANA = 8, HOTBAR = 9, CONVERT_SHOWN = 10, DRAG = 11, BAR = 12,
              AGAIN = 13, MENU = 14, ENDED = 999;
}
constexpr int LAST_TUTORIAL_LOCATION = 6;
constexpr int BLINK_FRAMES = 72;
constexpr int WAIT_FOR_TAP = 0;
constexpr int DELAY = -16;
constexpr int LONG_DELAY = -24;
// Hints lie on the field between the rows of followers' labels: the centred ones under
// the middle row, those about the panel in the strip just above it (standing still, as it
// leaves no room to bounce) or, on two lines, under the middle row. Their tap labels run
// across the field's middle, where every height meets a follower of one side or the other:
// they stand in one of the two strips that no follower reaches, above the front row's bars
// (under the menu button's corner and the log link) or above the panel, whichever the
// hint and its arrow leave free.
constexpr int CENTRE_Y = 109;
constexpr int ABOVE_PANEL_Y = 150;
constexpr int TWO_LINES_Y = 128;
constexpr int TOP_TAP_Y = 17, PANEL_TAP_Y = ABOVE_PANEL_Y;
constexpr int LINE_STEP = 12;
// The first hint clears the menu button in the corner: its words stand on two lines,
// the second ending in the arrow where it stays over the front of the player's side.
constexpr int FOLLOWERS_X = 50, FOLLOWERS_Y = 4;
constexpr double ENEMIES_X = 170;  // the second label's arrow, over the front of the enemy side
// The last hint points left at the menu button, its four lines centred on y 18 from the
// top of the screen down; they end a letter's width and more short of the log link, so
// that the first of them does not run on into the link beside it.
constexpr int MENU_HINT_X = 42, MENU_HINT_Y = 18, MENU_HINT_WIDTH = 16;
// The hint about the mode button: its arrow stands over the button, its words to the right
// of the attack, defend and run choices that the button opens above itself (one a row).
constexpr double MODE_ARROW_X = 14, MODE_HINT_X = 38;
// The mana hint's arrow stands over the middle of the slider.
constexpr double MANA_ARROW_X = 155;
constexpr int CONVERT = 0;
constexpr int ARROW_W = 10;
constexpr double ARROW_ABOVE = 32;  // from a sprite's centre up to the arrow over its bars
using HelpBubble = help::BounceHelp;
using Pointing = help::BounceHelp::Direction;
const std::string DOWN_ARROW = HelpBubble::getArrow(Pointing::TargetBelow);
const std::string LEFT_ARROW = HelpBubble::getArrow(Pointing::TargetLeft);

std::string helpText(int i) {
    const auto& texts = HelpBubble::help_text;
    return i < static_cast<int>(texts.size()) ? texts[i] : std::string();
}

int centredOnScreen(const std::string& text) { return text.empty() ? Main::WIDTH / 2 : HelpBubble::centredX(text); }

struct Bubble {
    std::string text{};  // empty for a long text set afterwards
    Pointing direction = Pointing::Still;
    int x = 0, y = 0;
    int ct = DELAY;
    int frames = WAIT_FOR_TAP;
    std::function<void()> onEnd = nullptr;
    std::function<void()> onStart = nullptr;
    std::optional<double> tapLabelY{};
    bool tapLabel = true;
};

std::shared_ptr<HelpBubble> makeBubble(Bubble b) {
    std::optional<std::string> text;
    if (!b.text.empty()) text = b.text;
    return std::make_shared<HelpBubble>(text, b.direction, b.x, b.y,
                                        HelpBubble::Options{.onEnd = std::move(b.onEnd), .ct = b.ct, .frames = b.frames,
                                                            .onStart = std::move(b.onStart),
                                                            .tapLabelY = b.tapLabelY,
                                                            .tapLabel = b.tapLabel});
}

// A white label inside a bubble (an arrow, or a second line beside the first).
void addBubbleLabel(HelpBubble& bubble, const std::string& text, double x, double y) {
    auto label = std::make_shared<ui::Text>(0xFFFFFF, 10, 0, 0, text);
    label->x = x;
    label->y = y;
    bubble.addChild(label);
}

kit::Sprite& viewContainer() { return *Main::instance->inner; }

// The place in the panel's layer just under its mode button (its end when there is none).
int underModeButton(const kit::Sprite& layer) {
    for (int i = 0; i < layer.numChildren(); ++i)
        if (dynamic_cast<const ModeButton*>(layer.getChildAt(i))) return i;
    return layer.numChildren();
}

// A downward arrow in the hints' colour on its band, standing still at (x, y).
std::shared_ptr<ui::Text> pointer(double x, double y) {
    auto arrow = std::make_shared<ui::Text>(HelpBubble::COLOR, 10, 0, 0);
    const double s = arrow->scaleX;
    arrow->graphics().beginFill(0x000000, HelpBubble::BAND_ALPHA);
    arrow->graphics().drawRect(0, 0, ARROW_W / s, ARROW_W / s);
    arrow->graphics().endFill();
    arrow->setText(DOWN_ARROW, true);
    arrow->x = x;
    arrow->y = y;
    arrow->mouseEnabled = false;
    return arrow;
}

// Whether a Convert cast could win this enemy over: one the spell may be aimed at whose
// conversion would take a step (a follower of the cheapest kinds at the lowest level
// never converts).
bool convertible(const Follower& f) {
    return f.hp() > 0 && f.hidden == 0 && !f.isSummon() && f.convertPar() > 0 && f.convert < 1;
}

// Whether the deity can pay for Convert, after moving mana over with the slider if need be.
bool canPayConvert(const Deity& d) {
    return CONVERT < static_cast<int>(skill::Spell::list.size()) &&
           d.mp_deity + d.mp_follower >= skill::Spell::list[CONVERT].mana;
}

} // namespace

bool BattleRenderer::tutorialRunning() const { return Main::SHOW_HELP < Step::MENU; }

void BattleRenderer::startTutorial() {
    const auto& levels = battle->enemy->spell_lvls;
    if ((!levels.empty() && levels[0] > 0) || BattleHooks::get().mapLocation() > LAST_TUTORIAL_LOCATION)
        Main::setHelp(Step::ENDED);
    if (Main::SHOW_HELP > Step::AGAIN || !Main::instance) return;
    Main::setHelp(Step::FIRST);
    std::weak_ptr<BattleRenderer> self = sharedAs<BattleRenderer>();
    // "Your" over "Followers" and the arrow: the text's last word leads the second line.
    const std::string followers = helpText(4);
    const size_t space = followers.rfind(' ');
    const std::string first = space == std::string::npos ? std::string() : followers.substr(0, space);
    const std::string second = followers.substr(space == std::string::npos ? 0 : space + 1) + DOWN_ARROW;
    auto bubble = makeBubble({.text = first, .direction = Pointing::TargetBelow, .x = FOLLOWERS_X, .y = FOLLOWERS_Y,
                              .ct = LONG_DELAY,
                              .onEnd = [self] { if (auto s = self.lock()) s->continueHelp1(); },
                              .onStart = [self] { if (auto s = self.lock()) s->pause(); },
                              .tapLabelY = PANEL_TAP_Y});
    bubble->appendText(second, LINE_STEP);
    const std::string enemies = DOWN_ARROW + helpText(5);
    const double enemiesX = ENEMIES_X - FOLLOWERS_X;
    bubble->graphics().beginFill(0x000000, HelpBubble::BAND_ALPHA);
    bubble->graphics().drawRect(enemiesX, LINE_STEP, 10.0 * enemies.size(), 10);
    bubble->graphics().endFill();
    addBubbleLabel(*bubble, enemies, enemiesX, LINE_STEP);
    viewContainer().addChild(bubble);
}

void BattleRenderer::continueHelp1() {
    paused = Pause::Running;
    if (Main::SHOW_HELP > Step::FIRST) return;
    Main::setHelp(Step::ATTACK_HINT);
    std::weak_ptr<BattleRenderer> self = sharedAs<BattleRenderer>();
    const std::string text = helpText(6);
    addChild(makeBubble({.text = text, .x = centredOnScreen(text), .y = CENTRE_Y, .frames = 72,
                         .onEnd = [self] { if (auto s = self.lock()) s->continueHelp2(); }}));
}

void BattleRenderer::continueHelp2() {
    if (Main::SHOW_HELP > Step::ATTACK_HINT) return;
    Main::setHelp(Step::MODE);
    paused = Pause::Paused;
    std::weak_ptr<BattleRenderer> self = sharedAs<BattleRenderer>();
    // Under the mode button: the attack, defend and run choices it opens above itself lie
    // over the arrow that points at them, and leave the words beside them clear.
    auto bubble = makeBubble({.text = helpText(7), .x = int(MODE_HINT_X), .y = ABOVE_PANEL_Y, .ct = LONG_DELAY,
                              .onEnd = [self] { if (auto s = self.lock()) s->continueHelp3(); },
                              .tapLabelY = TOP_TAP_Y});
    const double ax = MODE_ARROW_X - MODE_HINT_X;
    bubble->graphics().beginFill(0x000000, HelpBubble::BAND_ALPHA);
    bubble->graphics().drawRect(ax, 0, ARROW_W, ARROW_W);
    bubble->graphics().endFill();
    addBubbleLabel(*bubble, DOWN_ARROW, ax, 0);
    ui->addChildAt(bubble, underModeButton(*ui));
}

void BattleRenderer::continueHelp3() {
    if (Main::SHOW_HELP > Step::MODE) {
        paused = Pause::Running;
        return;
    }
    Main::setHelp(Step::MANA);
    // Four lines would cover followers' labels wherever they stood on the field: the mana
    // text opens in a box, with an arrow over the slider it explains.
    auto arrow = pointer(MANA_ARROW_X, ABOVE_PANEL_Y);
    ui->addChild(arrow);
    std::weak_ptr<BattleRenderer> self = sharedAs<BattleRenderer>();
    std::weak_ptr<kit::DisplayObject> mark = arrow;
    // The next step begins once the box has slid away, not when it starts to close.
    Main::openMenuLater(Main::messageBox(helpText(8), [self, mark](ui::DialogBox& box) {
        if (auto a = mark.lock(); a && a->parent()) a->parent()->removeChild(a.get());
        box.setOnClose([self](ui::DialogBox&) {
            if (auto s = self.lock()) s->continueHelp4();
            return true;
        });
        return true;
    }));
}

void BattleRenderer::continueHelp4() {
    if (Main::SHOW_HELP > Step::MANA) {
        paused = Pause::Running;
        return;
    }
    Main::setHelp(Step::HOTBAR);
    spells->ct = BLINK_FRAMES;
    std::weak_ptr<BattleRenderer> self = sharedAs<BattleRenderer>();
    auto bubble = makeBubble({.direction = Pointing::TargetBelow, .x = 64, .y = TWO_LINES_Y,
                              .onEnd = [self] { if (auto s = self.lock()) s->continueHelp5(); },
                              .tapLabelY = TOP_TAP_Y});
    bubble->setLongText(helpText(9), 23);
    ui->addChild(bubble);
}

void BattleRenderer::continueHelp5() {
    if (Main::SHOW_HELP > Step::HOTBAR) {
        paused = Pause::Running;
        return;
    }
    Main::setHelp(Step::CONVERT_SHOWN);
    if (!Main::player->isFirstHotbar()) {
        Main::player->setHotbar(true);
        if (auto bar = SpellButtons::instance.lock()) bar->updateHotbar();
    }
    spells->setSpell(0, 0);
    std::weak_ptr<BattleRenderer> self = sharedAs<BattleRenderer>();
    ui->addChild(makeBubble({.text = DOWN_ARROW + helpText(10), .x = 51, .y = ABOVE_PANEL_Y,
                             .onEnd = [self] { if (auto s = self.lock()) s->continueHelp6(); },
                             .tapLabelY = TOP_TAP_Y}));
}

void BattleRenderer::continueHelp6() {
    if (Main::SHOW_HELP > Step::CONVERT_SHOWN) {
        paused = Pause::Running;
        return;
    }
    Main::setHelp(Step::DRAG);
    waitForConvert(11);
}

bool BattleRenderer::continueHelp7() {
    if (Main::SHOW_HELP > Step::AGAIN) {
        paused = Pause::Running;
        return true;
    }
    Main::setHelp(Step::AGAIN);
    waitForConvert(13);
    return true;
}

FollowerRenderer* BattleRenderer::convertTarget() {
    if (!canPayConvert(*battle->player)) return nullptr;
    FollowerRenderer* best = nullptr;
    for (int i = 0; i < team2->numChildren(); ++i) {
        auto* r = static_cast<FollowerRenderer*>(team2->getChildAt(i));
        if (convertible(*r->follower) && (!best || r->follower->convert > best->follower->convert)) best = r;
    }
    return best;
}

// Holds the battle for a Convert cast with the hint of that text, an arrow over the
// enemy to convert (the one nearest to won); with no cast to be made, the tutorial
// steps on to its last hint instead of waiting for good.
void BattleRenderer::waitForConvert(int textIndex) {
    FollowerRenderer* target = convertTarget();
    if (!target) {
        continueHelp8();
        return;
    }
    paused = Pause::Held;
    const std::string text = helpText(textIndex);
    // The arrow may stand over the front row, in the strip above it. A tap goes on with
    // nothing here (the cast does), so the hint offers none.
    auto bubble = makeBubble({.text = text, .x = centredOnScreen(text), .y = CENTRE_Y, .tapLabel = false});
    const double ax = target->getX() - ARROW_W / 2.0 - bubble->x, ay = target->getY() - ARROW_ABOVE - bubble->y;
    bubble->graphics().beginFill(0x000000, HelpBubble::BAND_ALPHA);
    bubble->graphics().drawRect(ax, ay, ARROW_W, ARROW_W);
    bubble->graphics().endFill();
    addBubbleLabel(*bubble, DOWN_ARROW, ax, ay);
    prevHelp = bubble;
    ui->addChild(bubble);
}

bool BattleRenderer::continueHelp8() {
    if (Main::SHOW_HELP > Step::AGAIN) {
        paused = Pause::Running;
        return true;
    }
    paused = Pause::Paused;
    Main::setHelp(Step::MENU);
    std::weak_ptr<BattleRenderer> self = sharedAs<BattleRenderer>();
    auto bubble = makeBubble({.x = MENU_HINT_X, .y = MENU_HINT_Y, .onEnd = [self] { if (auto s = self.lock()) s->showKey(); },
                              .tapLabelY = PANEL_TAP_Y});
    bubble->setLongText(helpText(14), MENU_HINT_WIDTH);
    addBubbleLabel(*bubble, LEFT_ARROW, -10, 8);
    viewContainer().addChild(bubble);
    return true;
}

void BattleRenderer::showKey() {
    // Closing the key, however it is closed, starts the countdown.
    std::weak_ptr<BattleRenderer> self = sharedAs<BattleRenderer>();
    Main::openMenuLater(std::make_shared<ui::BattleKey>([self] {
        if (auto s = self.lock()) s->ready();
    }));
}

void BattleRenderer::onConvert(double progress) {
    if (auto bubble = prevHelp.lock()) {
        bubble->hide();
        prevHelp.reset();
    }
    // Every step a cast takes adds to the progress: still none means the enemy cannot
    // be converted, and the hint comes back pointing at one that can.
    const bool took = progress > 0;
    const bool won = progress >= 1;
    if (Main::SHOW_HELP == Step::DRAG && !took) {
        waitForConvert(11);
    } else if (Main::SHOW_HELP == Step::DRAG) {
        Main::setHelp(Step::BAR);
        std::weak_ptr<BattleRenderer> self = sharedAs<BattleRenderer>();
        // The next step begins once the box has slid away, not when it starts to close.
        Main::openMenuLater(Main::messageBox(helpText(12), [self, won](ui::DialogBox& box) {
            box.setOnClose([self, won](ui::DialogBox&) {
                auto s = self.lock();
                return !s || (won ? s->continueHelp8() : s->continueHelp7());
            });
            return true;
        }));
    } else if (Main::SHOW_HELP == Step::AGAIN) {
        won ? continueHelp8() : continueHelp7();
    }
}
