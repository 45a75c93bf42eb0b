#pragma once
// Asks how many pieces of one good to buy or sell: the caller's question, the good's
// row, a spinner from 1 to the caller's maximum, the running total and a confirm button
// with the caller's label beside "Cancel". It changes no game state: it calls onConfirm
// exactly once, with the quantity and total when confirmed (while it slides out), or
// with 0 and 0 once it has slid out after any other close. When the caller has capped
// the maximum (the saved game holds at most 255 of a good) the window says so.
#include <functional>
#include <memory>
#include <string>

#include "ui/Window.h"

namespace ui {

class Button;
class Spinner;
class Text;

// Draws one good's row into the container with its icon's corner at (x, y).
using RowPainter = std::function<std::shared_ptr<kit::Sprite>(kit::Sprite& container, int id, double x, double y,
                                                              bool clickable)>;

struct QuantityOptions {
    std::string note;  // a warning under the total (the holding limit), lines split by '\n'; empty for none
};

class ConfirmBuySell : public Window {
public:
    using OnConfirm = std::function<void(int id, int amount, int total)>;
    static constexpr int WIDTH = 280, HEIGHT = 138;

    ConfirmBuySell(const std::string& question, const std::string& label, int id, int price, int maximum,
                   const RowPainter& painter, OnConfirm onConfirm, QuantityOptions options = {});

    virtual void confirm();
    virtual void onChange(Spinner& s);
    bool onClose() override;

    Spinner& quantity() const { return *spinner; }
    Text& total() const { return *tcost; }
    Button* confirmButton() const { return confirmKey; }
    // The first line of the note, if there is one.
    Text* note() const { return noteText.get(); }

    const int id;
    const int cost;

private:
    static std::string totalLine(int price, int n);

    std::shared_ptr<Spinner> spinner;
    std::shared_ptr<Text> tcost;
    std::shared_ptr<Text> noteText;
    Button* confirmKey = nullptr;  // a child of the window
    OnConfirm onConfirm;
};

}  // namespace ui
