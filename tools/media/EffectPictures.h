#pragma once
// Paints the small stand-alone pictures: window texture, slider thumb, fog texture,
// dance-hall lights and the torch light the darkness is cut with.
#include "Canvas.h"

namespace media {

class EffectPictures {
 public:
  static Canvas windowTexture();  // tileable, dark enough for white text
  static Canvas sliderThumb();    // 24 x 24
  static Canvas fogTexture();     // 256 x 256, tileable white haze
  static Canvas discoLights();    // 256 x 256, tileable coloured spots
  static Canvas torchLight();     // bright centre at (119.5, 98)
};

}  // namespace media
