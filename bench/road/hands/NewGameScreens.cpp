/*
 * Drives the menus from the title to a quiet world map by stepping frames, clicking and typing
 * keys. begin runs the steps in order, and each must succeed before the next, since a window is
 * looked for only on top of Main::menus. The first step that fails leaves its name in stuck_ and
 * ends the run with false. Between the alignment and first-follower windows, and after the latter,
 * the caller's frame_ moves the game on.
 */
#include "NewGameScreens.h"

#include "ShownText.h"
#include "kit/Keyboard.h"
#include "model/FollowerType.h"
#include "shell/Main.h"
#include "ui/SlideList.h"
#include "ui/Text.h"
#include "ui/newgame/EnterName.h"
#include "ui/newgame/SelectAlignment.h"
#include "ui/newgame/SelectFollower.h"

template <class T>
T* NewGameScreens::top() {
    // Null both when no menu is open and when the top one is of another type, so a covered window
    // is not found.
    return Main::menus.empty() ? nullptr : dynamic_cast<T*>(Main::menus.back().get());
}

template <class Done>
bool NewGameScreens::until(Done done) {
    for (int i = 0; i < LEAD_LIMIT; ++i) {
        if (done()) return true;
        harness_.steps(1);
    }
    // Checked once more, because the last step may have brought what was awaited.
    return done();
}

template <class T, class There>
bool NewGameScreens::pageTo(There there) {
    if (!until(top<T>)) return false;
    // The turns are bounded, so a page that is never found ends in false instead of endless
    // paging.
    for (int turn = 0; turn <= ui::SelectFollower::KINDS_PER_ALIGNMENT * 3; ++turn) {
        look();
        T* window = top<T>();
        if (!window) return false;
        // A page still sliding is not judged; such a turn ends in another key press like a page
        // that does not match.
        if (!window->isMoving() && there(*window)) return true;
        harness_.headless->typeKey(kit::Keyboard::RIGHT);
        // Waits for the slide to end, and stops as well if the window has gone, which the next
        // turn then notices.
        until([] { auto* w = top<ui::SlideList>(); return !w || !w->isMoving(); });
    }
    return false;
}

bool NewGameScreens::begin(int alignment, int kind) {
    Main::instance->returnToTitle();
    auto title = [] { return dynamic_cast<MainMenu*>(Main::instance->getView()); };
    // The title view alone is not enough: its choices must be there and no menu may lie over it.
    if (!until([&] { return title() && Main::menus.empty() && choices(*title()); })) return fail("the title, which never came");
    if (!clickTitle(*title(), "New Game")) return fail("the title's New Game");
    if (!until(top<ui::EnterName>) || !look() || !clickButton(*top<ui::EnterName>(), "Ok")) return fail("the name window");
    const std::string select = std::string("Select ") + FollowerType::alignment_names[alignment];
    if (!pageTo<ui::SelectAlignment>([&](ui::SelectAlignment& w) { return w.page() && findButton(*w.page(), select); }) ||
        !clickButton(*top<ui::SelectAlignment>()->page(), select))
        return fail("the alignment window");
    // The ceremony's pages, read until the first-follower window stands on top.
    for (int i = 0; i < LEAD_LIMIT && !top<ui::SelectFollower>(); ++i) frame_();
    const std::string choose = "Choose " + FollowerType::list.at(static_cast<size_t>(kind))->name;
    if (!pageTo<ui::SelectFollower>([&](ui::SelectFollower& w) { return w.cur == kind; }) ||
        !clickButton(*top<ui::SelectFollower>()->page(), choose))
        return fail("the first-follower window");
    for (int i = 0; i < LEAD_LIMIT; ++i) {
        // Quiet means the map is the view, no menu is stacked and none is waiting in open_menu.
        if (Main::isMap() && Main::menus.empty() && !Main::open_menu) return true;
        frame_();
    }
    return fail("the new world map");
}

bool NewGameScreens::fail(const char* at) {
    stuck_ = at;
    return false;
}

bool NewGameScreens::look() {
    harness_.steps(READ_FRAMES);
    // True whatever happens, so that the pause can stand inside a chain of conditions.
    return true;
}

bool NewGameScreens::hasText(kit::DisplayObject& in, const std::string& label) {
    if (auto* t = dynamic_cast<ui::Text*>(&in); t && shown_text::shows(*t, label)) return true;
    auto* c = dynamic_cast<kit::DisplayObjectContainer*>(&in);
    for (int i = 0; c && i < c->numChildren(); ++i)
        if (hasText(*c->getChildAt(i), label)) return true;
    return false;
}

ui::Button* NewGameScreens::findButton(kit::DisplayObject& in, const std::string& label) {
    // The object itself is tested before its children, so of nested buttons that show the label
    // the outer one is returned.
    if (auto* b = dynamic_cast<ui::Button*>(&in); b && hasText(*b, label)) return b;
    auto* c = dynamic_cast<kit::DisplayObjectContainer*>(&in);
    for (int i = 0; c && i < c->numChildren(); ++i)
        if (auto* found = findButton(*c->getChildAt(i), label)) return found;
    return nullptr;
}

void NewGameScreens::click(kit::DisplayObject& target) {
    // The point lies a little inside the target's own corner, turned into screen coordinates for
    // the click.
    const auto at = target.localToGlobal({10, 8});
    harness_.headless->click(at.x, at.y);
    harness_.steps(1);
}

bool NewGameScreens::clickButton(kit::DisplayObject& in, const std::string& label) {
    auto* button = findButton(in, label);
    if (!button) return false;
    click(*button);
    return true;
}

ui::ChoiceDialog* NewGameScreens::choices(MainMenu& title) {
    for (int i = 0; i < title.numChildren(); ++i)
        if (auto* c = dynamic_cast<ui::ChoiceDialog*>(title.getChildAt(i))) return c;
    return nullptr;
}

bool NewGameScreens::clickTitle(MainMenu& title, const std::string& label) {
    look();
    for (int i = 0; i < title.numChildren(); ++i)
        if (auto* choices = dynamic_cast<ui::ChoiceDialog*>(title.getChildAt(i)))
            for (int k = 0; k < choices->entryCount(); ++k)
                if (shown_text::shows(choices->entryText(k), label)) {
                    // Title entries are found by their text and not as buttons, so the click goes
                    // to the text itself.
                    const auto at = choices->entryText(k).localToGlobal({5, 5});
                    harness_.headless->click(at.x, at.y);
                    harness_.steps(1);
                    return true;
                }
    return false;
}
