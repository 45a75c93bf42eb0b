/*
 * Adds a flickering white sheet to a shake. The constructor paints the sheet and puts it on the
 * target; each frame then switches it before the base class does its own step.
 */
#include "cutscenes/ShakeFlash.h"

#include "kit/Random.h"
#include "kit/Sprite.h"
#include "shell/Main.h"

namespace cutscenes {

namespace {
constexpr uint32_t FLASH_COLOUR = 0xFFFFFF;
} // namespace

ShakeFlash::ShakeFlash(const std::shared_ptr<kit::DisplayObjectContainer>& target, Options options,
                       std::shared_ptr<kit::Sprite> flashIn)
    : Shake(target, std::move(options)), flash(std::move(flashIn)) {
    flash->graphics().beginFill(FLASH_COLOUR, 1);
    flash->graphics().drawRect(0, 0, Main::WIDTH, Main::HEIGHT);
    flash->graphics().endFill();
    target->addChild(flash);
}

std::shared_ptr<ShakeFlash> ShakeFlash::start(const std::shared_ptr<kit::DisplayObjectContainer>& target,
                                              Options options, std::shared_ptr<kit::Sprite> flash) {
    // The private constructor is out of reach of make_shared, hence the plain new.
    std::shared_ptr<ShakeFlash> shake(new ShakeFlash(target, std::move(options), std::move(flash)));
    shake->attach();
    return shake;
}

// A lit frame is always followed by a dark one, and chance is drawn only while dark. With 0.2 that
// lights about one frame in six over time.
void ShakeFlash::enter_frame(kit::Event& e) {
    if (flash->visible)
        flash->visible = false;
    else if (kit::random() < FLASH_CHANCE)
        flash->visible = true;
    Shake::enter_frame(e);
}

} // namespace cutscenes
