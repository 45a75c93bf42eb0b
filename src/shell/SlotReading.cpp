#include "shell/SlotReading.h"

#include <exception>

#include "kit/CompressedFile.h"
#include "kit/Event.h"
#include "kit/Stage.h"
#include "shell/Main.h"

std::shared_ptr<SlotReading> SlotReading::of(const std::string& slot, Done done) {
    return std::shared_ptr<SlotReading>(new SlotReading(slot, std::move(done)));
}

SlotReading::SlotReading(std::string slot, Done done) : slot(std::move(slot)), done(std::move(done)) {}

SlotReading::~SlotReading() = default;

void SlotReading::start() {
    try {
        file = Main::openSave(slot);
    } catch (const std::exception&) {
        return finish(std::nullopt);
    }
    if (step()) return;
    if (auto* stage = Main::gameStage())
        stage->addEventListener(kit::Event::ENTER_FRAME, this, &SlotReading::enter_frame);
    else
        while (!step()) {
        }
}

void SlotReading::enter_frame(kit::Event&) {
    auto keep = shared_from_this();  // the holder may let go of it as it reports
    step();
}

bool SlotReading::step() {
    bool whole = false;
    try {
        whole = file->readOn(STEP);
    } catch (const std::exception&) {
        finish(std::nullopt);
        return true;
    }
    if (whole) finish(file->takeContents());
    return whole;
}

void SlotReading::finish(std::optional<kit::ByteArray> contents) {
    removeAllListenersOfOwner();  // no more frames, whatever done does
    file.reset();
    // Done may let this reading go: nothing of it is touched after.
    Done tell = std::move(done);
    done = nullptr;
    tell(std::move(contents));
}
