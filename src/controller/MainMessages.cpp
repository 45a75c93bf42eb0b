// Main's messages: a box of text over the game, closed by the player, several shown one
// after another, and a one-line announcement.
#include <algorithm>

#include "shell/Main.h"
#include "ui/DialogBox.h"

bool Main::game_not_saved_due = false;
// Weak, so that this record never keeps a dismissed box alive; expiry is the sign that the box is
// gone.
std::weak_ptr<kit::DisplayObject> Main::game_not_saved_box;

std::shared_ptr<ui::DialogBox> Main::messageBox(const std::string& text, std::function<bool(ui::DialogBox&)> onClose) {
    std::string lines;
    int n = ui::DialogBox::breakLines(lines, text, 30);
    return std::make_shared<ui::DialogBox>(lines, std::move(onClose), ui::DialogBoxOptions{.lines = std::max(1, n)});
}

void Main::showMessage(const std::string& text) { openMenuLater(messageBox(text)); }

void Main::announce(const std::string& text) {
    auto box = std::make_shared<ui::DialogBox>(text, nullptr,
                                               ui::DialogBoxOptions{.lines = 1, .alignh = ui::TextAlign::Centre});
    // Goes on screen at once, leaving a window waiting in open_menu undisturbed.
    if (instance) instance->inner->addChild(box);
}

// Only one window can wait in open_menu, so each box's close callback queues the next: of three
// texts, the first box carries the other two. An empty list calls done straight away.
void Main::showMessages(std::vector<std::string> texts, std::function<void()> done) {
    if (texts.empty()) {
        if (done) done();
        return;
    }
    std::string first = texts.front();
    texts.erase(texts.begin());
    openMenuLater(messageBox(first, [texts = std::move(texts), done = std::move(done)](ui::DialogBox&) mutable {
        showMessages(std::move(texts), std::move(done));
        return true;
    }));
}

void Main::tellGameNotSaved() {
    game_not_saved_due = true;
    showGameNotSavedIfDue();
}

void Main::showGameNotSavedIfDue() {
    // A window already waiting goes first, since openMenuLater would displace it; incCt asks again
    // every frame.
    if (!game_not_saved_due || !game_not_saved_box.expired() || open_menu) return;
    auto box = messageBox("The game could not be saved!", [](ui::DialogBox&) {
        // Cleared only on closing, so a box lost to a view change is still due.
        game_not_saved_due = false;
        return true;
    });
    game_not_saved_box = box;
    openMenuLater(std::move(box));
}
