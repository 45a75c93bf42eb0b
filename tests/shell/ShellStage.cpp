// The controller on a headless stage that the screen-level tests drive.
#include "ShellStage.h"

#include "harness/FreshRun.h"
#include "kit/Files.h"
#include "kit/SettingsStore.h"
#include "shell/KeptAutosaves.h"
#include "shell/Main.h"
#include "shell/MainMenu.h"
#include "transition/Mosaic.h"
#include "ui/Button.h"
#include "ui/ChoiceDialog.h"
#include "ui/Text.h"
#include "ui/Window.h"

namespace shell_test {

// The folder member is declared first, so the working directory has already moved to the temporary
// folder when the controller starts.
ShellStage::ShellStage(int width, int height) : folder(true) {
    // Has to come before Main::start, so that the controller starts on this test's own settings
    // folder.
    kit::SettingsStore::setFolder((folder.path() / "config").string());
    headless = std::make_unique<kit::HeadlessStage>(width, height);
    controller = Main::start(headless->stage());
}

// The controller goes before the stage it was started on, and the statics are reset once both are
// gone. The folder member is destroyed after this body, and that is when the old working directory
// comes back.
ShellStage::~ShellStage() {
    controller.reset();
    headless.reset();
    FreshRun::reset();
}

// The title becomes the view on the last of these frames, at the black midpoint of the fade.
void ShellStage::toTitle() { headless->step(Main::SPLASH_FRAMES + 12); }

void ShellStage::pastMosaic() { headless->step(transition::Mosaic::FRAMES); }

void ShellStage::clickAt(kit::DisplayObject& object, double x, double y) {
    auto at = object.localToGlobal({x, y});
    headless->click(at.x, at.y);
}

bool ShellStage::clickConfirm(ui::Window& w, bool yes) {
    // Counts buttons alone, so other children between them do not shift the choice: 0 is "No", 1
    // is "Yes".
    int seen = 0;
    for (int i = 0; i < w.numChildren(); ++i)
        if (auto* b = dynamic_cast<ui::Button*>(w.getChildAt(i)); b && seen++ == (yes ? 1 : 0)) {
            clickAt(*b, 10, 8);
            return true;
        }
    return false;
}

ui::ChoiceDialog* ShellStage::titleChoices() {
    auto* title = Main::instance ? dynamic_cast<MainMenu*>(Main::instance->getView()) : nullptr;
    for (int i = 0; title && i < title->numChildren(); ++i)
        if (auto* choices = dynamic_cast<ui::ChoiceDialog*>(title->getChildAt(i))) return choices;
    return nullptr;
}

std::filesystem::path ShellStage::keptAutosave(int n) {
    return kit::Files::asideName((std::filesystem::path(Main::SAVES_DIR) / Main::AUTOSAVE).string(), KeptAutosaves::TAG, n);
}

bool ShellStage::clickTitleChoice(int index) {
    auto* choices = titleChoices();
    if (!choices) return false;
    clickAt(choices->entryText(index), 5, 5);
    return true;
}

} // namespace shell_test
