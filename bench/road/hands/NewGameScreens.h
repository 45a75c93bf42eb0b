#pragma once
// A new game begun as a player begins it, headless: the title's "New Game" clicked, the
// name window's "Ok" (the name it offers kept), the alignment window paged with the
// right arrow key to the alignment wanted and its "Select ..." clicked, the opening
// ceremony read, the first-follower window paged to the kind wanted and its "Choose ..."
// clicked, and what the new world map brings read, until it is quiet. The pages and the
// ceremony's boxes are read by the caller's `frame` (the story hands), which is never
// called while the name, alignment or first-follower window is on top. Every wait is
// bounded; false when one ran out.
#include <functional>
#include <string>
#include <utility>

#include "ShownText.h"
#include "frame/FrameHarness.h"
#include "kit/Keyboard.h"
#include "model/FollowerType.h"
#include "shell/Main.h"
#include "shell/MainMenu.h"
#include "ui/Button.h"
#include "ui/ChoiceDialog.h"
#include "ui/SlideList.h"
#include "ui/Text.h"
#include "ui/newgame/EnterName.h"
#include "ui/newgame/SelectAlignment.h"
#include "ui/newgame/SelectFollower.h"

class NewGameScreens {
public:
    using Frame = std::function<void()>;
    static constexpr int LEAD_LIMIT = 24 * 60 * 5;  // frames for a window or the map to come
    static constexpr int READ_FRAMES = 8;           // frames a player looks at a window before acting

    NewGameScreens(FrameHarness& harness, Frame frame) : harness_(harness), frame_(std::move(frame)) {}

    // A new game of the alignment (0 Evil, 1 Neutral, 2 Good) with the first follower of
    // that kind, from the title to a quiet world map.
    bool begin(int alignment, int kind) {
        Main::instance->returnToTitle();
        auto title = [] { return dynamic_cast<MainMenu*>(Main::instance->getView()); };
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
            if (Main::isMap() && Main::menus.empty() && !Main::open_menu) return true;
            frame_();
        }
        return fail("the new world map");
    }

    // What did not come, for the caller's report.
    const std::string& stuckAt() const { return stuck_; }

private:
    FrameHarness& harness_;  // outlives this: the program owns both
    Frame frame_;
    std::string stuck_;

    bool fail(const char* at) {
        stuck_ = at;
        return false;
    }

    template <class T>
    static T* top() {
        return Main::menus.empty() ? nullptr : dynamic_cast<T*>(Main::menus.back().get());
    }

    template <class Done>
    bool until(Done done) {
        for (int i = 0; i < LEAD_LIMIT; ++i) {
            if (done()) return true;
            harness_.steps(1);
        }
        return done();
    }

    bool look() {
        harness_.steps(READ_FRAMES);
        return true;
    }

    // The slide window of type T paged with the right arrow key until `there` holds of it.
    template <class T, class There>
    bool pageTo(There there) {
        if (!until(top<T>)) return false;
        for (int turn = 0; turn <= ui::SelectFollower::KINDS_PER_ALIGNMENT * 3; ++turn) {
            look();
            T* window = top<T>();
            if (!window) return false;
            if (!window->isMoving() && there(*window)) return true;
            harness_.headless->typeKey(kit::Keyboard::RIGHT);
            until([] { auto* w = top<ui::SlideList>(); return !w || !w->isMoving(); });
        }
        return false;
    }


    static bool hasText(kit::DisplayObject& in, const std::string& label) {
        if (auto* t = dynamic_cast<ui::Text*>(&in); t && shown_text::shows(*t, label)) return true;
        auto* c = dynamic_cast<kit::DisplayObjectContainer*>(&in);
        for (int i = 0; c && i < c->numChildren(); ++i)
            if (hasText(*c->getChildAt(i), label)) return true;
        return false;
    }

    static ui::Button* findButton(kit::DisplayObject& in, const std::string& label) {
        if (auto* b = dynamic_cast<ui::Button*>(&in); b && hasText(*b, label)) return b;
        auto* c = dynamic_cast<kit::DisplayObjectContainer*>(&in);
        for (int i = 0; c && i < c->numChildren(); ++i)
            if (auto* found = findButton(*c->getChildAt(i), label)) return found;
        return nullptr;
    }

    void click(kit::DisplayObject& target) {
        const auto at = target.localToGlobal({10, 8});
        harness_.headless->click(at.x, at.y);
        harness_.steps(1);
    }

    bool clickButton(kit::DisplayObject& in, const std::string& label) {
        auto* button = findButton(in, label);
        if (!button) return false;
        click(*button);
        return true;
    }

    static ui::ChoiceDialog* choices(MainMenu& title) {
        for (int i = 0; i < title.numChildren(); ++i)
            if (auto* c = dynamic_cast<ui::ChoiceDialog*>(title.getChildAt(i))) return c;
        return nullptr;
    }

    // The title's entry of that label, clicked.
    bool clickTitle(MainMenu& title, const std::string& label) {
        look();
        for (int i = 0; i < title.numChildren(); ++i)
            if (auto* choices = dynamic_cast<ui::ChoiceDialog*>(title.getChildAt(i)))
                for (int k = 0; k < choices->entryCount(); ++k)
                    if (shown_text::shows(choices->entryText(k), label)) {
                        const auto at = choices->entryText(k).localToGlobal({5, 5});
                        harness_.headless->click(at.x, at.y);
                        harness_.steps(1);
                        return true;
                    }
        return false;
    }
};
