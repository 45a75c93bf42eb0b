#include "ui/BounceWriter.h"

#include <algorithm>

#include "kit/Event.h"
#include "kit/Stage.h"
#include "shell/Main.h"
#include "ui/BounceChar.h"
#include "ui/Text.h"

namespace ui {

std::shared_ptr<BounceWriter> BounceWriter::create(Options options) {
    auto writer = std::make_shared<BounceWriter>(options);
    kit::EventDispatcher* source = writer.get();
    if (Main::instance && Main::instance->stage()) source = Main::instance->stage();
    // The listener holds the caption alive until it has run to its end.
    source->addEventListener(kit::Event::ENTER_FRAME, writer, &BounceWriter::enter_frame);
    writer->listenedOn = source;
    return writer;
}

BounceWriter::BounceWriter(const Options& options) : text(options.text), onEnd(options.onEnd) {
    Text::initTilesheet();
    scaleX = scaleY = static_cast<double>(options.size) / Text::FONT_HT;
    x = options.x;
    y = options.y;
    for (size_t i = 0; i < options.text.size(); ++i) {
        int code = static_cast<unsigned char>(options.text[i]);
        addChild(std::make_shared<BounceChar>(code, static_cast<double>(i) * Text::FONT_HT, options.color));
    }
    if (options.band && !options.text.empty()) bandAlpha = options.bandAlpha;
    ct = -options.delay;
    _end = static_cast<int>(options.text.size()) + HOLD + options.extra;
    visible = ct >= 0;
    mouseEnabled = false;
}

void BounceWriter::enter_frame(kit::Event&) {
    if (Main::isPaused2()) return;
    ++ct;
    if (ct < 0) return;
    if (ct == 0) visible = true;
    for (int i = 0; i < numChildren(); ++i) {
        auto* cell = getChildAt(i);
        double d = 2.0 * (i - ct);
        cell->y = d > 0 ? 0 : std::max(d, -RISE);
        cell->alpha = cell->y / -RISE;
    }
    growBand(std::min(numChildren(), ct + 1));
    if (ct > _end) {
        alpha = 1 - static_cast<double>(ct - _end) / FADE;
        if (ct >= _end + FADE) finish();
    }
}

// The band reaches as far as the letters that have come: a line still being written does
// not show an empty band beyond them, as if it had been cut off.
void BounceWriter::growBand(int cells) {
    if (bandAlpha <= 0 || cells <= bandCells) return;
    bandCells = cells;
    graphics().clear();
    graphics().beginFill(0x000000, bandAlpha);
    graphics().drawRect(0, -RISE, static_cast<double>(cells) * Text::FONT_HT, Text::FONT_HT);
    graphics().endFill();
}

void BounceWriter::finish() {
    auto self = sharedAs<BounceWriter>();  // the listener may hold the last reference
    if (listenedOn) listenedOn->removeEventListener(kit::Event::ENTER_FRAME, self, &BounceWriter::enter_frame);
    listenedOn = nullptr;
    if (parent()) parent()->removeChild(this);
    if (auto done = std::move(onEnd)) {
        onEnd = nullptr;
        done();
    }
}

} // namespace ui
