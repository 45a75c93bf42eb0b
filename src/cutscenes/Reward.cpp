/*
 * Both give methods raise the player's count first and then return the box, which the caller must
 * show.
 */
#include "cutscenes/Reward.h"

#include "shell/Main.h"
#include "ui/items/ItemPopup.h"

namespace cutscenes {

int Reward::held(const std::vector<int>& counts, int id) {
    return id >= 0 && id < static_cast<int>(counts.size()) ? counts[id] : 0;
}

void Reward::addOne(std::vector<int>& counts, int id) {
    if (id < 0) return;
    // Adding id 5 to a list of 3 grows it to 6 entries, with 3 and 4 left at zero.
    if (static_cast<int>(counts.size()) <= id) counts.resize(id + 1, 0);
    ++counts[id];
}

std::shared_ptr<ui::DialogBox> Reward::giveItem(int id) {
    Main::gainItems(id, 1);
    return ui::ItemPopup::createItem(id, 1, true);
}

std::shared_ptr<ui::DialogBox> Reward::giveEquipment(int id) {
    addOne(Main::equipment_list, id);
    return ui::ItemPopup::createEquipment(id, 1, true);
}

}  // namespace cutscenes
