#pragma once
// What one display object's own content looked like in a frame: everything that decides
// the pixels it paints (where, through what colour transform and clip, and a signature of
// the content itself) and the pixels it may touch. Two frames whose records are equal
// for an object show it alike; see IncrementalRenderer.
#include <cstdint>

#include "kit/ColorTransform.h"
#include "kit/Geometry.h"
#include "kit/RenderTarget.h"

namespace kit {

class DisplayObject;

struct FrameRecord {
    uint64_t object = 0;      // DisplayObject::uid()
    Matrix world;             // the object's coordinates to framebuffer pixels
    ColorTransform ct;        // alpha folded in
    PixelRect clip;           // the masks' clip, within the framebuffer
    uint64_t signature = 0;   // DisplayObject::contentSignature()
    PixelRect area;           // the pixels the content may paint, within the clip
    PixelRect opaque;         // pixels it surely paints opaque (hiding what lies beneath), or none
    const DisplayObject* source = nullptr;  // the object, while the frame recorded is painted

    // Whether the object paints as in `o` but through another colour transform, neither
    // with offsets: where it paints only transparent black it then changes nothing.
    bool onlyTintDiffers(const FrameRecord& o) const {
        return paintsAsIn(o) && withoutOffsets(ct) && withoutOffsets(o.ct);
    }
    static bool withoutOffsets(const ColorTransform& c) {
        return c.redOffset == 0 && c.greenOffset == 0 && c.blueOffset == 0 && c.alphaOffset == 0;
    }

    // Whether the object paints the same pixels as in `o` (NaN never matches: such an
    // object counts as changed every frame).
    bool looksLike(const FrameRecord& o) const { return paintsAsIn(o) && ct == o.ct; }
    // Everything but the colour transform alike.
    bool paintsAsIn(const FrameRecord& o) const {
        return world.a == o.world.a && world.b == o.world.b && world.c == o.world.c && world.d == o.world.d &&
               world.tx == o.world.tx && world.ty == o.world.ty && clip == o.clip && signature == o.signature &&
               area == o.area && opaque == o.opaque;
    }
};

} // namespace kit
