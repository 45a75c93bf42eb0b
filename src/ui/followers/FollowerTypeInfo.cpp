/*
 * Pages through FollowerType::list by index and turns releases on a page's links into new windows.
 * SlideList drives the paging through the overrides here, loadCur paints a page and keeps its two
 * link texts, and mouse_up tests those texts before leaving the release to the sliding.
 */
#include "ui/followers/FollowerTypeInfo.h"

#include "kit/MouseEvent.h"
#include "model/FollowerType.h"
#include "shell/Main.h"
#include "ui/Text.h"
#include "ui/followers/ShowTypeSkills.h"
#include "ui/followers/TypeTable.h"

namespace ui {

namespace {
constexpr int PAGE_X = 4, PAGE_Y = 4;
}

// initCur is called in this body because virtual calls reach this class's overrides only once the
// base is constructed.
FollowerTypeInfo::FollowerTypeInfo(int first) : SlideList(WIDTH, HEIGHT, true) { initCur(first); }

int FollowerTypeInfo::getMaxCur() const { return static_cast<int>(FollowerType::list.size()) - 1; }

bool FollowerTypeInfo::canViewCur() const { return Main::getKnownFollower(cur) != 0; }

void FollowerTypeInfo::loadCur(kit::Sprite& page) {
    if (cur < 0 || cur >= static_cast<int>(FollowerType::list.size())) return;
    auto texts = addInfo(*FollowerType::list[cur], page, PAGE_X, PAGE_Y);
    // The order is fixed by addInfo: the skills link first, then the first type's name.
    skills = texts[0];
    types = texts[1];
}

void FollowerTypeInfo::mouse_up(kit::MouseEvent& e) {
    if (isPaused()) return;
    // During a slide the links are not tested, so a release that ends a drag goes to SlideList and
    // opens nothing.
    if (!isMoving() && cur >= 0 && cur < static_cast<int>(FollowerType::list.size())) {
        stopMove();
        if (openLink(FollowerType::list[cur], skills.get(), types.get(), e.stageX, e.stageY)) return;
    }
    SlideList::mouse_up(e);
}

bool FollowerTypeInfo::openLink(const std::shared_ptr<FollowerType>& kind, const Text* skillsLink,
                                const Text* typesLink, double sx, double sy, int reveal) {
    if (skillsLink && Text::containsPoint(*skillsLink, sx, sy, LINK_HEIGHT)) {
        Main::playSFX("click");
        Main::openMenuLater(std::make_shared<ShowTypeSkills>(kind, reveal));
        return true;
    }
    if (typesLink && Text::containsPoint(*typesLink, sx, sy, LINK_HEIGHT, TYPES_MIN_LENGTH, TYPES_SHIFT)) {
        Main::playSFX("click");
        Main::openMenuLater(std::make_shared<TypeTable>());
        return true;
    }
    return false;
}

}  // namespace ui
