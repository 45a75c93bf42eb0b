/*
 * Runs an Xvfb as a child process, learns over a pipe which display it took, and reads windows
 * back from it as plain pixels. The environment is changed only once a display is known; a failed
 * start leaves its reason in failure_ instead. Holding and releasing share one connection, opened
 * at the first hold and closed before the server is ended. Reading a window uses none of this
 * state, since it goes through the window's own connection.
 */
#include "XServer.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace window_test {

namespace {

constexpr int STARTUP_MS = 10000;  // Xvfb listens within a second; a loaded machine may take longer
constexpr int DISPLAY_FD = 3;      // where Xvfb writes the display it chose
// Both lie below 0 because display 0 is a valid answer.
constexpr int ENDED = -1, NO_ANSWER = -2;  // displayNumber's answers when there is none

Display* asDisplay(void* connection) { return static_cast<Display*>(connection); }

} // namespace

XServer::XServer(int width, int height) {
    start(width, height);
    if (!failure_.empty()) return;
    displayEnv_.emplace("DISPLAY", display_.c_str());
    driverEnv_.emplace("SDL_VIDEODRIVER", "x11");
}

void XServer::start(int width, int height) {
    int fds[2];
    // Close-on-exec keeps the pipe's own ends out of Xvfb, which inherits just the descriptor
    // prepared at DISPLAY_FD.
    if (pipe2(fds, O_CLOEXEC) != 0) {
        failure_ = std::string("no pipe to Xvfb: ") + std::strerror(errno);
        return;
    }
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    const std::string fd = std::to_string(DISPLAY_FD);
    const char* argv[] = {"Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp", nullptr};
    pid_ = fork();
    if (pid_ == 0) {
        // The server ends with the test program, however that ends.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, STDOUT_FILENO);
        dup2(quiet, STDERR_FILENO);
        // dup2 onto the same descriptor does nothing and would leave close-on-exec set, so that
        // case clears the flag by hand.
        if (fds[1] == DISPLAY_FD)
            fcntl(DISPLAY_FD, F_SETFD, 0);  // kept across exec, as a copy would be
        else
            dup2(fds[1], DISPLAY_FD);
        execvp(argv[0], const_cast<char**>(argv));
        // Reached only when exec fails: the child's write end closes and the parent reads the end
        // of the pipe as ENDED.
        _exit(127);
    }
    close(fds[1]);  // the pipe ends when Xvfb does
    if (pid_ < 0) {
        failure_ = std::string("Xvfb could not be started: ") + std::strerror(errno);
    } else if (const int number = displayNumber(fds[0]); number == NO_ANSWER) {
        failure_ = "Xvfb named no display within " + std::to_string(STARTUP_MS / 1000) + " s";
    } else if (number < 0) {
        failure_ = "Xvfb ended without naming a display (missing? scripts/deps.sh installs it)";
    } else {
        display_ = ":" + std::to_string(number);
    }
    close(fds[0]);
}

// Takes one byte at a time up to the newline, so "12\n" gives 12. A closed pipe also wakes poll;
// read then returns 0, which tells an ended server from a silent one.
int XServer::displayNumber(int fd) {
    std::string text;
    pollfd p{fd, POLLIN, 0};
    while (poll(&p, 1, STARTUP_MS) == 1) {
        char c = 0;
        if (read(fd, &c, 1) != 1) return ENDED;
        if (c == '\n') return text.empty() ? ENDED : std::stoi(text);
        if (c < '0' || c > '9') return ENDED;
        text += c;
    }
    return NO_ANSWER;
}

XServer::~XServer() {
    if (connection_) XCloseDisplay(asDisplay(connection_));
    // Without a child pid_ is -1, which kill would take as every process it may signal.
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
}

void XServer::hold() {
    if (!connection_) connection_ = XOpenDisplay(display_.c_str());
    if (!connection_) return;
    XGrabServer(asDisplay(connection_));
    // Xlib buffers requests; the round trip makes sure the grab is in force on return.
    XSync(asDisplay(connection_), False);
}

void XServer::release() {
    if (!connection_) return;
    XUngrabServer(asDisplay(connection_));
    // Sends the buffered ungrab now, or the server would stay held.
    XFlush(asDisplay(connection_));
}

XServer::Picture XServer::shown(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return {};
    Display* display = info.info.x11.display;
    // The size comes from the server, not from SDL, so it is the one the image really has.
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, info.info.x11.window, &attributes)) return {};
    XImage* image = XGetImage(display, info.info.x11.window, 0, 0, attributes.width, attributes.height, AllPlanes,
                              ZPixmap);
    if (!image) return {};
    Picture picture{attributes.width, attributes.height, {}};
    picture.pixels.reserve(size_t(picture.width) * size_t(picture.height));
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            picture.pixels.push_back(static_cast<uint32_t>(XGetPixel(image, x, y)) & 0xFFFFFF);
    XDestroyImage(image);
    return picture;
}

} // namespace window_test
