#pragma once
// The box shown while an item waits to be placed on the area map: "Click to place a"
// (or "an") with the item's name, picture and description; a name too long for the
// first line gets a line of its own, and the box a fourth line. It does not pause the game and takes
// no mouse input, so clicks reach the map beneath it. Making it sets the pending
// placement (world::Followers::onBump); the party's arrival or Escape takes that
// placement, which closes the box and, with a party, runs the item's placing function.
#include <functional>
#include <memory>
#include <string>

#include "ui/DialogBox.h"
#include "world/Followers.h"

namespace ui {

class PlaceItem : public DialogBox {
public:
    static constexpr int COLUMNS = 26, LINES = 3, DESC_WIDTH = 24;

    PlaceItem(const std::string& name, const std::string& desc, int background, int icon,
              world::Followers::Placement place);

    // A box that is the pending placement from now on.
    static std::shared_ptr<PlaceItem> make(const std::string& name, const std::string& desc, int background,
                                           int icon, world::Followers::Placement place);
    static std::string getText(const std::string& name, const std::string& desc);
    // The box for item id (not shown: the caller queues it with Main::openMenuLater).
    static std::shared_ptr<PlaceItem> createItem(int itemId, world::Followers::Placement place);

    // Presses and releases belong to the map beneath.
    void mouse_down(kit::MouseEvent&) override {}
    void mouse_up(kit::MouseEvent&) override {}

private:
    world::Followers::Placement pending;
};

} // namespace ui
