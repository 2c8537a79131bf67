/*
 * Paints the shell's icons and glow in code and adds them to the sprite atlas. Each sprite goes
 * through Painted, which makes the image, runs the given drawing steps and finishes the edges. The
 * names passed to Add are the keys by which the scene builders ask for a sprite, so renaming one
 * means changing its users too. The help pages are added to the same atlas at the end.
 */
#include "shell/MenuArt.h"

#include <cmath>

#include "platform/render/ImagePainter.h"
#include "platform/render/SpriteAtlas.h"
#include "shell/HelpPages.h"

using platform::Color;
using platform::Image;
using platform::ImagePainter;
using platform::Outline;
using platform::Vec2;

namespace MenuArt {
namespace {

const Color kWhite(1, 1, 1);

// The edge pass comes after all drawing, since it needs to know which pixels stayed transparent.
Image Painted(int w, int h, auto&& paint) {
    Image image(w, h);
    ImagePainter painter(image);
    paint(painter);
    image.BleedTransparentEdges();
    return image;
}

// A loudspeaker, with sound waves or crossed out.
void Speaker(ImagePainter& p, bool on) {
    // The outline mirrors about y = 32, the middle of the 64-pixel icon.
    const Vec2 body[] = {{10, 24}, {22, 24}, {36, 10}, {36, 54}, {22, 40}, {10, 40}};
    p.FillPolygon(body, kWhite);
    if (on) {
        for (float radius : {12.0f, 22.0f})
            for (int i = 0; i < 6; ++i) {
                // Each wave is a chain of six straight pieces 0.32 radians long; the first runs
                // from -0.8 to -0.48, and each next one starts where the last ended.
                const float a = -0.8f + 0.32f * static_cast<float>(i), b = a + 0.32f;
                p.DrawLine({38 + radius * std::cos(a), 32 + radius * std::sin(a)},
                           {38 + radius * std::cos(b), 32 + radius * std::sin(b)}, 4, kWhite);
            }
    } else {
        p.DrawLine({42, 22}, {58, 42}, 5, Color::Rgb(0xf0465a));
        p.DrawLine({58, 22}, {42, 42}, 5, Color::Rgb(0xf0465a));
    }
}

}  // namespace

void Paint(platform::SpriteAtlas& atlas) {
    // The title's squares, tinted with the board's colours: a rounded body a shade darker
    // along its lower edge, and the board's light rim.
    atlas.Add("title_tile", Painted(128, 128, [](ImagePainter& p) {
                  // The darker shape is 120 high and the white one over it 110, both from y = 4,
                  // so a 10-pixel strip of shade stays visible at the bottom. White and grey let a
                  // tint supply the colour.
                  p.FillRoundedRect({4, 4, 120, 120}, 24, Color(0.72f, 0.72f, 0.72f));
                  p.FillRoundedRect({4, 4, 120, 110}, 24, kWhite, Outline{4, Color(1, 1, 1, 0.35f)});
              }));
    // The ball hopping over them, with a highlight.
    atlas.Add("title_ball", Painted(64, 64, [](ImagePainter& p) {
                  p.FillCircle({32, 32}, 29, kWhite);
                  p.FillCircle({24, 23}, 9, Color::Rgb(0xdfe6ff));
              }));
    atlas.Add("icon_sound_on", Painted(64, 64, [](ImagePainter& p) { Speaker(p, true); }));
    atlas.Add("icon_sound_off", Painted(64, 64, [](ImagePainter& p) { Speaker(p, false); }));
    atlas.Add("icon_left", Painted(64, 64, [](ImagePainter& p) {
                  // A 40-pixel box starting at 12 leaves the same margin on all four sides.
                  p.DrawArrow({12, 12, 40, 40}, platform::Direction::Left, kWhite);
              }));
    atlas.Add("icon_right", Painted(64, 64, [](ImagePainter& p) {
                  p.DrawArrow({12, 12, 40, 40}, platform::Direction::Right, kWhite);
              }));
    atlas.Add("icon_gear", Painted(64, 64, [](ImagePainter& p) {
                  for (int i = 0; i < 8; ++i) {
                      // 0.785398 is an eighth of a full turn in radians, which spaces the eight
                      // teeth evenly.
                      const float a = static_cast<float>(i) * 0.785398f;
                      p.DrawLine({32 + 14 * std::cos(a), 32 + 14 * std::sin(a)},
                                 {32 + 26 * std::cos(a), 32 + 26 * std::sin(a)}, 9, kWhite);
                  }
                  p.FillRing({32, 32}, 19, 8, kWhite);
              }));
    atlas.Add("cell_glow", Painted(128, 128, [](ImagePainter& p) {
                  // Six rings step inward from radius 62 to 47 while their opacity climbs from
                  // 0.18 to 0.68, so the glow fades outward. They lie 3 apart but are 4 thick,
                  // which leaves no gaps.
                  for (int i = 0; i < 6; ++i)
                      p.FillRing({64, 64}, 62 - i * 3.0f, 4,
                                 Color::Rgb(0xffd23f, 0.18f + 0.1f * static_cast<float>(i)));
              }));
    HelpPages::Paint(atlas);
}

}  // namespace MenuArt
