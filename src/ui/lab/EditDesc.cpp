/*
 * Lays out a text area with two buttons; the text stays in the area until ok() reads it, so Cancel
 * only has to start the close.
 */
#include "ui/lab/EditDesc.h"

#include "shell/Main.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/TextArea.h"

namespace ui {

namespace {
constexpr int AREA_X = 12, AREA_Y = 24, DESC_BUTTON_Y = 120, OK_X = 8, CANCEL_X = 88;
}  // namespace

// The alignment is decided once, from the keyboard setting at construction.
EditDesc::EditDesc(OnDone done, const std::string& text)
    : Window(WIDTH, HEIGHT,
             {.align = Main::onscreen_keyboard ? WindowAlign::Top : WindowAlign::Centre, .frame = FrameStyle::Textured}),
      onDone(std::move(done)) {
    Label::add(*this, "Description:", 4, 4);
    _area = std::make_shared<TextArea>(ROWS, COLUMNS, text);
    _area->x = AREA_X;
    _area->y = AREA_Y;
    addChild(_area);
    // Takes the focus so that typing works without a click first.
    _area->grabFocus();
    auto cancel = std::make_shared<Button>("Cancel", [this] { beginClose(); });
    cancel->x = CANCEL_X;
    cancel->y = DESC_BUTTON_Y;
    addChild(cancel);
    auto okButton = std::make_shared<Button>("Ok", [this] { ok(); });
    okButton->x = OK_X;
    okButton->y = DESC_BUTTON_Y;
    addChild(okButton);
}

void EditDesc::ok() {
    beginClose();
    // Clearing the member means a second press reports nothing.
    if (auto fn = std::move(onDone)) {
        onDone = nullptr;
        fn(_area->getText());
    }
}

}  // namespace ui
