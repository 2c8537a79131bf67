/*
 * Draws the reward screens' sprites in code and adds each one to a sprite atlas under the name it
 * is later looked up by. Paint gives Painted an image size and a lambda, Painted runs the lambda
 * over a new image, and the finished image goes to the atlas. Inside a lambda the order of calls
 * is the stacking order, as later shapes cover earlier ones. Coordinates are pixels of the
 * sprite's own image with y growing downwards, so a new image size needs new coordinates as well.
 */
#include "reward/RewardArt.h"

#include "platform/render/ImagePainter.h"
#include "platform/render/SpriteAtlas.h"

using platform::Color;
using platform::Image;
using platform::ImagePainter;
using platform::Outline;
using platform::Vec2;

namespace RewardArt {
namespace {

const Color kGold = Color::Rgb(0xffcf5a);
const Color kRed = Color::Rgb(0xe8373e);
const Color kWhite{1, 1, 1, 1};

// The edge bleed runs after the lambda because it works on the finished shapes; anything painted
// later would miss it.
Image Painted(int w, int h, auto&& paint) {
    Image image(w, h);
    ImagePainter painter(image);
    paint(painter);
    image.BleedTransparentEdges();
    return image;
}

}  // namespace

void Paint(platform::SpriteAtlas& atlas) {
    atlas.Add("bean", Painted(64, 64, [](ImagePainter& p) {
                  p.FillCircle({32, 32}, 29, kGold, Outline{4, Color::Rgb(0xe09a1a)});
                  p.FillCircle({32, 32}, 12, Color::Rgb(0xffe9a8));
              }));
    atlas.Add("hongbao", Painted(96, 128, [](ImagePainter& p) {
                  // Rectangles are left, top, width, height: 6 + 84 = 90 leaves 6 pixels on the
                  // right, as on the left, and 4 + 120 = 124 leaves 4 below, as above.
                  p.FillRoundedRect({6, 4, 84, 120}, 14, kRed, Outline{4, kGold});
                  // The flap ends at y 4 + 40 = 44, which is also the centre of the gold seal, so
                  // the seal sits half on the flap and half on the body.
                  p.FillRoundedRect({6, 4, 84, 40}, 14, Color::Rgb(0xc92a31));
                  p.FillCircle({48, 44}, 15, kGold);
              }));
    // Opened: the flap thrown up behind, a coin standing out of the packet.
    atlas.Add("hongbao_open", Painted(96, 128, [](ImagePainter& p) {
                  p.FillRoundedRect({10, 2, 76, 34}, 12, Color::Rgb(0xc92a31), Outline{4, kGold});
                  // The body starts at y 30 and the flap ends at 2 + 34 = 36, so painting the body
                  // second tucks the flap's last 6 rows behind it.
                  p.FillRoundedRect({6, 30, 84, 94}, 14, kRed, Outline{4, kGold});
                  p.FillCircle({48, 34}, 22, kGold, Outline{4, Color::Rgb(0xe09a1a)});
                  p.FillCircle({48, 34}, 9, Color::Rgb(0xffe9a8));
              }));
    atlas.Add(
        "baoxiang", Painted(128, 112, [](ImagePainter& p) {
            p.FillRoundedRect({8, 40, 112, 66}, 10, Color::Rgb(0xa0622d), Outline{5, Color::Rgb(0x6e3f17)});
            // The lid reaches down to y 50 over a box that starts at 40, and is 4 pixels wider on
            // each side. The lock spans y 32 to 60, so it crosses the seam.
            p.FillRoundedRect({4, 14, 120, 36}, 12, Color::Rgb(0xc27a38), Outline{5, Color::Rgb(0x6e3f17)});
            p.FillRoundedRect({54, 32, 20, 28}, 5, kGold, Outline{3, Color::Rgb(0x8a5a10)});
        }));
    atlas.Add("prop_fire", Painted(96, 96, [](ImagePainter& p) {
                  p.FillCircle({48, 56}, 30, Color::Rgb(0xff7a1a));
                  // The base of the triangle lies inside the circle (at y 52 the circle spans
                  // about x 18 to 78), so the two shapes of one colour join without a gap.
                  const Vec2 flame[] = {{22, 52}, {48, 6}, {74, 52}};
                  p.FillPolygon(flame, Color::Rgb(0xff7a1a));
                  p.FillCircle({48, 60}, 16, Color::Rgb(0xffe08a));
              }));
    atlas.Add("prop_bomb", Painted(96, 96, [](ImagePainter& p) {
                  // On a light disc: a dark bomb must read on the dark panels too.
                  p.FillCircle({48, 48}, 44, Color::Rgb(0xc8cce0), Outline{4, kWhite});
                  p.DrawBombMark({14, 14, 68, 68}, Color::Rgb(0x30303a), Color::Rgb(0xff9a2e));
              }));
    atlas.Add("prop_incball", Painted(96, 96, [](ImagePainter& p) {
                  p.FillCircle({48, 48}, 40, Color::Rgb(0x3d8bff), Outline{4, kWhite});
                  p.DrawLine({28, 48}, {68, 48}, 10, kWhite);
                  p.DrawLine({48, 28}, {48, 68}, 10, kWhite);
              }));
    atlas.Add(
        "bubble", Painted(96, 96, [](ImagePainter& p) {
            p.FillCircle({48, 48}, 44, Color::Rgb(0x9fd8ff, 0.45f), Outline{4, Color::Rgb(0xdff3ff, 0.9f)});
            p.FillCircle({32, 32}, 9, Color::Rgb(0xffffff, 0.8f));
        }));
    atlas.Add(
        "hand", Painted(64, 64, [](ImagePainter& p) {
            p.FillRoundedRect({24, 4, 16, 40}, 8, Color::Rgb(0xffd9b3), Outline{3, Color::Rgb(0x8a5a3a)});
            p.FillRoundedRect({12, 30, 42, 30}, 12, Color::Rgb(0xffd9b3), Outline{3, Color::Rgb(0x8a5a3a)});
        }));
    atlas.Add("airdrop", Painted(128, 128, [](ImagePainter& p) {
                  p.FillCircle({64, 50}, 46, Color::Rgb(0x35c27a), Outline{4, kWhite});
                  p.FillRoundedRect({14, 46, 100, 12}, 4, Color::Rgb(0x14161f, 0.0f));
                  p.DrawLine({24, 56}, {52, 96}, 4, kWhite);
                  p.DrawLine({104, 56}, {76, 96}, 4, kWhite);
                  // Painted after the cords: both end at y 96, inside the crate that starts at 84,
                  // so it hides their ends.
                  p.FillRoundedRect({44, 84, 40, 38}, 8, kRed, Outline{3, kGold});
              }));
    atlas.Add("clock", Painted(64, 64, [](ImagePainter& p) {
                  p.FillCircle({32, 32}, 28, kWhite, Outline{5, Color::Rgb(0xff9a2e)});
                  p.DrawLine({32, 32}, {32, 14}, 5, Color::Rgb(0x262a3d));
                  p.DrawLine({32, 32}, {45, 38}, 5, Color::Rgb(0x262a3d));
              }));
    atlas.Add("lucky", Painted(96, 96, [](ImagePainter& p) {
                  p.FillStar({48, 50}, 44, 22, Color::Rgb(0xff6fc8), Outline{4, kWhite});
                  p.FillCircle({48, 50}, 12, kGold);
              }));
    atlas.Add("red_dot", Painted(32, 32, [](ImagePainter& p) {
                  p.FillCircle({16, 16}, 14, Color::Rgb(0xff2a3a), Outline{2, kWhite});
              }));
}

}  // namespace RewardArt
