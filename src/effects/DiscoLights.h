#pragma once
// The dance hall's light pattern: "data/disco.png" at twice its size filling a 512-pixel
// square around the origin, turning a degree a frame and pulsing in brightness
// (1 - p + p cos(ct speed), the phase growing by a random amount under 1 each frame)
// while it is on the stage. It is painted once; frames change only alpha and rotation.
// The picture is loaded once per run and shared. Its container owns it.
#include <memory>

#include "kit/StageSprite.h"

namespace kit {
class BitmapData;
}

namespace world::quest {

class DiscoLights : public kit::StageSprite {
public:
    static constexpr const char* PICTURE = "data/disco.png";
    // The square is drawn from -ORIGIN so that the turn centre lies near its middle.
    static constexpr double ORIGIN = 255, SIZE = 512, SCALE = 2;

    explicit DiscoLights(double p, double speed = 0.125, double ct = 0);

    double ct, p, speed;

    // The shared picture, loaded on first use; null when the asset is missing.
    static std::shared_ptr<kit::BitmapData> getImage();
    static std::shared_ptr<kit::BitmapData> disco;

    void enter_frame(kit::Event& e) override;
};

} // namespace world::quest
