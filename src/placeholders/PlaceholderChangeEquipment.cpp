/*
 * Lists the follower's ranged or melee weapons under a title and turns a click into an index in
 * that list. The constructor and heightFor pick the list by the same test, so the window's height
 * fits its rows.
 */
#include "placeholders/PlaceholderChangeEquipment.h"

#include <cmath>

#include "Equipment.h"
#include "Follower.h"
#include "Main.h"
#include "kit/MouseEvent.h"
#include "ui/TextLines.h"

namespace {
constexpr int TITLE_ROWS = 1;
// Three weapons give (3 + 1) * 14 + 4 = 60 pixels.
int heightFor(const Follower& f, const Equipment& w) {
    return static_cast<int>((w.ranged ? f.ranged : f.melee).size() + TITLE_ROWS) * PlaceholderChangeEquipment::ROW + 4;
}
}  // namespace

PlaceholderChangeEquipment::PlaceholderChangeEquipment(const std::shared_ptr<Follower>& f,
                                                       const std::shared_ptr<Equipment>& w, OnSelect select)
    : ui::Window(WIDTH, heightFor(*f, *w), {.align = ui::WindowAlign::Centre, .frame = ui::FrameStyle::Textured}),
      onSelect(std::move(select)) {
    ui::TextLines::add(*this, PAD, PAD, "Change Equipment:");
    const auto& list = w->ranged ? f->ranged : f->melee;
    rows = static_cast<int>(list.size());
    for (int i = 0; i < rows; ++i)
        ui::TextLines::add(*this, PAD, PAD + ROW * (i + TITLE_ROWS), list[i]->name, {.colour = Main::LINK_COL});
}

void PlaceholderChangeEquipment::mouse_up(kit::MouseEvent& e) {
    if (isPaused()) return;
    kit::Point p = globalToLocal({e.stageX, e.stageY});
    // Taking off the title row makes a click on the title -1, which is refused. A click 30 pixels
    // below the padding gives 2 - 1 = 1, the second weapon.
    int i = static_cast<int>(std::floor((p.y - PAD) / ROW)) - TITLE_ROWS;
    if (p.x >= 0 && p.x <= _width && i >= 0 && i < rows) {
        beginClose();
        Main::playSFX("click");
        // The callback is emptied before it runs, so a further click cannot report a second
        // choice.
        if (auto fn = std::move(onSelect)) {
            onSelect = nullptr;
            fn(i);
        }
        return;
    }
    windowMouseUp(e);
}
