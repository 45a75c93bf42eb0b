// The stack of modal windows over the view, and the view as the stack finds it.
#include <algorithm>
#include <utility>

#include "shell/Main.h"
#include "ui/Window.h"

std::vector<std::shared_ptr<ui::Window>> Main::menus;
std::shared_ptr<kit::DisplayObject> Main::open_menu;

namespace {
// Windows on the stack that have no shared owner yet (see Main::menus).
std::vector<ui::Window*> unowned;

// Entries leave the stack before they are let go: a window that dies with its entry
// may still look at the stack from its destructor, which must then find it whole.
void dropEntries(std::vector<std::shared_ptr<ui::Window>>& entries) {
    auto dropped = std::exchange(entries, {});
}

// At exit the stack empties before it is destroyed, for the same reason.
struct StackTeardown {
    ~StackTeardown() {
        dropEntries(Main::menus);
        Main::open_menu.reset();
    }
} stackTeardown;

} // namespace

ScreenView* Main::viewOfKind(ScreenView::Kind kind) {
    auto* view = viewAs<ScreenView>();
    return view && view->screenKind() == kind ? view : nullptr;
}

bool Main::isBattle() { return viewOfKind(ScreenView::Kind::Battle) != nullptr; }

bool Main::isMap() { return viewOfKind(ScreenView::Kind::Map) != nullptr; }

bool Main::isArea() { return viewOfKind(ScreenView::Kind::Area) != nullptr; }

void Main::pushMenu(ui::Window* constructing) {
    // Not owned: the window is still being built, so nothing holds it yet.
    menus.push_back(std::shared_ptr<ui::Window>(std::shared_ptr<ui::Window>(), constructing));
    unowned.push_back(constructing);
}

void Main::forgetMenu(ui::Window* dying) {
    // An owned window never dies on the stack: only plain entries can be left.
    auto it = std::find(unowned.begin(), unowned.end(), dying);
    if (it == unowned.end()) return;
    unowned.erase(it);
    std::erase_if(menus, [dying](const auto& e) { return e.get() == dying; });
}

void Main::adoptMenus() {
    if (unowned.empty()) return;
    for (auto& entry : menus) {
        if (!entry) continue;
        if (entry.use_count() > 0) {
            // Put there whole by hand: owned all the same.
            std::erase(unowned, entry.get());
            continue;
        }
        auto owner = entry->sharedAs<ui::Window>();
        if (!owner) continue;
        std::erase(unowned, entry.get());
        entry = std::move(owner);
    }
}

void Main::pause(std::shared_ptr<ui::Window> entry) { menus.push_back(std::move(entry)); }

void Main::dropMenus() {
    dropEntries(menus);
    open_menu.reset();
}

kit::DisplayObject* Main::getView() const {
    return inner && inner->numChildren() > 0 ? inner->getChildAt(0) : nullptr;
}

ui::Window* Main::getWindow(kit::DisplayObject* object) {
    for (auto* p = object ? object->parent() : nullptr; p; p = p->parent())
        if (auto* w = dynamic_cast<ui::Window*>(p)) return w;
    return nullptr;
}

bool Main::isPaused2() { return menus.size() >= 2 || (menus.size() == 1 && menus.back() != nullptr); }

void Main::removeMenu(ui::Window* w) {
    adoptMenus();
    auto it = std::find_if(menus.begin(), menus.end(), [w](const auto& e) { return e.get() == w; });
    // Let go only once the stack is whole again: this may be the window's last owner.
    std::shared_ptr<ui::Window> gone;
    if (it != menus.end()) {
        gone = std::move(*it);
        menus.erase(it);
    }
    activateMenu();
}

void Main::unpause(ui::Window* entry) {
    if (entry && !entry->doClose(false)) return;
    removeMenu(entry);
}

void Main::activateMenu() {
    if (!menus.empty() && menus.back()) menus.back()->activate();
}

void Main::showTopControls() {
    for (size_t i = 0; i < menus.size(); ++i)
        if (menus[i]) menus[i]->showControls(i + 1 == menus.size());
}

void Main::hideFirst() {
    if (!menus.empty() && menus.front()) menus.front()->visible = false;
}

ui::Window* Main::peekLast() { return menus.empty() ? nullptr : menus.back().get(); }

ui::Window* Main::peekSecond() { return menus.size() < 2 ? nullptr : menus[menus.size() - 2].get(); }

ui::Window* Main::peekThird() { return menus.size() < 3 ? nullptr : menus[menus.size() - 3].get(); }

namespace {
// Asks the top entry to close (a pause token always agrees); answers whether it did.
// The top entry itself leaves the stack, even when the same window or another pause
// token lies further down.
bool closeTop() {
    auto& menus = Main::menus;
    Main::adoptMenus();
    size_t at = menus.size() - 1;
    // Held until its close has returned: a close callback may change the view, which
    // empties the stack and takes the window off the screen.
    std::shared_ptr<ui::Window> closing = menus[at];
    if (closing && !closing->doClose(true)) return false;
    // The window may have changed the stack while it was asked (a callback opening
    // another above it): then its highest entry is the one that goes.
    if (at >= menus.size() || menus[at] != closing) {
        auto it = std::find(menus.rbegin(), menus.rend(), closing);
        at = it == menus.rend() ? menus.size() : static_cast<size_t>(menus.rend() - it) - 1;
    }
    if (at < menus.size()) menus.erase(menus.begin() + static_cast<std::ptrdiff_t>(at));
    Main::activateMenu();
    return true;
}
} // namespace

void Main::closeLast() {
    if (!menus.empty()) closeTop();
}

void Main::closeAll() {
    // A window that refuses (a dialogue with more to say, a question before quitting)
    // ends the loop: asking it again could go on for ever.
    while (!menus.empty())
        if (!closeTop()) break;
}

void Main::closeToKind(const std::function<bool(ui::Window*)>& isKind) {
    adoptMenus();
    while (!menus.empty()) {
        // Off the stack, but held until its close has returned (see closeTop).
        std::shared_ptr<ui::Window> closing = std::move(menus.back());
        menus.pop_back();
        if (!closing) continue;  // a pause token is simply lifted
        closing->doClose(true);
        if (isKind(closing.get())) break;
    }
    activateMenu();
}

void Main::openMenuLater(std::shared_ptr<kit::DisplayObject> window) {
    adoptMenus();
    if (auto* queued = dynamic_cast<ui::Window*>(open_menu.get())) unpause(queued);
    open_menu = std::move(window);
}
