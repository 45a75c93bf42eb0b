#include "placeholders/PlaceholderAreaEffects.h"

#include <cmath>

#include "Main.h"
#include "kit/DisplayObjectContainer.h"
#include "kit/Event.h"
#include "kit/Random.h"

namespace {
constexpr uint32_t POST = 0x5a3a1a, FLAME = 0xffb030, EMBER = 0x803010;
}

PlaceholderTorch::PlaceholderTorch(double px, double py, bool isLit) : lit(isLit) {
    x = px;
    y = py;
    mouseEnabled = false;
    graphics().beginFill(POST, 1);
    graphics().drawRect(7, 10, 3, 14);
    graphics().endFill();
    graphics().beginFill(lit ? FLAME : EMBER, 1);
    graphics().drawCircle(8.5, 8, 4);
    graphics().endFill();
}

PlaceholderSyncLights::PlaceholderSyncLights(double p, double speed) : p_(p), speed_(speed) {
    mouseEnabled = false;
    addEventListener(kit::Event::ADDED_TO_STAGE, this, &PlaceholderSyncLights::init);
    addEventListener(kit::Event::REMOVED_FROM_STAGE, this, &PlaceholderSyncLights::destroy);
}

void PlaceholderSyncLights::init(kit::Event& e) {
    destroy(e);
    addEventListener(kit::Event::ENTER_FRAME, this, &PlaceholderSyncLights::enter_frame);
}

void PlaceholderSyncLights::destroy(kit::Event&) {
    removeEventListener(kit::Event::ENTER_FRAME, this, &PlaceholderSyncLights::enter_frame);
}

void PlaceholderSyncLights::enter_frame(kit::Event&) { alpha = 1 - p_ + p_ * std::cos(Main::ct * speed_ * 0.5); }

void PlaceholderShake::start(kit::DisplayObject& target, double time, double amplitude, std::function<void()> onEnd) {
    auto s = std::make_shared<PlaceholderShake>();
    s->target_ = &target;
    s->time_ = time;
    s->amplitude_ = amplitude;
    s->x0_ = target.x;
    s->onEnd_ = std::move(onEnd);
    target.addEventListener(kit::Event::ENTER_FRAME, s, &PlaceholderShake::enter_frame);
}

void PlaceholderShake::enter_frame(kit::Event&) {
    time_ -= 2 * kit::random();
    if (time_ > 0) {
        target_->x = x0_ + amplitude_ * std::cos(2 * time_);
        return;
    }
    target_->x = x0_;
    auto keepAlive = target_->sharedAs<kit::DisplayObject>();
    auto self = this;
    auto onEnd = std::move(onEnd_);
    // Removing the listener frees this shake: nothing of it is touched afterwards.
    target_->removeEventListener(kit::Event::ENTER_FRAME, self, &PlaceholderShake::enter_frame);
    if (onEnd) onEnd();
}

PlaceholderFlash::PlaceholderFlash(int frames) : frames_(frames) {
    mouseEnabled = false;
    graphics().beginFill(0xFFFFFF, 1);
    graphics().drawRect(0, 0, Main::WIDTH, Main::HEIGHT);
    graphics().endFill();
    addEventListener(kit::Event::ENTER_FRAME, this, &PlaceholderFlash::enter_frame);
}

void PlaceholderFlash::enter_frame(kit::Event&) {
    if (--frames_ > 0) return;
    removeEventListener(kit::Event::ENTER_FRAME, this, &PlaceholderFlash::enter_frame);
    if (parent()) parent()->removeChild(this);
}
