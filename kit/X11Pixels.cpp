#include "kit/X11Pixels.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <bit>
#include <cstddef>

// Xlib's names (None, Bool, Status…) stay in this file.
#if defined(KIT_WITH_XSHM) && defined(SDL_VIDEO_DRIVER_X11)
#define KIT_X11_PIXELS 1
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#endif

namespace kit {

#ifdef KIT_X11_PIXELS

namespace {

// Set by noteRefusal while an attach is tried: the server would not attach the memory.
bool attachRefused = false;

int noteRefusal(Display*, XErrorEvent*) {
    attachRefused = true;
    return 0;
}

// Whether the server attaches the memory. A server that cannot reach it (a remote display)
// answers with an error, caught here: the handler SDL installed ends the process on one.
bool attach(Display* display, XShmSegmentInfo& segment) {
    XSync(display, False);  // the errors of earlier requests go to their own handler
    attachRefused = false;
    auto* previous = XSetErrorHandler(noteRefusal);
    const bool sent = XShmAttach(display, &segment);
    XSync(display, False);
    XSetErrorHandler(previous);
    return sent && !attachRefused;
}

// A visual that shows the framebuffer's words as they are: 0xRRGGBB, true colour or direct
// colour. SDL gives a window the server's direct-colour visual where there is one (Xvfb's
// default, and beside true colour on many servers) with a colormap that maps each value to
// itself, through which SDL's own window surface shows the same words.
bool takesFramebufferWords(const XWindowAttributes& attributes) {
    const Visual* visual = attributes.visual;
    return visual && (visual->c_class == TrueColor || visual->c_class == DirectColor) &&
           visual->red_mask == 0xFF0000 && visual->green_mask == 0xFF00 && visual->blue_mask == 0xFF;
}

// An image whose rows are the framebuffer's: a 32-bit word a pixel in this machine's order.
bool takesFramebufferRows(const XImage& image, int width) {
    const int order = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
    return image.bits_per_pixel == 32 && image.bytes_per_line == width * 4 && image.byte_order == order;
}

} // namespace

struct X11Pixels::Shared {
    Display* display = nullptr;  // SDL's, which outlives the window and so these pixels
    Window window = 0;
    GC gc = nullptr;
    XImage* image = nullptr;
    XShmSegmentInfo segment{};
    bool attached = false;
    unsigned long lastPut = 0;  // the serial of the last put, whose completion the server sends

    Shared() = default;
    Shared(const Shared&) = delete;
    Shared& operator=(const Shared&) = delete;
    ~Shared();
};

X11Pixels::Shared::~Shared() {
    if (attached) {
        XShmDetach(display, &segment);
        XSync(display, False);  // the server is done with the memory before it is let go here
    }
    if (segment.shmaddr) shmdt(segment.shmaddr);
    if (image) {
        image->data = nullptr;  // the segment's, not Xlib's to free
        XDestroyImage(image);
    }
    if (gc) XFreeGC(display, gc);
}

std::unique_ptr<X11Pixels> X11Pixels::open(SDL_Window* window, int width, int height) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (width <= 0 || height <= 0 || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return nullptr;
    Display* display = info.info.x11.display;
    XWindowAttributes attributes;
    if (!XShmQueryExtension(display) || !XGetWindowAttributes(display, info.info.x11.window, &attributes) ||
        !takesFramebufferWords(attributes))
        return nullptr;
    auto shared = std::make_unique<Shared>();
    shared->display = display;
    shared->window = info.info.x11.window;
    shared->image = XShmCreateImage(display, attributes.visual, attributes.depth, ZPixmap, nullptr, &shared->segment,
                                    width, height);
    if (!shared->image || !takesFramebufferRows(*shared->image, width)) return nullptr;
    shared->segment.shmid = shmget(IPC_PRIVATE, size_t(width) * size_t(height) * 4, IPC_CREAT | 0600);
    if (shared->segment.shmid < 0) return nullptr;
    void* memory = shmat(shared->segment.shmid, nullptr, 0);
    if (memory != reinterpret_cast<void*>(-1)) {
        shared->segment.shmaddr = shared->image->data = static_cast<char*>(memory);
        shared->segment.readOnly = False;
        shared->attached = attach(display, shared->segment);
    }
    // Marked for removal at once: the memory goes with the last process attached to it, even
    // one that crashes.
    shmctl(shared->segment.shmid, IPC_RMID, nullptr);
    if (!shared->attached) return nullptr;
    shared->gc = XCreateGC(display, shared->window, 0, nullptr);
    if (!shared->gc) return nullptr;
    return std::unique_ptr<X11Pixels>(new X11Pixels(std::move(shared)));
}

uint32_t* X11Pixels::pixels() const { return reinterpret_cast<uint32_t*>(shared_->image->data); }
int X11Pixels::width() const { return shared_->image->width; }
int X11Pixels::height() const { return shared_->image->height; }

bool X11Pixels::awaitServer() {
    Shared& s = *shared_;
    // The serial of the last reply or event read: the completion of the last put moves it
    // past that put.
    if (LastKnownRequestProcessed(s.display) >= s.lastPut) return false;
    XSync(s.display, False);
    return true;
}

void X11Pixels::handOver(const SDL_Rect* rects, int count) {
    Shared& s = *shared_;
    for (int i = 0; i < count; ++i) {
        const SDL_Rect& r = rects[i];
        // The server does the puts in order: the word that the last is done covers them all.
        const Bool last = i == count - 1 ? True : False;
        XShmPutImage(s.display, s.window, s.gc, s.image, r.x, r.y, r.x, r.y, r.w, r.h, last);
        if (last) s.lastPut = NextRequest(s.display) - 1;
    }
    XFlush(s.display);
}

#else

// Without Xlib's shared memory the window keeps SDL's own pixels.
struct X11Pixels::Shared {};

std::unique_ptr<X11Pixels> X11Pixels::open(SDL_Window*, int, int) { return nullptr; }
uint32_t* X11Pixels::pixels() const { return nullptr; }
int X11Pixels::width() const { return 0; }
int X11Pixels::height() const { return 0; }
bool X11Pixels::awaitServer() { return false; }
void X11Pixels::handOver(const SDL_Rect*, int) {}

#endif

X11Pixels::X11Pixels(std::unique_ptr<Shared> shared) : shared_(std::move(shared)) {}

X11Pixels::~X11Pixels() = default;

} // namespace kit
