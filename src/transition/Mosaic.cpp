#include "transition/Mosaic.h"

#include <algorithm>

#include "kit/BitmapData.h"
#include "kit/Event.h"
#include "kit/MouseEvent.h"
#include "kit/Stage.h"
#include "kit/RenderTarget.h"
#include "shell/Main.h"

namespace transition {

std::weak_ptr<Mosaic> Mosaic::running_;

std::shared_ptr<Mosaic> Mosaic::start() {
    if (!Main::instance || !Main::instance->inner) return nullptr;
    return start(*Main::instance, Main::instance->inner);
}

std::shared_ptr<Mosaic> Mosaic::start(kit::DisplayObjectContainer& rootIn, std::shared_ptr<kit::DisplayObject> innerIn) {
    if (auto previous = running_.lock()) previous->finish();
    auto m = std::make_shared<Mosaic>();
    m->root = &rootIn;
    m->inner = std::move(innerIn);
    m->orig = std::make_shared<kit::BitmapData>(Main::WIDTH, Main::HEIGHT, false);
    m->snapshot();
    m->cur = std::make_shared<kit::BitmapData>(Main::WIDTH, Main::HEIGHT, false);
    m->setTransformMatrix(m->inner->transformMatrix());
    if (auto* p = m->inner->parent()) p->removeChild(m->inner.get());
    m->step();
    m->delta = -STEP;
    rootIn.addChildAt(m, 0);
    running_ = m;
    return m;
}

void Mosaic::snapshot() { orig->draw(*inner); }

void Mosaic::enter_frame(kit::Event&) {
    if (w > STEP && delta > 0 && w >= Main::WIDTH) {
        finish();
        return;
    }
    if (w <= STEP) {
        delta = STEP;
        snapshot();
    }
    step();
}

void Mosaic::mouse_down(kit::MouseEvent& e) {
    if (delta <= 0 || finished) return;  // the old view is pixelating: it takes no more presses
    kit::Stage* s = stage();
    if (!s) return;
    // The view shows: the press is the view's, which takes it once it is back in place.
    e.stopPropagation();
    finish();
    s->mouseDown(e.stageX, e.stageY);
}

void Mosaic::step() {
    w += delta;
    double s = static_cast<double>(w) / Main::WIDTH;
    cur->draw(*orig, kit::Matrix::scaling(s, s));
    extendBottomEdge(s);
    graphics().clear();
    graphics().beginBitmapFill(cur, kit::Matrix::scaling(1 / s, 1 / s), true, false);
    graphics().drawRect(0, 0, Main::WIDTH, Main::HEIGHT);
    graphics().endFill();
}

// The reduced picture is always a whole number of pixels wide but rarely of rows high, and the
// fill then shows the part row just below it, which the unsmoothed draw leaves as an earlier
// step had it: the picture's last row is copied over it.
void Mosaic::extendBottomEdge(double s) {
    kit::PixelRect drawn = kit::RenderTarget::coveredPixels(0, 0, Main::WIDTH * s, Main::HEIGHT * s);
    if (drawn.isEmpty() || drawn.y1 >= cur->height()) return;
    std::copy_n(cur->row(drawn.y1 - 1), drawn.x1, cur->row(drawn.y1));
    cur->touch();
}

void Mosaic::finish() {
    if (finished) return;
    finished = true;
    auto keep = std::static_pointer_cast<Mosaic>(shared_from_this());
    if (auto* p = parent()) p->removeChild(this);
    if (root && inner && !inner->parent()) root->addChildAt(inner, 0);
}

} // namespace transition
