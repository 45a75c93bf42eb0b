#pragma once
// A message the player must see when the game cannot show it itself: the window
// system's own message box (SDL's), which needs no window, picture or font of the
// application's and may be shown before anything else has started. The text goes to
// standard error as well, where a box cannot be shown (no display) or is not seen.
// Tests put a handler of their own in its place, to see what would have been shown.
#include <functional>
#include <string>

namespace kit {

class MessageBox {
public:
    using Handler = std::function<void(const std::string& title, const std::string& text)>;

    // Shows an error message and returns once the player has closed it.
    static void showError(const std::string& title, const std::string& text);
    // As showError, for the last thing a run says before the process ends: from then on a
    // request to end the process (SIGINT, SIGTERM, SIGHUP) ends it at once, box and all, as
    // it would have with no box, instead of waiting for the player's click.
    static void showLastError(const std::string& title, const std::string& text);
    // Replaces what showError does; an empty handler puts the system's box back.
    static void setHandler(Handler handler);
};

} // namespace kit
