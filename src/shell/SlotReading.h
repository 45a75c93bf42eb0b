#pragma once
// A saved game read from its slot a bounded step a frame, so that no frame waits for a
// slot that inflates to tens of megabytes or holds as many of noise (a damaged or hostile
// file): a usual save is read whole in the first step, taken at once. The contents are
// what Main::openSave's reader makes of the whole file, up to where its stream ends: the
// inflated stream, or the file's own bytes. The later steps run one a frame, on the game's
// stage (without one, at once). The holder keeps the reading going: let go, it reads no
// further and reports nothing.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "kit/ByteArray.h"
#include "kit/ListenerOwner.h"

namespace kit {
class CompressedFile;
class Event;
}

class SlotReading : public kit::ListenerOwner, public std::enable_shared_from_this<SlotReading> {
public:
    // The bytes read and inflated a step at the most (about twice that for a stream found
    // broken part-way): far more than any save this game writes, and a few milliseconds
    // of a frame.
    static constexpr size_t STEP = 4u << 20;
    // The slot's contents, positioned at their start; none when the slot could not be
    // opened or read.
    using Done = std::function<void(std::optional<kit::ByteArray> contents)>;

    // A reading of the slot, not begun.
    static std::shared_ptr<SlotReading> of(const std::string& slot, Done done);
    ~SlotReading();
    // Takes the first step at once; done runs once: before start returns when the slot
    // could not be opened or that step read it whole, else on a later frame. Done may let
    // the reading and its holder go.
    void start();
    bool finished() const { return !done; }

private:
    SlotReading(std::string slot, Done done);
    // Reads a step; answers whether the reading has ended.
    bool step();
    void enter_frame(kit::Event& e);
    void finish(std::optional<kit::ByteArray> contents);

    std::string slot;
    std::unique_ptr<kit::CompressedFile> file;
    Done done;  // empty once it has run
};
