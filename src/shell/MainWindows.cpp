// The one current view and the stack of modal windows above it.
#include <algorithm>
#include <typeinfo>

#include "Main.h"
#include "kit/MouseEvent.h"
#include "placeholders/PlaceholderViews.h"
#include "ui/Text.h"
#include "ui/Window.h"
#include "world/AreaRenderer.h"

std::vector<ui::Window*> Main::menus;
std::shared_ptr<kit::DisplayObject> Main::open_menu;

void Main::setView(std::shared_ptr<kit::DisplayObject> view, bool addButton) {
    menus.clear();
    open_menu.reset();
    removeAllChildren(*inner);
    inner->addChild(view);
    if (addButton) inner->addChild(std::make_shared<PlaceholderMenuButton>());
    // A battle fought against the computer (the only kind there is) links its log.
    auto* battle = dynamic_cast<PlaceholderBattleView*>(view.get());
    if (battle && !battle->isMultiplayer()) inner->addChild(createLogLink());
}

std::shared_ptr<kit::DisplayObject> Main::createLogLink() {
    auto link = std::make_shared<ui::Text>(LINK_COL, 10, 0, 0, "[View Log]");
    link->x = 216;
    link->y = 4;
    // A nearly clear patch makes the whole 100 x 10 strip of the screen clickable.
    double s = link->scaleX;
    link->graphics().beginFill(0x000000, 0.01);
    link->graphics().drawRect(0, 0, 100 / s, 10 / s);
    link->graphics().endFill();
    link->addEventListener(kit::MouseEvent::MOUSE_UP, this, &Main::view_log);
    return link;
}

kit::DisplayObject* Main::getView() const {
    return inner && inner->numChildren() > 0 ? inner->getChildAt(0) : nullptr;
}

namespace {
template <class T>
bool viewIs() {
    return Main::instance && dynamic_cast<T*>(Main::instance->getView()) != nullptr;
}
// The view as a T; std::bad_cast when it is another kind of view or there is none.
template <class T>
T& viewAs() {
    auto* view = Main::instance ? Main::instance->getView() : nullptr;
    if (!view) throw std::bad_cast();
    return dynamic_cast<T&>(*view);
}
} // namespace

bool Main::isMap() { return viewIs<PlaceholderMapRenderer>(); }

bool Main::isArea() { return viewIs<world::AreaRenderer>(); }

world::AreaRenderer& Main::getArea() { return viewAs<world::AreaRenderer>(); }

bool Main::isBattle() { return viewIs<PlaceholderBattleView>(); }

PlaceholderBattleView& Main::getBattle() { return viewAs<PlaceholderBattleView>(); }

PlaceholderMapRenderer& Main::getMap() { return viewAs<PlaceholderMapRenderer>(); }

ui::Window* Main::getWindow(kit::DisplayObject* object) {
    for (auto* p = object ? object->parent() : nullptr; p; p = p->parent())
        if (auto* w = dynamic_cast<ui::Window*>(p)) return w;
    return nullptr;
}

bool Main::isPaused2() { return menus.size() >= 2 || (menus.size() == 1 && menus.back() != nullptr); }

void Main::removeMenu(ui::Window* w) {
    auto it = std::find(menus.begin(), menus.end(), w);
    if (it != menus.end()) menus.erase(it);
    activateMenu();
}

void Main::unpause(ui::Window* entry) {
    if (entry && !entry->doClose(false)) return;
    removeMenu(entry);
}

void Main::activateMenu() {
    if (!menus.empty() && menus.back()) menus.back()->activate();
}

void Main::hideFirst() {
    if (!menus.empty() && menus.front()) menus.front()->visible = false;
}

ui::Window* Main::peekLast() { return menus.empty() ? nullptr : menus.back(); }

ui::Window* Main::peekSecond() { return menus.size() < 2 ? nullptr : menus[menus.size() - 2]; }

ui::Window* Main::peekThird() { return menus.size() < 3 ? nullptr : menus[menus.size() - 3]; }

namespace {
// Asks the top entry to close (a pause token always agrees); answers whether it did.
// The top entry itself leaves the stack, even when the same window or another pause
// token lies further down.
bool closeTop() {
    auto& menus = Main::menus;
    size_t at = menus.size() - 1;
    ui::Window* topEntry = menus[at];
    if (topEntry && !topEntry->doClose(true)) return false;
    // The window may have changed the stack while it was asked (a callback opening
    // another above it): then its highest entry is the one that goes.
    if (at >= menus.size() || menus[at] != topEntry) {
        auto it = std::find(menus.rbegin(), menus.rend(), topEntry);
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
    while (!menus.empty()) {
        ui::Window* topEntry = menus.back();
        menus.pop_back();
        if (!topEntry) continue;  // a pause token is simply lifted
        topEntry->doClose(true);
        if (isKind(topEntry)) break;
    }
    activateMenu();
}

void Main::openMenuLater(std::shared_ptr<kit::DisplayObject> window) {
    if (auto* queued = dynamic_cast<ui::Window*>(open_menu.get())) unpause(queued);
    open_menu = std::move(window);
}
