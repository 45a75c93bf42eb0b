/*
 * Builds a small window with a wrapped question and a Yes and a No button below it. The question
 * is wrapped twice with the same column limit, because the base window needs its height before the
 * constructor's body can lay out the rows; the two passes must keep agreeing. The answer is held
 * in answeredYes, which onClose() reads to decide whether onNo runs.
 */
#include "ui/ConfirmWindow.h"

#include <utility>

#include "ui/Button.h"
#include "ui/DialogBox.h"
#include "ui/Text.h"

namespace ui {

namespace {
constexpr int CONFIRM_WIDTH = 280;
constexpr int CONFIRM_COLUMNS = 27;
} // namespace

int ConfirmWindow::lineCount(const std::string& question) {
    std::string buffer;
    return DialogBox::breakLines(buffer, question, CONFIRM_COLUMNS);
}

ConfirmWindow::ConfirmWindow(const std::string& question, std::function<void()> onYes, std::function<void()> onNo)
    : Window(CONFIRM_WIDTH, 14 * lineCount(question) + 38,
             {.align = WindowAlign::Centre, .frame = FrameStyle::Textured}),
      onNo(std::move(onNo)) {
    std::string wrapped;
    int n = DialogBox::breakLines(wrapped, question, CONFIRM_COLUMNS);
    size_t start = 0;
    // Two rows give a window height of 66, texts at y 4 and 18, and buttons at y 40.
    for (int i = 0; i < n; ++i) {
        size_t end = wrapped.find('\n', start);
        std::string piece = wrapped.substr(start, end == std::string::npos ? std::string::npos : end - start);
        start = end == std::string::npos ? wrapped.size() : end + 1;
        auto text = std::make_shared<Text>(0xFFFFFF, 10, CONFIRM_WIDTH, 1, piece);
        text->y = 4 + 14 * i;
        addChild(text);
    }
    auto no = std::make_shared<Button>("No", [this] { beginClose(); });
    no->x = 224;
    no->y = 14 * n + 12;
    addChild(no);
    auto yes = std::make_shared<Button>("Yes", [this, onYes] {
        // Set before closing begins, so that onClose() finds it and skips onNo.
        answeredYes = true;
        beginClose();
        if (onYes) onYes();
    });
    yes->x = 8;
    yes->y = 14 * n + 12;
    addChild(yes);
}

bool ConfirmWindow::onClose() {
    if (!answeredYes && onNo) onNo();
    return true;
}

} // namespace ui
