#include "shell/EffectArt.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Image.h"
#include "platform/render/ImagePainter.h"
#include "platform/render/SpriteAtlas.h"

using platform::Color;
using platform::Image;
using platform::ImagePainter;
using platform::Outline;
using platform::Vec2;

namespace EffectArt {
namespace {

const Color kWhite{1, 1, 1, 1};

Image Painted(int w, int h, auto&& paint) {
    Image image(w, h);
    ImagePainter painter(image);
    paint(painter, image);
    return image;
}

}  // namespace

void Paint(platform::SpriteAtlas& atlas) {
    atlas.Add("chip", Painted(24, 24, [](ImagePainter& p, Image&) {
                  p.FillRoundedRect({2, 2, 20, 20}, 5, kWhite);
              }));
    // A disc painted at about the size the revive countdown draws it on a phone, so its
    // edge stays smooth instead of being stretched from the small "disc".
    atlas.Add("disc_large", Painted(384, 384, [](ImagePainter& p, Image&) {
                  p.FillCircle({192, 192}, 190, kWhite);
              }));
    atlas.Add("ring", Painted(96, 96, [](ImagePainter& p, Image&) { p.FillRing({48, 48}, 46, 9, kWhite); }));
    atlas.Add("spark", Painted(32, 32, [](ImagePainter& p, Image&) {
                  for (int i = 0; i < 5; ++i) p.FillCircle({16, 16}, 15 - i * 3.0f, Color(1, 1, 1, 0.25f));
              }));
    atlas.Add("confetti", Painted(12, 6, [](ImagePainter& p, Image&) { p.Clear(kWhite); }));
    // The tail end fades to nothing and the head is round, as the ball it follows.
    atlas.Add("streak", Painted(48, 12, [](ImagePainter&, Image& image) {
                  for (int y = 0; y < image.height; ++y)
                      for (int x = 0; x < image.width; ++x) {
                          const float along = (float(x) + 0.5f) / float(image.width);  // 0 tail .. 1 head
                          const float across = std::abs((float(y) + 0.5f) / float(image.height) - 0.5f) * 2;
                          // Narrower toward the tail.
                          const float half = 0.35f + 0.65f * along;
                          const float edge =
                              std::clamp((half - across) * float(image.height) * 0.5f, 0.0f, 1.0f);
                          image.At(x, y) = platform::PackRgba(Color(1, 1, 1, along * along * edge));
                      }
              }));
    // A pointing hand: the forefinger up, three folded fingers and the thumb on the palm.
    atlas.Add("lesson_hand", Painted(112, 144, [](ImagePainter& p, Image&) {
                  const Color skin = Color::Rgb(0xffe2c6);
                  const Outline rim{5, Color::Rgb(0x3a2a20)};
                  p.FillRoundedRect({42, 6, 28, 84}, 14, skin, rim);   // forefinger
                  p.FillRoundedRect({20, 58, 78, 80}, 24, skin, rim);  // palm and folded fingers
                  p.FillRoundedRect({6, 72, 30, 44}, 14, skin, rim);   // thumb
                  p.FillRoundedRect({24, 62, 70, 12}, 5, skin);        // hides the finger's rim on the palm
                  p.DrawLine({66, 92}, {90, 92}, 4, Color::Rgb(0x3a2a20, 0.6f));
                  p.DrawLine({66, 112}, {90, 112}, 4, Color::Rgb(0x3a2a20, 0.6f));
              }));
}

}  // namespace EffectArt
