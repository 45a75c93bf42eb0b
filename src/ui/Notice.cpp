#include "ui/Notice.h"

#include "shell/Main.h"

namespace ui {

namespace {
DialogBoxOptions noticeOptions(const std::string& text, WindowAlign align) {
    auto options = DialogBox::oneLine(text);
    options.modal = false;
    options.align = align;
    options.arrow = false;
    return options;
}
} // namespace

Notice::Notice(const std::string& text, WindowAlign align) : DialogBox(text, nullptr, noticeOptions(text, align)) {
    // Clicks pass through the box and its backdrop to the screen beneath.
    mouseEnabled = false;
    mouseChildren = false;
}

void Notice::enter_frame(kit::Event& e) {
    DialogBox::enter_frame(e);  // the slide and the typing
    if (isClosing()) return;
    const bool input = Main::mouse_pressed || Main::mouse_tapped;
    if (!sampled) staleInput = input;
    sampled = true;
    if (!input) staleInput = false;
    if ((input && !staleInput) || (!typing() && --shownLeft <= 0)) beginClose();
}

} // namespace ui
