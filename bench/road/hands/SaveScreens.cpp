/*
 * Each press is followed by a bounded wait in until(), and the next stage starts only if that wait
 * succeeded. Windows are looked up again by type on top of Main::menus instead of being kept
 * across frames.
 */
#include "SaveScreens.h"

#include "shell/Main.h"
#include "shell/MainMenu.h"
#include "tessary/LoadGame.h"
#include "tessary/SaveGame.h"

template <class T>
T* SaveScreens::top() {
    return Main::menus.empty() ? nullptr : dynamic_cast<T*>(Main::menus.back().get());
}

template <class Done>
bool SaveScreens::until(Done done, bool dismiss) {
    for (int i = 0; i < LEAD_LIMIT; ++i) {
        if (done()) return true;
        frame_(dismiss);
    }
    // The loop looks before each frame, so this last look counts what the final frame brought.
    return done();
}

bool SaveScreens::save(const std::string& slot) {
    Main::instance->selectMenu(SAVE_ENTRY);
    if (!until(top<ui::SaveGame>, false)) return false;
    top<ui::SaveGame>()->doSave(slot);
    // Dismissing is allowed only once doSave has been called, since the wait ends when no menu is
    // left.
    return until([] { return Main::menus.empty(); }, true);
}

bool SaveScreens::load(const std::string& slot) {
    Main::instance->returnToTitle();
    auto title = [] { return dynamic_cast<MainMenu*>(Main::instance->getView()); };
    if (!until([&] { return title() && Main::menus.empty(); }, true)) return false;
    title()->onSelect(LOAD_ENTRY);
    if (!until(top<ui::LoadGame>, false)) return false;
    // The rows are built over the screen's first frames, as they come into view: the
    // slot is clicked once it shows and the list has come to rest.
    ui::SaveSlot* row = nullptr;
    // Each look sets row afresh, so when the wait succeeds it holds the row found in that very
    // look, with no frame stepped before the click.
    auto shown = [&] {
        auto* screen = top<ui::LoadGame>();
        return screen && (row = findSlot(screen, slot)) != nullptr && !screen->isMoving();
    };
    if (!until(shown, false)) return false;
    auto at = row->localToGlobal({ROW_CLICK_X, ROW_CLICK_Y});
    harness_.headless->click(at.x, at.y);
    return until([] { return Main::isMap() && Main::menus.empty(); }, true);
}

ui::SaveSlot* SaveScreens::findSlot(kit::DisplayObject* object, const std::string& slot) {
    auto* row = dynamic_cast<ui::SaveSlot*>(object);
    // A row without a name is passed over, and the search goes on depth first into its children.
    if (row && row->_name && *row->_name == slot) return row;
    auto* container = dynamic_cast<kit::DisplayObjectContainer*>(object);
    for (int i = 0; container && i < container->numChildren(); ++i)
        if (auto* found = findSlot(container->getChildAt(i), slot)) return found;
    return nullptr;
}
