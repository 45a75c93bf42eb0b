// The player's stock of items as it grows: found, bought, given by the story.
#include "model/Deity.h"
#include "model/Item.h"
#include "shell/Main.h"

void Main::gainItems(int id, int n) {
    if (id < 0 || n <= 0) return;
    if (static_cast<int>(item_list.size()) <= id) item_list.resize(static_cast<size_t>(id) + 1, 0);
    const bool newlyHeld = item_list[id] <= 0;
    item_list[id] += n;
    // A newly held item the battle can use is offered where it can be used from.
    if (newlyHeld && item_list[id] > 0 && player && id < static_cast<int>(Item::list.size()) &&
        Item::list[id].servesInBattle())
        player->addToHotbar(~id);
}
