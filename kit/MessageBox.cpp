/*
 * Sends an error text either to the installed handler alone or to standard error and SDL's box.
 */
#include "kit/MessageBox.h"

#include <SDL.h>

#include <csignal>
#include <cstdio>

namespace kit {

namespace {
// Made on first use, so it is ready even for a call during static initialisation.
MessageBox::Handler& handler() {
    static MessageBox::Handler h;
    return h;
}
} // namespace

void MessageBox::showError(const std::string& title, const std::string& text) {
    if (handler()) return handler()(title, text);
    std::fprintf(stderr, "%s\n%s\n", title.c_str(), text.c_str());
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr);
}

void MessageBox::showLastError(const std::string& title, const std::string& text) {
    // The window's handlers only note these for a loop that no longer runs.
    for (int endRequest : {SIGINT, SIGTERM, SIGHUP}) {
        // Done before the box opens, because showError() blocks until it is closed.
        struct sigaction asIfNone {};
        asIfNone.sa_handler = SIG_DFL;
        sigemptyset(&asIfNone.sa_mask);
        ::sigaction(endRequest, &asIfNone, nullptr);
    }
    showError(title, text);
}

void MessageBox::setHandler(Handler h) { handler() = std::move(h); }

} // namespace kit
