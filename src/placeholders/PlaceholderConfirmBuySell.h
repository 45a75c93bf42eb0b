#pragma once
// Stand-in for the shops' quantity window (ui::ConfirmBuySell) until the shops are built:
// a box with the prompt that reports (item, 0, 0) when it is closed, unless `choose` has
// picked a count first, which it reports as (item, count, count x price). Its maximum is
// kept so that tests can read what the window would allow.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "ui/DialogBox.h"

class PlaceholderConfirmBuySell : public ui::DialogBox {
public:
    using Result = std::function<void(int item, int count, int cost)>;
    PlaceholderConfirmBuySell(const std::string& prompt, int item, int price, int maximum, Result onResult)
        : ui::DialogBox(prompt, nullptr, ui::DialogBoxOptions{.lines = 2}), item(item), price(price),
          maximum(maximum), onResult(std::move(onResult)) {
        setOnClose([this](ui::DialogBox&) {
            report();
            return true;
        });
    }
    static std::shared_ptr<PlaceholderConfirmBuySell> open(const std::string& prompt, int item, int price,
                                                           int maximum, Result onResult) {
        auto box = std::make_shared<PlaceholderConfirmBuySell>(prompt, item, price, maximum, std::move(onResult));
        last = box;
        return box;
    }
    // The count the player settles on (1 to maximum); the box still has to close.
    void choose(int count) { chosen = std::clamp(count, 1, maximum); }

    int item, price, maximum;
    int chosen = 0;
    static inline std::weak_ptr<PlaceholderConfirmBuySell> last;

private:
    void report() {
        if (!onResult) return;
        auto result = std::move(onResult);
        onResult = nullptr;
        result(item, chosen, chosen * price);
    }
    Result onResult;
};
