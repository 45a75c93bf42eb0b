/*
 * Shows a single kind's page through FollowerTypeInfo's shared painter and link test, with no
 * paging.
 */
#include "ui/followers/HiddenFollowerTypeInfo.h"

#include "kit/MouseEvent.h"
#include "ui/Text.h"
#include "ui/followers/FollowerTypeInfo.h"

namespace ui {

HiddenFollowerTypeInfo::HiddenFollowerTypeInfo(std::shared_ptr<FollowerType> kind)
    : Window(WIDTH, HEIGHT, {.align = WindowAlign::Centre, .frame = FrameStyle::Textured, .closeButton = true}),
      type(std::move(kind)) {
    // Uses type, because kind has been moved from; passing true gives the plain name, without a
    // number.
    auto links = FollowerTypeInfo::addInfo(*type, *this, PAD, PAD, true);
    skills = links[0];
    types = links[1];
}

void HiddenFollowerTypeInfo::mouse_up(kit::MouseEvent& e) {
    if (isPaused()) return;
    // A release that a link takes ends here and does not reach Window.
    if (FollowerTypeInfo::openLink(type, skills.get(), types.get(), e.stageX, e.stageY)) return;
    Window::mouse_up(e);
}

}  // namespace ui
