#pragma once
// The root of the display list: the window's pixels, one to one. It turns
// input into events (mouse events to the object under the pointer, bubbling
// up to the stage; keys and resizes to the stage itself), sends the frame
// event through the tree and draws the tree into a framebuffer. A window
// (kit::Application) or a test driver (kit::HeadlessStage) feeds it.
#include <functional>
#include <memory>
#include <vector>

#include "kit/DisplayObjectContainer.h"

namespace kit {

class BitmapData;
class RenderTarget;
class Sprite;

class Stage : public DisplayObjectContainer {
public:
    static std::shared_ptr<Stage> create(int width, int height);
    explicit Stage(int width, int height);
    ~Stage() override;

    int stageWidth() const { return width_; }
    int stageHeight() const { return height_; }
    double mouseX() const { return mouseX_; }
    double mouseY() const { return mouseY_; }
    bool mouseButtonDown() const { return buttonDown_; }
    // The colour (RGB) the framebuffer is cleared with before each frame is drawn.
    uint32_t backgroundColor = 0x000000;

    // Full screen: asks the window to switch; the change of size arrives as a resize event.
    bool fullScreen() const { return fullScreen_; }
    void setFullScreen(bool on);
    // Installed by the window (or test driver) that carries out the switch.
    std::function<void(bool)> fullScreenHandler;
    // Ends the run as closing the window does: the window (or test driver) that installed
    // quitHandler ends its loop after this frame, and what follows a closed window follows.
    void quit();
    std::function<void()> quitHandler;

    // ---- Fed by the window or the test driver ----
    // New size in pixels; sends Event::RESIZE to the stage when it changed.
    void resize(int width, int height);
    // The window's own switch to or from full screen (with its own resize).
    void fullScreenChanged(bool on) { fullScreen_ = on; }
    // One frame: Event::ENTER_FRAME to every listener on the stage, children
    // before their container, siblings in index order, the stage last. The
    // receivers are those on the stage as the frame begins; one that leaves
    // before its turn is skipped, and one that joins waits for the next frame.
    void enterFrame();
    void mouseDown(double x, double y);
    void mouseUp(double x, double y);
    void mouseMove(double x, double y);
    void keyDown(int keyCode, int charCode = 0, bool repeat = false);
    void keyUp(int keyCode, int charCode = 0);
    // Clears the framebuffer and draws the tree into it.
    void render(BitmapData& framebuffer) const;
    // Clears the target's clip to the background and draws the tree into it there.
    void render(RenderTarget& target) const;
    // What render() would paint, object by object (see IncrementalRenderer).
    void surveyFrame(std::vector<FrameRecord>& out, int width, int height) const;
    // The object a mouse event at the point goes to (the stage when nothing else).
    DisplayObject* mouseTarget(double x, double y);

    // ---- Dragging (through Sprite::startDrag / stopDrag) ----
    void beginDrag(Sprite* sprite);
    void endDrag(Sprite* sprite);
    Sprite* dragged() const;

    // Modifier keys held, copied into mouse and key events.
    bool shiftKey = false, ctrlKey = false, altKey = false;

private:
    // An object that receives this frame, with its listeners as the frame began.
    struct FrameReceiver {
        std::shared_ptr<DisplayObject> object;
        EventDispatcher::Snapshot listeners;
    };
    // Children before their container, siblings in index order, into receivers[used...].
    static void collectReceivers(const std::shared_ptr<DisplayObject>& o, std::vector<FrameReceiver>& receivers,
                                 size_t& used);
    void dispatchMouse(std::string_view type, double x, double y);
    void followDrag();

    int width_, height_;
    double mouseX_ = 0, mouseY_ = 0;
    bool buttonDown_ = false;
    bool fullScreen_ = false;
    std::weak_ptr<DisplayObject> dragged_;
    Point dragOffset_;
    // The frame's receivers, kept with their room between frames so that a frame over
    // a tree as it was allocates nothing; empty while a frame runs.
    std::vector<FrameReceiver> receivers_;
};

} // namespace kit
