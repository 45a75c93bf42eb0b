#pragma once
// A controller on a headless stage, in its own working folder (with the run folder's
// assets linked in) and its own settings folder; frames and input are stepped by the test.
// It starts on the statics as the test found them (a test starts from those of a new
// process, and may install a small world first) and leaves them as a new process has them.
#include <filesystem>
#include <memory>

#include "TempFolder.h"
#include "kit/HeadlessStage.h"

namespace kit {
class DisplayObject;
}
namespace ui {
class ChoiceDialog;
class Window;
}
class Main;

namespace shell_test {

class ShellStage {
public:
    explicit ShellStage(int width = 640, int height = 448);
    ~ShellStage();
    // Runs frames until the title screen is the view (or the frames run out).
    void toTitle();
    kit::Stage& stage() { return headless->stage(); }
    // Runs the frames of a change of view's mosaic, after which the view takes input again.
    void pastMosaic();
    void escape() { headless->keyUp(27); }
    // A press and release at a point of an object, in its own coordinates.
    void clickAt(kit::DisplayObject& object, double x, double y);
    // Clicks a confirm window's "Yes" or "No" ("No" is added first); false when the
    // window has no such button.
    bool clickConfirm(ui::Window& w, bool yes);
    // The title screen's choices; none when the title screen is not the view.
    static ui::ChoiceDialog* titleChoices();
    // The n-th name (from 1) the last game's autosave is kept aside under, in the saves
    // folder: "autosave.kept", then "-2", "-3" ...
    static std::filesystem::path keptAutosave(int n);
    // Clicks the title screen's choice at that index (0 is New Game); what it opens comes
    // in the frames after. false when the title screen's choices are not shown.
    bool clickTitleChoice(int index);

    shell_test::TempFolder folder;
    std::unique_ptr<kit::HeadlessStage> headless;
    std::shared_ptr<Main> controller;
};

} // namespace shell_test
