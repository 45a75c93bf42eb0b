/*
 * Offers the follower kinds as pages whose number cur is the index in FollowerType::list, with
 * canViewCur() narrowing them to the three of the deity's alignment. loadCur() keeps the page's
 * two link texts, and mouse_up() tests a release against them before SlideList gets it. Forced
 * closes are turned into a question, while doSelect() closes the window itself.
 */
#include "ui/newgame/SelectFollower.h"

#include "kit/MouseEvent.h"
#include "model/FollowerType.h"
#include "shell/Main.h"
#include "ui/Button.h"
#include "ui/ConfirmWindow.h"
#include "ui/Text.h"
#include "ui/followers/FollowerTypeInfo.h"

namespace ui {

namespace {

constexpr int KNOWN_SKILLS = 2;  // of a first follower, the rest not yet learned

}  // namespace

int SelectFollower::firstKind(int alignment) {
    // Good deities get kinds 0 to 2, Evil 3 to 5, Neutral 6 to 8.
    static constexpr int first[3] = {3, 6, 0};
    // The order differs from the alignment numbers: 0 gives 3, 1 gives 6 and 2 gives 0. Any other
    // number is treated like Good.
    return alignment >= 0 && alignment < 3 ? first[alignment] : 0;
}

SelectFollower::SelectFollower(int alignmentIn, OnSelect callback)
    : SlideList(WIDTH, HEIGHT, false),
      alignment(alignmentIn),
      onSelect(std::move(callback)) {
    initCur(firstKind(alignment));
}

bool SelectFollower::canViewCur() const {
    int first = firstKind(alignment);
    // For alignment 1 this allows pages 6, 7 and 8.
    return cur >= first && cur < first + KINDS_PER_ALIGNMENT;
}

void SelectFollower::loadCur(kit::Sprite& page) {
    if (cur < 0 || cur >= static_cast<int>(FollowerType::list.size()) || !FollowerType::list[cur]) return;
    const auto& kind = *FollowerType::list[cur];
    auto texts = FollowerTypeInfo::addInfo(kind, page, 4, 4);
    // Replaced at each page loaded, so mouse_up() tests the texts of the latest one.
    skills = texts[0];
    types = texts[1];
    auto choose = std::make_shared<Button>("Choose " + kind.name, [this] { doSelect(); });
    choose->x = 8;
    choose->y = 180;
    page.addChild(choose);
}

void SelectFollower::mouse_up(kit::MouseEvent& e) {
    if (isPaused()) return;
    // While a page is still moving, links are passed over and the release goes to SlideList.
    if (!isMoving() && cur >= 0 && cur < static_cast<int>(FollowerType::list.size())) {
        stopMove();
        if (FollowerTypeInfo::openLink(FollowerType::list[cur], skills.get(), types.get(), e.stageX, e.stageY,
                                       KNOWN_SKILLS))
            return;
    }
    SlideList::mouse_up(e);
}

bool SelectFollower::doClose(bool force) {
    if (force) return confirmClose();
    return SlideList::doClose(force);
}

bool SelectFollower::confirmClose() {
    // The action captures nothing of this window, so it doesn't depend on the window's lifetime.
    Main::openMenuLater(std::make_shared<ConfirmWindow>(QUIT_QUESTION, [] {
        if (Main::instance) Main::instance->returnToTitle();
    }));
    return false;
}

void SelectFollower::doSelect() {
    if (_close) return;
    beginClose();
    if (onSelect) onSelect(cur);
}

}  // namespace ui
