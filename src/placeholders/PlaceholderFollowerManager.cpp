/*
 * Shows a plain placeholder screen and, on reaching the stage, ends a tutorial that waits at its
 * last step by queuing the final hint.
 */
#include "placeholders/PlaceholderFollowerManager.h"

#include "Main.h"
#include "help/BounceHelp.h"
#include "kit/Event.h"
#include "ui/DialogBox.h"

namespace {
constexpr int LAST_STEP = 15, FINISHED = 999;
constexpr int LAST_TEXT = 16;
constexpr int COLUMNS = 30;
} // namespace

PlaceholderFollowerManager::PlaceholderFollowerManager() : PlaceholderScreen("Followers") {
    addEventListener(kit::Event::ADDED_TO_STAGE, this, &PlaceholderFollowerManager::init);
}

void PlaceholderFollowerManager::init(kit::Event&) {
    // Runs once per window: later returns to the stage do nothing.
    removeEventListener(kit::Event::ADDED_TO_STAGE, this, &PlaceholderFollowerManager::init);
    if (Main::SHOW_HELP != LAST_STEP) return;
    Main::setHelp(FINISHED);
    std::string page;
    // The line count returned here sets the height of the box, so both calls must use the same
    // column width.
    int lines = ui::DialogBox::breakLines(page, help::BounceHelp::help_text.at(LAST_TEXT), COLUMNS);
    Main::openMenuLater(std::make_shared<ui::DialogBox>(page, nullptr, ui::DialogBoxOptions{.columns = COLUMNS, .lines = lines}));
}
