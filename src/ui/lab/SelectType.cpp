/*
 * Builds a row for each damage type, with type -1 standing for no type at the head of slot 1's
 * list; one local function makes both sorts of row.
 */
#include "ui/lab/SelectType.h"

#include "model/EType.h"
#include "shell/Main.h"
#include "ui/Label.h"

namespace ui {

namespace {
constexpr int TYPE_ICON = 15;
// Must count the same rows as the constructor adds: slot 1 has one more, for "None".
int typeListHeight(int slot) { return SelectType::ROW * (EType::N_TYPE + (slot == 1 ? 1 : 0)); }
}  // namespace

SelectType::SelectType(int slot, OnSelect onSelect) : LabList(WIDTH, typeListHeight(slot), "Select Type:", OnChoice::Close) {
    auto add = [&](int type, const std::string& name) {
        auto row = framedRow(ROW);
        // Type -1 gets no icon, as TYPE_ICON + type would pick the cell before the first type's;
        // its name keeps the same indent.
        if (type >= 0) {
            auto icon = Main::createCoreSprite(TYPE_ICON + type);
            icon->x = ICON_X;
            icon->y = ICON_Y;
            row->addChild(icon);
        }
        Label::add(*row, name, NAME_X, TEXT_Y, {.color = Main::LINK_COL});
        addRow(row, [onSelect, slot, type] { onSelect(slot, type); });
    };
    if (slot == 1) add(-1, "None");
    for (int t = 0; t < EType::N_TYPE; ++t) add(t, EType::type_names[t]);
}

}  // namespace ui
