#pragma once
// How a window is made: where it stands, whether it is modal, how it is framed.
// Written with designated initializers at the call site, e.g.
//     Window(200, 48, {.align = WindowAlign::Centre, .frame = FrameStyle::Textured})

namespace ui {

// Where a window stands: it slides down to the top, or up to the centre or bottom.
enum class WindowAlign { Top, Centre, Bottom };

// No frame, a flat translucent background of the window's alpha, or the textured one.
enum class FrameStyle { None, Flat, Textured };

// How text lines up across its width (the same values as ui::Text's alignment).
enum class TextAlign { Left, Centre, Right };

// The background of a box of words (a dialogue, a found item, a story choice): opaque, so
// that no label or figure of the screen beneath shows through its lines.
constexpr double WORDS_BOX_ALPHA = 1.0;

struct WindowOptions {
    WindowAlign align = WindowAlign::Top;
    bool modal = true;
    FrameStyle frame = FrameStyle::Flat;
    bool closeButton = false;
    double alpha = 0.5;  // of the flat background
};

} // namespace ui
