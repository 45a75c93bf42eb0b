#pragma once
// Keeps a framebuffer showing a stage while repainting only what changed since the last
// frame. Each frame it records what every object with content of its own would paint
// (where, through which transform, colour transform and clip, and a signature of the
// content: commands, bitmap pixels, text) and compares the records with the last frame's.
// The pixels of what appeared, went away, changed or moved in the painting order are
// cleared to the background and the whole tree is painted again through a clip around
// them; the rest of the framebuffer is left as it was. What lies beneath an unchanged
// object that paints opaque pixels (a window's panel) is not painted again there; a row
// that would be painted as the row above is copied from it (RenderTarget::reuseRows). The
// result is the picture a full render gives, pixel for pixel. A frame where nothing
// changed paints nothing. An object whose colour transform alone changed (a light that
// fades) changes only where it paints something other than transparent black, which a
// sparse picture of tiles answers with a few rectangles (DisplayObject::inkPixels).
//
// The objects painted first that stayed alike for the last frames (the backdrop beneath
// what moves or fades) are kept as a picture: where a frame is painted again, their
// pixels are copied from it and only the objects above are painted over them.
//
// A change of framebuffer, of its size, of the stage's background, or a framebuffer
// painted by someone else, repaints the whole of it.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "kit/FrameRecord.h"
#include "kit/RenderTarget.h"

namespace kit {

class BitmapData;
class Stage;

class IncrementalRenderer {
public:
    // Brings the framebuffer up to date with the stage; answers the rectangles of pixels
    // that were painted (empty when the picture is as it was).
    const std::vector<PixelRect>& render(const Stage& stage, BitmapData& framebuffer);
    // The next render paints the whole framebuffer.
    void invalidate() { whole_ = true; }
    const std::vector<PixelRect>& painted() const { return painted_; }

    // Beyond this many separate rectangles a frame is painted through their common bounds
    // (enough for the rays of two fading lights, each changing only where it shows).
    static constexpr size_t kMaxRects = 32;

private:
    // Pixels to paint again, because of the records at these indices (-1: none) of this
    // frame and the last.
    struct Damage {
        PixelRect rect;
        int now, then;
    };
    void compare(const PixelRect& screen);
    void addDamage(const PixelRect& r, int now, int then);
    // Whether a record that changed since `then` changed only where it shows, which is
    // then in ink_ and worth painting piece by piece.
    bool fadesWhereItShows(const FrameRecord& now, const FrameRecord& then);
    void hideOccluded(const std::vector<std::pair<int, int>>& occluders);
    void mergeDamage(const PixelRect& screen);
    void paint(const Stage& stage, BitmapData& framebuffer, bool anyChange);
    // Paints the pixels of r again.
    void paintPass(const Stage& stage, BitmapData& framebuffer, const PixelRect& r, size_t below, uint64_t frame);
    // The last record, from `from` on, whose opaque pixels cover r; the number of records if none.
    size_t topCover(const PixelRect& r, size_t from) const;
    // Marks each record whose object changed neither this frame nor the last.
    void findSteady();
    // How many records, from the first, are as they were in the last two frames.
    size_t settledPrefix() const;
    // Brings the backdrop up to the settled records when worth it; answers how many
    // records it holds that are still as this frame has them (0: none to use).
    size_t prepareBackdrop(const Stage& stage, size_t settled, uint64_t frame);

    // The picture of the first records alone (a framebuffer's size) and those records.
    std::unique_ptr<BitmapData> backdrop_;
    std::vector<FrameRecord> backdropRecords_;
    size_t settledBefore_ = 0;
    // Per pass, each record's object and whether its own content can be left out there.
    std::vector<std::pair<uint64_t, bool>> skip_;
    // Per record of this frame, whether its object changed neither this frame nor the last.
    std::vector<bool> steady_;

    std::vector<FrameRecord> previous_, current_;
    std::vector<PixelRect> ink_;  // scratch: where a record whose tint alone changed may show
    std::unordered_map<uint64_t, int> previousIndex_;
    std::unordered_set<uint64_t> changedBefore_, changedNow_;
    std::vector<Damage> damage_;
    std::vector<PixelRect> rects_, painted_;
    const BitmapData* framebuffer_ = nullptr;
    int width_ = 0, height_ = 0;
    uint64_t framebufferVersion_ = 0;
    uint32_t background_ = 0;
    bool whole_ = true;
};

} // namespace kit
