/*
 * Builds a small form in which the field's Enter and the "Rename" button both lead to rename(),
 * the one place that writes the name, while "Close" goes straight to beginClose(). The follower is
 * held by shared ownership and the opener's text only weakly, so rename() has to lock that text
 * before it updates it.
 */
#include "ui/followers/RenameFollower.h"

#include "model/Follower.h"
#include "ui/Button.h"
#include "ui/Text.h"
#include "ui/TextField.h"
#include "ui/TextLines.h"

namespace ui {

namespace {
constexpr int RENAME_FIELD_X = 33, FIELD_Y = 25, RENAME_BUTTON_Y = 52, RENAME_X = 8, RENAME_CLOSE_X = 120;
}

RenameFollower::RenameFollower(std::shared_ptr<Follower> f, std::shared_ptr<Text> nameText)
    : Window(WIDTH, HEIGHT, {.align = WindowAlign::Centre, .frame = FrameStyle::Textured}),
      follower(std::move(f)),
      shown(nameText) {
    TextLines::add(*this, PAD, PAD, "Rename Follower:");
    _field = std::make_shared<TextField>(MAX_NAME, [this] { rename(); }, follower->name);
    _field->x = RENAME_FIELD_X;
    _field->y = FIELD_Y;
    addChild(_field);
    auto close = std::make_shared<Button>("Close", [this] { beginClose(); });
    close->x = RENAME_CLOSE_X;
    close->y = RENAME_BUTTON_Y;
    addChild(close);
    auto ok = std::make_shared<Button>("Rename", [this] { rename(); });
    ok->x = RENAME_X;
    ok->y = RENAME_BUTTON_Y;
    addChild(ok);
}

void RenameFollower::rename() {
    // Once _close is set, a further Enter or click must not write the name again.
    if (_close) return;
    std::string name = _field->getText();
    if (!name.empty()) {
        follower->name = name;
        if (auto t = shown.lock()) t->setText(name);
    }
    beginClose();
}

}  // namespace ui
