#include "placeholders/PlaceholderItemPopup.h"

#include <string>

#include "Equipment.h"
#include "Item.h"
#include "Main.h"

namespace {

std::shared_ptr<ui::DialogBox> found(const std::string& name, int count, bool sfx) {
    if (sfx) Main::playSFX("buy");
    std::string text = "Found " + (count > 1 ? std::to_string(count) + " " : std::string("a ")) + name + "!";
    return Main::messageBox(text);
}

}  // namespace

std::shared_ptr<ui::DialogBox> PlaceholderItemPopup::createItem(int id, int count, bool sfx) {
    bool known = id >= 0 && id < static_cast<int>(Item::list.size());
    return found(known ? Item::list[id].name : "item " + std::to_string(id), count, sfx);
}

std::shared_ptr<ui::DialogBox> PlaceholderItemPopup::createEquipment(int id, int count, bool sfx) {
    bool known = id >= 0 && id < static_cast<int>(Equipment::list.size());
    return found(known ? Equipment::list[id]->name : "weapon " + std::to_string(id), count, sfx);
}
