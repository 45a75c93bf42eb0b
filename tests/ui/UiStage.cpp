// The ui tests' headless stage: a fresh folder, the chosen font, the doubled logical
// screen and a controller that only listens to input.
#include "UiStage.h"

#include "harness/FreshRun.h"
#include "kit/SettingsStore.h"
#include "kit/Stage.h"
#include "shell/Main.h"
#include "ui/Text.h"

namespace ui_test {

UiStage::UiStage(bool hiRes) : folder(true) {
    kit::SettingsStore::setFolder((folder.path() / "config").string());
    Main::menus.clear();
    Main::open_menu.reset();
    Main::onscreen_keyboard = false;
    Main::releaseAllInput();
    ui::Text::forgetFonts();
    if (hiRes)
        ui::Text::setHiResFont();
    else
        ui::Text::setLoResFont();
    headless = std::make_unique<kit::HeadlessStage>(640, 448);
    // The logical screen, doubled as in the default window.
    screen = std::make_shared<kit::Sprite>();
    screen->scaleX = screen->scaleY = 2;
    headless->stage().addChild(screen);
    input = std::make_shared<Main>();
    input->listenToInput(headless->stage());
    headless->stage().addEventListener(kit::Event::ENTER_FRAME, input.get(), [](kit::Event&) { Main::updateKeyDir(); });
}

UiStage::~UiStage() { FreshRun::reset(); }

std::shared_ptr<kit::DisplayObject> UiStage::showQueued() {
    auto w = std::move(Main::open_menu);
    Main::open_menu.reset();
    if (w) screen->addChild(w);
    return w;
}

void UiStage::click(double x, double y) {
    press(x, y);
    release(x, y);
}

void UiStage::tap(double x, double y) {
    press(x, y);
    step();
    release(x, y);
}

} // namespace ui_test
