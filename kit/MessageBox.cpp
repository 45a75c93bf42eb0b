#include "kit/MessageBox.h"

#include <SDL.h>

#include <cstdio>

namespace kit {

namespace {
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

void MessageBox::setHandler(Handler h) { handler() = std::move(h); }

} // namespace kit
