#pragma once
// A shake that also lays a white screen-sized flash on its target, flickering on for
// single frames at random (one chance in five a frame while off). The caller gives the
// flash sprite and keeps it; when the shake ends the flash stays as it was, for the
// caller's onEnd to deal with. The flicker runs even on frames the shake waits out.
#include "effects/Shake.h"

namespace kit {
class Sprite;
class DisplayObjectContainer;
} // namespace kit

namespace cutscenes {

class ShakeFlash : public Shake {
public:
    static constexpr double FLASH_CHANCE = 0.2;

    static std::shared_ptr<ShakeFlash> start(const std::shared_ptr<kit::DisplayObjectContainer>& target,
                                             Options options, std::shared_ptr<kit::Sprite> flash);

    std::shared_ptr<kit::Sprite> flash;

    void enter_frame(kit::Event& e) override;

private:
    ShakeFlash(const std::shared_ptr<kit::DisplayObjectContainer>& target, Options options,
               std::shared_ptr<kit::Sprite> flash);
};

} // namespace cutscenes
