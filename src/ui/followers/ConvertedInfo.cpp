/*
 * Shows one page per entry of converted, with cur as the index into it. loadCur fills a page and
 * keeps its two link texts, and mouse_up tests a release against those before leaving it to
 * SlideList.
 */
#include "ui/followers/ConvertedInfo.h"

#include "kit/MouseEvent.h"
#include "model/Follower.h"
#include "ui/Frame.h"
#include "ui/Text.h"
#include "ui/TextLines.h"
#include "ui/followers/FollowerTypeInfo.h"

namespace ui {

namespace {
constexpr int HEADER_H = 22, CONVERTED_HEADER_Y = -28, CONVERTED_TITLE_Y = 6;
}

ConvertedInfo::ConvertedInfo(std::vector<std::shared_ptr<Follower>> list, std::function<void()> onClose)
    : SlideList(WIDTH, HEIGHT, true), converted(std::move(list)), _onClose(std::move(onClose)) {
    // This belongs in the body: while the base is being constructed, converted does not exist yet
    // and the overrides of this class are not in force.
    initCur(0);
    auto header = std::make_shared<kit::Sprite>();
    Frame::drawFrame(header->graphics(), 0, 0, WIDTH, HEADER_H);
    header->y = CONVERTED_HEADER_Y;
    TextLines::add(*header, 0, CONVERTED_TITLE_Y, "New Follower Types", {.width = WIDTH, .align = 1});
    // Index 0 puts the header behind the window's other children.
    addChildAt(header, 0);
}

void ConvertedInfo::drawFrame(kit::Sprite& page) {
    // The frame starts PAD above and left of the page's origin, so its bottom edge lies
    // FRAME_EXTRA below _height.
    Frame::drawFrame(page.graphics(), -PAD, -PAD, _width + 2 * PAD, _height + PAD + FRAME_EXTRA);
}

void ConvertedInfo::loadCur(kit::Sprite& page) {
    if (cur < 0 || cur >= static_cast<int>(converted.size())) return;
    auto links = FollowerTypeInfo::addInfo(*converted[cur]->type, page, PAD, PAD);
    skills = links[0];
    types = links[1];
}

void ConvertedInfo::mouse_up(kit::MouseEvent& e) {
    if (isPaused()) return;
    // During a slide the links are not tested and the release goes straight to the base.
    if (!isMoving() && cur >= 0 && cur < static_cast<int>(converted.size())) {
        stopMove();
        if (FollowerTypeInfo::openLink(converted[cur]->type, skills.get(), types.get(), e.stageX, e.stageY)) return;
    }
    SlideList::mouse_up(e);
}

bool ConvertedInfo::onClose() {
    // The callback is taken out of the member before it runs, so a second onClose, even one made
    // from inside it, finds nothing to call.
    if (auto fn = std::move(_onClose)) {
        _onClose = nullptr;
        fn();
    }
    return true;
}

}  // namespace ui
