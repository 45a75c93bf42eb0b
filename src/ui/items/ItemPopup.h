#pragma once
// The small box that announces something just received (an item, a weapon, a skill
// book or gold): its picture on a coloured square at the left, the count under it, and
// a typed line "Found a <name>!" ("an" before a vowel, none before a name of several
// things: "Found Bones!"; "Found <n> <name>!" for more than one) over the description. The
// caller has already given the thing to the player; the box changes no game state. The
// creators return the box unshown: the area events add it to the view container, the
// scenes and quests queue it and may set its close action first.
#include <memory>
#include <string>

#include "ui/DialogBox.h"

namespace ui {

class ItemPopup : public DialogBox {
public:
    static constexpr int COLUMNS = 26, LINES = 3, FRAME_W = 308, RAISE = 56;
    static constexpr int GOLD_PICTURE = 8;  // past the items and books on the sheet
    static constexpr int GOLD_BACKDROP = 5;

    static std::shared_ptr<ItemPopup> createItem(int id, int count, bool sfx);
    static std::shared_ptr<ItemPopup> createEquipment(int id, int count, bool sfx);
    static std::shared_ptr<ItemPopup> createBook(int id, int count, bool sfx);
    static std::shared_ptr<ItemPopup> createGold(int amount, bool sfx);
    static std::string getText(const std::string& name, const std::string& desc, int count);

    ItemPopup(const std::string& name, const std::string& desc, int background, int picture, int count, bool sfx);

    void init(kit::Event& e) override;

    bool sfx;
    kit::Sprite& picture() const { return *_picture; }

private:
    std::shared_ptr<kit::Sprite> _picture;
};

}  // namespace ui
