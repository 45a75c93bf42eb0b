#pragma once
// The salesman that two walled quests keep on their map: a greeting, then a choice
// between a question and buying, or the buying at once when every question has been
// asked. Questions are counted in the quest's `state` (its low bits under `counterMask`)
// and answered by chains of lines from the quest's dialogue table.
//
// The conversation holds the game with one pause token from the greeting to its end and
// removes it exactly once, however it ends. A saved game keeps one byte per item count,
// so no purchase takes a count past MAX_COUNT; the player is told when that limits it.
// Callbacks observe the quest weakly and do nothing once it is gone.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "ui/shop/ConfirmBuySell.h"

namespace world::quest {

class Quest;

class QuestSeller {
public:
    static constexpr int SPEAKER = 30;
    static constexpr int QUESTIONS = 3;
    static constexpr int MAX_COUNT = 255;
    static constexpr int ICON = 36;  // of the skill icons
    static constexpr const char* NOT_ENOUGH = "Not enough money!";
    static constexpr const char* CANNOT_CARRY = "You cannot carry any more!";
    static constexpr const char* HOW_MANY = "How many would you like?";

    // A quest's goods live in a static table of its class: callbacks refer to them.
    struct Goods {
        int item;
        int price;
        std::string label;  // of the buy choice
        const std::string* dialog;  // the quest's lines; 0 is the greeting
        // The lines of each question, player and salesman by turns, the player first.
        std::array<std::vector<int>, QUESTIONS> questions;
        int counterMask;  // the bits of `state` that count the questions
    };

    // Starts the conversation with the salesman of quest.
    static void talk(Quest& quest, const Goods& goods);
    // How many of the goods the player may buy now: what the gold pays for, and no count
    // past MAX_COUNT.
    static int affordable(const Goods& goods);
    static int room(const Goods& goods);

private:
    static void handleChoice(std::weak_ptr<Quest> quest, const Goods& goods, int index);
    static void buy(const Goods& goods);
    static void doBuy(int item, int count, int cost);
    static ui::RowPainter painter(const Goods& goods);
    static void end();
};

} // namespace world::quest
