#pragma once
// A headless stage in a working folder with the run folder's media, the low-resolution
// font chosen, and an empty window stack; frames and input are stepped by the test.
#include <memory>

#include "../shell/TempFolder.h"
#include "Main.h"
#include "kit/HeadlessStage.h"
#include "kit/SettingsStore.h"
#include "kit/Stage.h"
#include "ui/Text.h"

class UiStage {
public:
    explicit UiStage(bool hiRes = false) : folder(true) {
        kit::SettingsStore::setFolder((folder.path() / "config").string());
        Main::menus.clear();
        Main::open_menu.reset();
        Main::mouse_pressed = false;
        Main::key_dir = {};
        Main::onscreen_keyboard = false;
        ui::Text::forgetFonts();
        if (hiRes)
            ui::Text::setHiResFont();
        else
            ui::Text::setLoResFont();
        headless = std::make_unique<kit::HeadlessStage>(640, 448);
        // The logical screen, doubled as in the default window.
        screen = std::make_shared<kit::Sprite>();
        screen->scaleX = screen->scaleY = 2;
        headless->stage().addChild(screen);
    }
    ~UiStage() {
        Main::open_menu.reset();
        Main::onscreen_keyboard = false;
        Main::menus.clear();
        Main::mouse_pressed = false;
        Main::key_dir = {};
        ui::Text::forgetFonts();
    }
    template <class T>
    std::shared_ptr<T> show(std::shared_ptr<T> object) {
        screen->addChild(object);
        return object;
    }
    // Shows the window queued with Main::openMenuLater, as the next frame would.
    std::shared_ptr<kit::DisplayObject> showQueued() {
        auto w = std::move(Main::open_menu);
        Main::open_menu.reset();
        if (w) screen->addChild(w);
        return w;
    }
    void step(int n = 1) { headless->step(n); }
    // Input in logical screen pixels.
    void press(double x, double y) { headless->mouseDown(x * 2, y * 2); }
    void release(double x, double y) { headless->mouseUp(x * 2, y * 2); }
    void move(double x, double y) { headless->mouseMove(x * 2, y * 2); }
    void click(double x, double y) {
        press(x, y);
        release(x, y);
    }

    TempFolder folder;
    std::unique_ptr<kit::HeadlessStage> headless;
    std::shared_ptr<kit::Sprite> screen;
};
