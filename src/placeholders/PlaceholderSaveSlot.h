#pragma once
// Stand-in for ui::SaveSlot, the row of the save, load and online slot lists, until the
// slot preview is built: a 306-pixel framed row with the same constructor and fields.
// A titled row (no name) shows its title and subtitle; a slot row reads only the
// version of its saved game and shows the name, or "Corrupted Save File" outside the
// versions a game can load. Every release over the row calls select with the row.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "kit/ByteArray.h"
#include "kit/Sprite.h"

namespace kit {
class MouseEvent;
}

class PlaceholderSaveSlot : public kit::Sprite {
public:
    static constexpr int WIDTH = 306;
    static constexpr int SLOT_HEIGHT = 70;
    static constexpr int TITLED_HEIGHT = 35;
    using Select = std::function<void(PlaceholderSaveSlot&)>;
    using Loader = std::function<kit::ByteArray(const std::string&)>;

    PlaceholderSaveSlot(std::optional<std::string> name, Select select, const std::string& title = "",
                        const std::string& subtitle = "", Loader loader = {});

    virtual void mouse_up(kit::MouseEvent& e);

    std::optional<std::string> _name;
    Select select;
    // The saved game's bytes when it can be loaded; none on a titled or corrupted row.
    std::optional<kit::ByteArray> data;

private:
    void mouseUpListener(kit::MouseEvent& e) { mouse_up(e); }
};
