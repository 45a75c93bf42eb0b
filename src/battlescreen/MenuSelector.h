#pragma once
// One entry of the menu button's column: an icon with its label on a strip that is
// tinted until the pointer is over it. mode: the owning button, which holds the entry.
#include <cstdint>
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
class MenuButton;

namespace _MenuButton {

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
