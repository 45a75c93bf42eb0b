/*
 * Keeps one pending battle in shared state until win or lose settles it.
 */
#include "PlaceholderConfrontation.h"

#include "Main.h"

void PlaceholderConfrontation::fight(const std::string& against, std::function<void()> onVictory) {
    Main::autosave();
    current = against;
    pendingVictory = std::move(onVictory);
}

void PlaceholderConfrontation::win() {
    // The state is cleared before the continuation runs, because that may start another fight.
    auto next = std::move(pendingVictory);
    pendingVictory = nullptr;
    current.clear();
    if (next) next();
}

void PlaceholderConfrontation::lose() {
    pendingVictory = nullptr;
    current.clear();
    Main::showGameOver();
}
