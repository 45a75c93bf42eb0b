/*
 * Keeps the pointer, button and size, and turns each call from outside into events on the tree. A
 * move or release stores the position, moves a dragged sprite and only then looks for the target,
 * so the hit test meets the sprite in its new place. A frame runs in two passes, first collecting
 * receivers with their listeners, then notifying them. Drawing and surveying start from the same
 * colour transform and walk the children.
 */
#include "kit/Stage.h"

#include "kit/BitmapData.h"
#include "kit/KeyboardEvent.h"
#include "kit/MouseEvent.h"
#include "kit/Rasterizer.h"
#include "kit/RenderTarget.h"
#include "kit/Sprite.h"

namespace kit {

std::shared_ptr<Stage> Stage::create(int width, int height) { return std::make_shared<Stage>(width, height); }

// The stage is its own stage, so it passes the same stage() test in enterFrame as the objects
// below it.
Stage::Stage(int width, int height) : width_(width), height_(height) { stage_ = this; }

Stage::~Stage() {
    // The tree goes quietly: nobody is told it leaves the stage while the stage dies.
    for (auto& c : children()) setStageOfTree(c.get(), nullptr, nullptr);
}

void Stage::setFullScreen(bool on) {
    // With a handler the flag stays as it is until fullScreenChanged reports the switch; without
    // one it changes at once.
    if (fullScreenHandler) {
        fullScreenHandler(on);
    } else {
        fullScreen_ = on;
    }
}

void Stage::quit() {
    if (quitHandler) quitHandler();
}

void Stage::resize(int width, int height) {
    if (width == width_ && height == height_) return;
    // Both fields are set before the event goes out, so listeners read the new size.
    width_ = width;
    height_ = height;
    dispatchEvent(Event(Event::RESIZE));
}

void Stage::collectReceivers(const std::shared_ptr<DisplayObject>& o, std::vector<FrameReceiver>& receivers,
                             size_t& used) {
    if (auto* c = o->asContainer())
        for (auto& child : c->children()) collectReceivers(child, receivers, used);
    if (used == receivers.size()) receivers.emplace_back();
    // Taken only after the recursion and emplace_back, since either may reallocate the vector and
    // leave an earlier reference dangling.
    FrameReceiver& r = receivers[used];
    // Without listeners the slot is not counted, and the next object reuses it: three objects, one
    // of them without listeners, end with used at 2.
    if (!o->snapshotInto(Event::ENTER_FRAME, r.listeners)) return;
    r.object = o;
    ++used;
}

void Stage::enterFrame() {
    // Taken for the frame, so that a frame a receiver runs meanwhile gets room of its own.
    std::vector<FrameReceiver> receivers = std::move(receivers_);
    size_t used = 0;
    collectReceivers(std::static_pointer_cast<DisplayObject>(shared_from_this()), receivers, used);
    for (size_t i = 0; i < used; ++i) {
        FrameReceiver& r = receivers[i];
        // An earlier receiver may have removed this object; the shared pointer keeps it alive long
        // enough to ask.
        if (r.object->stage() != this) continue;
        Event e(Event::ENTER_FRAME);
        r.object->notifySnapshot(r.listeners, e);
    }
    // The receivers are let go as the frame ends, as ever; their room stays for the next.
    for (size_t i = 0; i < used; ++i) {
        receivers[i].object.reset();
        receivers[i].listeners.clear();
    }
    receivers_ = std::move(receivers);
}

DisplayObject* Stage::mouseTarget(double x, double y) {
    HitResult r = findChildTarget({x, y}, Matrix{});
    return r.target ? r.target : this;
}

void Stage::dispatchMouse(std::string_view type, double x, double y) {
    mouseX_ = x;
    mouseY_ = y;
    DisplayObject* target = mouseTarget(x, y);
    MouseEvent e(type, x, y, buttonDown_);
    e.shiftKey = shiftKey;
    e.ctrlKey = ctrlKey;
    e.altKey = altKey;
    target->dispatchEvent(e);
}

void Stage::mouseDown(double x, double y) {
    buttonDown_ = true;
    dispatchMouse(MouseEvent::MOUSE_DOWN, x, y);
}

void Stage::mouseUp(double x, double y) {
    // Set before dispatchMouse, which copies it into the event: a release carries false, a press
    // true.
    buttonDown_ = false;
    mouseX_ = x;
    mouseY_ = y;
    // The sprite takes its final place before listeners hear the release, so a stopDrag called
    // there leaves it under the pointer.
    followDrag();
    dispatchMouse(MouseEvent::MOUSE_UP, x, y);
}

void Stage::mouseMove(double x, double y) {
    mouseX_ = x;
    mouseY_ = y;
    followDrag();
    dispatchMouse(MouseEvent::MOUSE_MOVE, x, y);
}

void Stage::keyDown(int keyCode, int charCode, bool repeat) {
    KeyboardEvent e(KeyboardEvent::KEY_DOWN, keyCode, charCode, repeat);
    e.shiftKey = shiftKey;
    e.ctrlKey = ctrlKey;
    e.altKey = altKey;
    dispatchEvent(e);
}

void Stage::keyUp(int keyCode, int charCode) {
    KeyboardEvent e(KeyboardEvent::KEY_UP, keyCode, charCode);
    e.shiftKey = shiftKey;
    e.ctrlKey = ctrlKey;
    e.altKey = altKey;
    dispatchEvent(e);
}

void Stage::render(BitmapData& framebuffer) const {
    RenderTarget target(framebuffer);
    render(target);
}

void Stage::render(RenderTarget& target) const {
    const PixelRect& c = target.clip();
    if (!c.isEmpty() && target.paintsBackground())
        Rasterizer::fillPixels(target, c, Paint::solid(backgroundColor & 0xFFFFFFu, 1, ColorTransform{}));
    ColorTransform ct = colorTransform;
    // The stage's own alpha is folded in here because drawing starts at its children: alpha 0.5 on
    // a multiplier of 0.5 gives 0.25. The background above is filled with a plain transform and
    // does not fade.
    ct.alphaMultiplier *= alpha;
    renderChildren(target, Matrix{}, ct);
}

void Stage::surveyFrame(std::vector<FrameRecord>& out, int width, int height) const {
    // Must match the transform built in render, or the survey would no longer describe what is
    // painted.
    ColorTransform ct = colorTransform;
    ct.alphaMultiplier *= alpha;
    surveyChildren(out, Matrix{}, ct, PixelRect{0, 0, width, height}.intersected({0, 0, width, height}));
}

void Stage::beginDrag(Sprite* sprite) {
    if (!sprite) return;
    dragged_ = std::static_pointer_cast<DisplayObject>(sprite->shared_from_this());
    Point p{mouseX_, mouseY_};
    // The offset is kept in the parent's coordinates, as x and y are. A sprite at x 100 with the
    // pointer at 130 gets -30; when the pointer reaches 150, followDrag puts it at 120.
    if (auto* parent = sprite->parent()) p = parent->globalToLocal(p);
    dragOffset_ = {sprite->x - p.x, sprite->y - p.y};
}

void Stage::endDrag(Sprite* sprite) {
    // A sprite that is not the one being dragged cannot end another's drag.
    if (dragged_.lock().get() == sprite) dragged_.reset();
}

Sprite* Stage::dragged() const { return dynamic_cast<Sprite*>(dragged_.lock().get()); }

void Stage::followDrag() {
    auto d = dragged_.lock();
    if (!d) return;
    if (d->stage() != this) {
        dragged_.reset();
        return;
    }
    Point p{mouseX_, mouseY_};
    if (auto* parent = d->parent()) p = parent->globalToLocal(p);
    d->x = p.x + dragOffset_.x;
    d->y = p.y + dragOffset_.y;
}

} // namespace kit
