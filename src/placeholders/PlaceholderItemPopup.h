#pragma once
// Stand-in for the found-reward windows (ui::ItemPopup::createGold, createItem,
// createEquipment, createBook) until the inventory windows are built: a one-line box
// that names what was found. Built, not opened; with sfx the sound "buy" plays as it
// is made. Records what it showed, in order, for the tests.
#include <memory>
#include <vector>

namespace kit {
class DisplayObject;
}

class PlaceholderItemPopup {
public:
    enum class Kind { Gold, Item, Equipment, Book };
    struct Shown {
        Kind kind;
        int id, amount;
        bool sfx;
    };
    static std::shared_ptr<kit::DisplayObject> createGold(int amount, bool sfx);
    static std::shared_ptr<kit::DisplayObject> createItem(int id, int amount, bool sfx);
    static std::shared_ptr<kit::DisplayObject> createEquipment(int id, int amount, bool sfx);
    static std::shared_ptr<kit::DisplayObject> createBook(int id, int amount, bool sfx);

    static inline std::vector<Shown> shown;
};
