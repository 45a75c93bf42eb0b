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

struct FrameRecord {
    uint64_t object = 0;      // DisplayObject::uid()
    Matrix world;             // the object's coordinates to framebuffer pixels
    ColorTransform ct;        // alpha folded in
    PixelRect clip;           // the masks' clip, within the framebuffer
    uint64_t signature = 0;   // DisplayObject::contentSignature()
    PixelRect area;           // the pixels the content may paint, within the clip
    PixelRect opaque;         // pixels it surely paints opaque (hiding what lies beneath), or none

    // Whether the object paints the same pixels as in `o` (NaN never matches: such an
    // object counts as changed every frame).
    bool looksLike(const FrameRecord& o) const {
        return world.a == o.world.a && world.b == o.world.b && world.c == o.world.c && world.d == o.world.d &&
               world.tx == o.world.tx && world.ty == o.world.ty && ct == o.ct && clip == o.clip &&
               signature == o.signature && area == o.area && opaque == o.opaque;
    }
};

} // namespace kit
