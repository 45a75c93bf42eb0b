#pragma once
// A controller on a headless stage, in its own working folder (with the run folder's
// assets linked in) and its own settings folder; frames and input are stepped by the test.
// It starts on the statics as the test found them (a test starts from those of a new
// process, and may install a small world first) and leaves them as a new process has them.
#include <memory>

#include "TempFolder.h"
#include "harness/FreshRun.h"
#include "kit/HeadlessStage.h"
#include "kit/SettingsStore.h"
#include "shell/Main.h"
#include "transition/Mosaic.h"
#include "ui/Button.h"
#include "ui/Window.h"

class ShellStage {
public:
    explicit ShellStage(int width = 640, int height = 448) : folder(true) {
        kit::SettingsStore::setFolder((folder.path() / "config").string());
        headless = std::make_unique<kit::HeadlessStage>(width, height);
        controller = Main::start(headless->stage());
    }
    ~ShellStage() {
        controller.reset();
        headless.reset();
        FreshRun::reset();
    }
    // Runs frames until the title screen is the view (or the frames run out).
    void toTitle() { headless->step(Main::SPLASH_FRAMES + 12); }
    kit::Stage& stage() { return headless->stage(); }
    // Runs the frames of a change of view's mosaic, after which the view takes input again.
    void pastMosaic() { headless->step(transition::Mosaic::FRAMES); }
    void escape() { headless->keyUp(27); }
    // A press and release at a point of an object, in its own coordinates.
    void clickAt(kit::DisplayObject& object, double x, double y) {
        auto at = object.localToGlobal({x, y});
        headless->click(at.x, at.y);
    }
    // Clicks a confirm window's "Yes" or "No" ("No" is added first); false when the
    // window has no such button.
    bool clickConfirm(ui::Window& w, bool yes) {
        int seen = 0;
        for (int i = 0; i < w.numChildren(); ++i)
            if (auto* b = dynamic_cast<ui::Button*>(w.getChildAt(i)); b && seen++ == (yes ? 1 : 0)) {
                clickAt(*b, 10, 8);
                return true;
            }
        return false;
    }

    TempFolder folder;
    std::unique_ptr<kit::HeadlessStage> headless;
    std::shared_ptr<Main> controller;
};
