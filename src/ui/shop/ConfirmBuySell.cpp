/*
 * Lays out the quantity window and reports its outcome through a callback that is used up by its
 * first call. The spinner's changes flow through onChange into the total line. Confirming reports
 * the quantity straight away and empties onConfirm, so the later onClose finds nothing to call;
 * Cancel only starts the closing and leaves the report to onClose.
 */
#include "ui/shop/ConfirmBuySell.h"

#include <algorithm>

#include "shell/Main.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/Spinner.h"
#include "ui/Text.h"

namespace ui {

namespace {
constexpr int TRADE_ROW_X = 4, TRADE_ROW_Y = 16, SPINNER_X = 4, SPINNER_Y = 52, TOTAL_X = 122, TOTAL_Y = 73;
constexpr int NOTE_Y = 88, NOTE_LINE = 11, TRADE_CANCEL_X = 184, CONFIRM_X = 8, TRADE_BUTTON_Y = 112;
constexpr uint32_t TRADE_WARNING = 0xFF6666;
}  // namespace

std::string ConfirmBuySell::totalLine(int price, int n) {
    // The price is widened to 64 bits before multiplying, so the product shown is not limited to
    // int.
    return "x " + Main::addCommas(price) + " = " + Main::addCommas(static_cast<int64_t>(price) * n);
}

ConfirmBuySell::ConfirmBuySell(const std::string& question, const std::string& label, int good, int price, int maximum,
                               const RowPainter& painter, OnConfirm confirmed, QuantityOptions options)
    : Window(WIDTH, HEIGHT, {.align = WindowAlign::Centre, .frame = FrameStyle::Textured}),
      id(good),
      cost(price),
      onConfirm(std::move(confirmed)) {
    Label::add(*this, question, 4, 4);
    if (painter) painter(*this, id, TRADE_ROW_X, TRADE_ROW_Y, false);
    spinner = std::make_shared<Spinner>(1, maximum, 1);
    spinner->x = SPINNER_X;
    spinner->y = SPINNER_Y;
    spinner->onChange = [this](Spinner& s) { onChange(s); };
    addChild(spinner);
    tcost = Label::add(*this, totalLine(cost, 1), TOTAL_X, TOTAL_Y);
    double noteY = NOTE_Y;
    // Each pass adds one line of the note, NOTE_LINE lower than the last. For "You can hold\nat
    // most 255." the lines start at characters 0 and 13 and stand at y 88 and 99. An empty note
    // adds no label and leaves noteText null.
    for (size_t start = 0; start < options.note.size(); noteY += NOTE_LINE) {
        const size_t end = std::min(options.note.find('\n', start), options.note.size());
        auto line =
            Label::add(*this, options.note.substr(start, end - start), TOTAL_X, noteY, {.color = TRADE_WARNING});
        if (!noteText) noteText = line;
        start = end + 1;
    }
    auto cancel = std::make_shared<Button>("Cancel", [this] { beginClose(); });
    cancel->x = TRADE_CANCEL_X;
    cancel->y = TRADE_BUTTON_Y;
    addChild(cancel);
    auto ok = std::make_shared<Button>(label, [this] { confirm(); });
    ok->x = CONFIRM_X;
    ok->y = TRADE_BUTTON_Y;
    addChild(ok);
    confirmKey = ok.get();
}

void ConfirmBuySell::onChange(Spinner& s) { tcost->setText(totalLine(cost, s.getValue())); }

void ConfirmBuySell::confirm() {
    const int n = spinner->getValue();
    beginClose();
    Main::playSFX("buy");
    if (auto fn = std::move(onConfirm)) {
        // A moved-from std::function has an unspecified value, so it is set to null explicitly to
        // keep a later confirm or onClose from calling it again.
        onConfirm = nullptr;
        fn(id, n, n * cost);
    }
}

bool ConfirmBuySell::onClose() {
    if (auto fn = std::move(onConfirm)) {
        onConfirm = nullptr;
        fn(id, 0, 0);
    }
    return true;
}

}  // namespace ui
