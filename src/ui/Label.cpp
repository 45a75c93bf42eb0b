/*
 * Builds a text from the options, places it in the parent and returns it, so that the caller can
 * still change it.
 */
#include "ui/Label.h"

#include "kit/DisplayObjectContainer.h"
#include "ui/Text.h"

namespace ui {

std::shared_ptr<Text> Label::add(kit::DisplayObjectContainer& parent, const std::string& text, double x, double y,
                                 LabelOptions o) {
    auto t = std::make_shared<Text>(o.color, o.size, o.width, static_cast<int>(o.align), text);
    t->x = x;
    t->y = y;
    t->mouseEnabled = o.mouse;
    parent.addChild(t);
    return t;
}

}  // namespace ui
