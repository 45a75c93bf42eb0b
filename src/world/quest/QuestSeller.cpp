/*
 * Runs a quest salesman's conversation as a chain of windows, each opened when the one before has
 * closed. talk takes the pause and greets, handleChoice answers a question or passes on to buy,
 * and buy opens the quantity window whose result reaches doBuy. The branches meet in end, which
 * gives the pause back, so a new branch must finish there too.
 */
#include "world/quest/QuestSeller.h"

#include <algorithm>

#include "cutscenes/Talk.h"
#include "model/Item.h"
#include "shell/Main.h"
#include "ui/ChoiceDialog.h"
#include "ui/items/ItemList.h"
#include "ui/shop/ConfirmBuySell.h"
#include "ui/shop/ShopList.h"
#include "world/quest/Quest.h"

namespace world::quest {

namespace {

int heldCount(int item) { return item < static_cast<int>(Main::item_list.size()) ? Main::item_list[item] : 0; }
int asked(const Quest& quest, const QuestSeller::Goods& goods) { return quest.state & goods.counterMask; }
} // namespace

void QuestSeller::end() { Main::unpause(nullptr); }

int QuestSeller::room(const Goods& goods) { return std::max(0, MAX_COUNT - heldCount(goods.item)); }

// The price is a divisor, so it must not be 0. With 500 gold, a price of 30 and 250 held, the gold
// pays for 16 but the room is 5, so the result is 5.
int QuestSeller::affordable(const Goods& goods) { return std::min(Main::gold / goods.price, room(goods)); }

void QuestSeller::talk(Quest& quest, const Goods& goods) {
    Main::pause(nullptr);
    std::weak_ptr<Quest> self = std::static_pointer_cast<Quest>(quest.shared_from_this());
    cutscenes::Talk::CloseCallback next;
    if (asked(quest, goods) >= QUESTIONS) {
        next = cutscenes::Talk::afterSlideOut([&goods] { buy(goods); });
    } else {
        next = cutscenes::Talk::afterSlideOut([self, &goods] {
            Main::openMenuLater(std::make_shared<ui::ChoiceDialog>(
                std::vector<std::string>{"Question", goods.label}, std::vector<int>{-1, Main::SKILL_ST + ICON},
                [self, &goods](int index) { handleChoice(self, goods, index); },
                ui::ChoiceOptions{.selectable = {}, .frame = ui::FrameStyle::Flat}));
        });
    }
    Main::openMenuLater(cutscenes::Talk::talk(SPEAKER, goods.dialog[0], next));
}

void QuestSeller::handleChoice(std::weak_ptr<Quest> self, const Goods& goods, int index) {
    auto quest = self.lock();
    if (index == 1) return buy(goods);
    if (index != 0 || !quest || !Main::player) return end();
    // Read before the count is raised, so the first question gets index 0. Adding 1 to the whole
    // state counts correctly only while counterMask starts at bit 0.
    int c = std::min(asked(*quest, goods), QUESTIONS - 1);
    quest->state += 1;
    const std::vector<int>& lines = goods.questions[c];
    int me = Quest::playerSpeaker();
    auto speaker = [me](size_t k) { return k % 2 == 0 ? me : SPEAKER; };
    cutscenes::Talk::CloseCallback chain = cutscenes::Talk::afterSlideOut(end);
    // Built from the last line back, because each line needs the callback that follows it. An
    // empty list would make size() - 1 wrap around, so each question needs at least one line.
    for (size_t k = lines.size() - 1; k > 0; --k)
        chain = cutscenes::Talk::nextTalk(speaker(k), goods.dialog[lines[k]], chain);
    Main::openMenuLater(cutscenes::Talk::talk(speaker(0), goods.dialog[lines[0]], chain));
}

void QuestSeller::buy(const Goods& goods) {
    int max = affordable(goods);
    if (max <= 0) {
        const char* why = room(goods) == 0 ? CANNOT_CARRY : NOT_ENOUGH;
        Main::openMenuLater(std::make_shared<ui::DialogBox>(
            why, cutscenes::Talk::afterSlideOut(end),
            ui::DialogBoxOptions{.lines = 1, .alignh = ui::TextAlign::Centre}));
        return;
    }
    ui::QuantityOptions options;
    // Shown only when the carrying limit is the tighter one: with room for 5 and gold for 50 it
    // appears, with gold for exactly 5 it does not.
    if (max == room(goods) && max < Main::gold / goods.price)
        options.note = "You can carry\nonly " + std::to_string(max) + " more.";
    Main::openMenuLater(std::make_shared<ui::ConfirmBuySell>(HOW_MANY, "Buy", goods.item, goods.price, max,
                                                             painter(goods), doBuy, options));
}

// The goods' row in the quantity window: the item with the count carried, and its price.
ui::RowPainter QuestSeller::painter(const Goods& goods) {
    return [&goods](kit::Sprite& container, int id, double x, double y, bool clickable) {
        auto icon = ui::ItemList::addItem(Item::list.at(id), container, x, y, heldCount(id), clickable, true);
        ui::ShopList::addCost(*icon, goods.price);
        return icon;
    };
}

void QuestSeller::doBuy(int item, int count, int cost) {
    // A count of 0 changes nothing but must still reach end.
    if (count != 0) {
        Main::gainItems(item, count);
        Main::gold -= cost;
    }
    end();
}

} // namespace world::quest
