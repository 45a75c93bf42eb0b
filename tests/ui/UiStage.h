#pragma once
// A headless stage in a working folder with the run folder's media, the low-resolution
// font chosen, and an empty window stack; frames and input are stepped by the test.
// The stage's mouse and keys reach the game's input state through a controller's
// listeners, which fold the direction keys once a frame after every window, as the
// game's frame does.
#include <memory>

#include "../shell/TempFolder.h"
#include "kit/HeadlessStage.h"
#include "kit/Sprite.h"

class Main;

namespace ui_test {

class UiStage {
public:
    explicit UiStage(bool hiRes = false);
    // Windows, input held by the test, fonts and whatever else the test changed go back
    // as a new process has them.
    ~UiStage();
    template <class T>
    std::shared_ptr<T> show(std::shared_ptr<T> object) {
        screen->addChild(object);
        return object;
    }
    // Shows the window queued with Main::openMenuLater, as the next frame would.
    std::shared_ptr<kit::DisplayObject> showQueued();
    void step(int n = 1) { headless->step(n); }
    // Input in logical screen pixels.
    void press(double x, double y) { headless->mouseDown(x * 2, y * 2); }
    void release(double x, double y) { headless->mouseUp(x * 2, y * 2); }
    void move(double x, double y) { headless->mouseMove(x * 2, y * 2); }
    void click(double x, double y);
    // A press held over one frame, then released: the shortest click a frame can see.
    void tap(double x, double y);
    void keyDown(int keyCode) { headless->keyDown(keyCode); }
    void keyUp(int keyCode) { headless->keyUp(keyCode); }

    shell_test::TempFolder folder;
    std::unique_ptr<kit::HeadlessStage> headless;
    std::shared_ptr<kit::Sprite> screen;
    // Off the stage: only its input listeners are used.
    std::shared_ptr<Main> input;
};

} // namespace ui_test
