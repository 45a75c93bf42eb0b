/*
 * Makes message boxes for found rewards and returns them for the caller to open. Each creator logs
 * the reward in shown and plays the sound on request. Items, equipment and books look up their
 * name and share popup, while gold has its own wording.
 */
#include "placeholders/PlaceholderItemPopup.h"

#include <string>

#include "Book.h"
#include "Equipment.h"
#include "Item.h"
#include "Main.h"
#include "ui/DialogBox.h"

namespace {

std::shared_ptr<kit::DisplayObject> popup(PlaceholderItemPopup::Kind kind, int id, int amount, bool sfx,
                                          const std::string& name) {
    PlaceholderItemPopup::shown.push_back({kind, id, amount, sfx});
    if (sfx) Main::playSFX("buy");
    // Three of an item named Herb read "Found 3 x Herb!"; an amount of 1 shows the name alone.
    std::string count = amount > 1 ? std::to_string(amount) + " x " : "";
    return Main::messageBox("Found " + count + name + "!");
}

} // namespace

std::shared_ptr<kit::DisplayObject> PlaceholderItemPopup::createGold(int amount, bool sfx) {
    // Gold has no id, so -1 is recorded.
    PlaceholderItemPopup::shown.push_back({Kind::Gold, -1, amount, sfx});
    if (sfx) Main::playSFX("buy");
    return Main::messageBox("It's a pile of gold! (" + std::to_string(amount) + ")");
}

std::shared_ptr<kit::DisplayObject> PlaceholderItemPopup::createItem(int id, int amount, bool sfx) {
    // The name is looked up before popup runs, so an id out of range throws with nothing recorded
    // and no sound played.
    return popup(Kind::Item, id, amount, sfx, Item::list.at(id).name);
}

std::shared_ptr<kit::DisplayObject> PlaceholderItemPopup::createEquipment(int id, int amount, bool sfx) {
    return popup(Kind::Equipment, id, amount, sfx, Equipment::list.at(id)->name);
}

std::shared_ptr<kit::DisplayObject> PlaceholderItemPopup::createBook(int id, int amount, bool sfx) {
    return popup(Kind::Book, id, amount, sfx, Book::list.at(id).name);
}
