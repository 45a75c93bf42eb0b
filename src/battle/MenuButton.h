#pragma once
// The press-and-hold menu in the top-left corner of every view that asks for it: one
// icon; a press unfolds a column of labelled entries below it and the release over one
// runs it (the pause menu, the party, items, profile, spells), anywhere else folds the
// column. The party entry is left out in battle. It never pauses the game itself.
#include <memory>
#include <string>
#include <vector>

#include "kit/Sprite.h"

namespace kit {
class Event;
class MouseEvent;
}
namespace ui {
class Text;
}

class MenuButton : public kit::Sprite {
public:
    MenuButton();
    bool open = false;
    void select(int id);
    void close(kit::MouseEvent& e);
};

namespace _MenuButton {

// One entry of the column. mode: the owning button, which holds the entry.
class MenuSelector : public kit::Sprite {
public:
    struct Entry {
        std::string name;
        int icon;  // core-sheet cell
    };
    static constexpr int ROW = 34;
    static constexpr uint32_t TINT = 0xFFE981;
    static std::vector<Entry> entries();

    MenuSelector(MenuButton* mode, int id, int y);

    MenuButton* mode;
    int id;
    std::shared_ptr<ui::Text> text;
    bool isOver = false;

    void mouse_move(kit::MouseEvent& e);
    void destroy(kit::Event& e);
    void begin(int index);
    void end(int index);
    void click(kit::MouseEvent& e);
};

} // namespace _MenuButton
