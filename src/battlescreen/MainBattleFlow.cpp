// Main's services that drive the battle screen: a battle started and shown over the game,
// one that has ended settled (Main::settleBattle) with its results shown, and whether the
// view is a battle. They are defined here, beside the screen, so the shell includes no screen.
#include <algorithm>
#include <typeinfo>

#include "battle/Battle.h"
#include "battlescreen/BattleRenderer.h"
#include "model/Deity.h"
#include "model/Follower.h"
#include "shell/Main.h"
#include "skill/BattleLog.h"
#include "ui/ConvertedInfo.h"
#include "ui/DialogBox.h"

namespace {

constexpr int RESULT_LINES = 8;  // the most lines of results one page shows

// The result lines, eight to a page, in one box over the game; `last` runs as the last
// page closes.
void showResults(const std::vector<std::string>& lines, std::function<bool(ui::DialogBox&)> last) {
    std::vector<std::string> pages;
    int tallest = 1;
    for (int start = 0; start < static_cast<int>(lines.size());) {
        int count = Main::numLines(lines, start, RESULT_LINES);
        pages.push_back(Main::createString(lines, start, count));
        tallest = std::max(tallest, count);
        start += count;
    }
    std::string first = pages.front();
    pages.erase(pages.begin());
    auto box = std::make_shared<ui::DialogBox>(first, ui::DialogBox::list(std::move(pages), std::move(last)),
                                                 ui::DialogBoxOptions{.lines = tallest});
    if (Main::instance) Main::instance->inner->addChild(box);
}

} // namespace

bool Main::isBattle() { return viewAs<BattleRenderer>() != nullptr; }

BattleRenderer& Main::getBattle() {
    if (auto* view = viewAs<BattleRenderer>()) return *view;
    throw std::bad_cast();
}

Battle* Main::currentBattle() {
    auto* view = viewAs<BattleRenderer>();
    return view ? view->battle.get() : nullptr;
}

void Main::startBattle(std::shared_ptr<Battle> battle, int locationKind, std::function<void()> onEnd, bool boss) {
    skill::BattleLog::newLog();
    for (const auto& f : battle->team2) viewFollower(*f);
    startMosaic();
    battle->start();
    auto view = std::make_shared<BattleRenderer>(battle, locationKind, std::move(onEnd));
    playSFX("battle_st");
    setView(view, !battle->isMultiplayer());
    // The panel lies above the view, the menu button and the log link.
    inner->addChild(view->ui);
    playBGM(boss ? "Boss" : "Battle");
    std::vector<std::string> warnings;
    for (const auto& f : battle->team1)
        if (f->owner && f->level > f->owner->level)
            warnings.push_back(f->name +
                               " won't fight because it's a higher level than you! But, would you fight for a weaker deity?");
    // Every warning is shown, one after another.
    if (!warnings.empty()) showMessages(std::move(warnings));
}

void Main::endBattle(Battle& battle, std::function<void()> onEnd, std::function<void()> onDefeat) {
    std::vector<std::shared_ptr<Follower>> newKinds;
    auto lines = settleBattle(battle, newKinds);
    if (!lines) {
        showGameOver();
        if (onDefeat) onDefeat();
        return;
    }
    showResults(*lines, [newKinds, onEnd](ui::DialogBox&) {
        // The kinds met for the first time are shown before the game goes on.
        if (!newKinds.empty())
            openMenuLater(std::make_shared<ui::ConvertedInfo>(newKinds, onEnd));
        else if (onEnd)
            onEnd();
        return true;
    });
}
