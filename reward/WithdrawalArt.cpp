/*
 * Draws the withdrawal sprites from shapes and adds each to the atlas under its WithdrawalSprites
 * name. Paint chooses names, sizes and colours; OptionCard and WideButton hold the shapes that
 * several states share, and the drawing itself runs inside Painted, which creates and finishes the
 * image.
 */
#include "reward/WithdrawalArt.h"

#include "platform/render/ImagePainter.h"
#include "platform/render/SpriteAtlas.h"
#include "reward/WithdrawalSprites.h"

using platform::Color;
using platform::Image;
using platform::ImagePainter;
using platform::Outline;
using platform::Vec2;

namespace WithdrawalArt {
namespace {

// Runs paint on a new image of w by h. The edge bleed comes last because it has to work from the
// finished pixels.
Image Painted(int w, int h, auto&& paint) {
    Image image(w, h);
    ImagePainter painter(image);
    paint(painter);
    image.BleedTransparentEdges();
    return image;
}

// An option card: a light face, an edge that tells its state.
Image OptionCard(uint32_t face, uint32_t edge, float edgeWidth) {
    return Painted(310, 180, [&](ImagePainter& p) {
        // The inset leaves 3 pixels on each side: 3 + 304 + 3 = 310 across and 3 + 174 + 3 = 180
        // down.
        p.FillRoundedRect({3, 3, 304, 174}, 26, Color::Rgb(face), Outline{edgeWidth, Color::Rgb(edge)});
    });
}

// The long withdraw button: a face with a lighter band along its top.
Image WideButton(uint32_t face, uint32_t shine) {
    return Painted(640, 150, [&](ImagePainter& p) {
        p.FillRoundedRect({3, 3, 634, 144}, 60, Color::Rgb(face), Outline{4, Color::Rgb(0xffffff, 0.35f)});
        p.FillRoundedRect({40, 14, 560, 40}, 20, Color::Rgb(shine, 0.45f));
    });
}

}  // namespace

void Paint(platform::SpriteAtlas& atlas) {
    // The three cards share one size, 310 by 180, which is also the size GearTemplate gives its
    // button, so exchanging them does not stretch the art.
    atlas.Add(WithdrawalSprites::kOption, OptionCard(0xf1ebff, 0xb9a6e8, 5));
    atlas.Add(WithdrawalSprites::kOptionSelected, OptionCard(0xfff1d0, 0xff8a1e, 10));
    atlas.Add(WithdrawalSprites::kOptionUsedUp, OptionCard(0xb8bac6, 0x8d90a0, 5));
    atlas.Add(WithdrawalSprites::kWithdrawActive, WideButton(0xff8a1e, 0xffd08a));
    atlas.Add(WithdrawalSprites::kWithdrawInactive, WideButton(0x6b708a, 0x9a9eb5));

    atlas.Add(
        WithdrawalSprites::kBalanceCard, Painted(960, 330, [](ImagePainter& p) {
            p.FillRoundedRect({2, 2, 956, 326}, 36, Color::Rgb(0x2c3150), Outline{4, Color::Rgb(0x4a5178)});
        }));
    atlas.Add(
        WithdrawalSprites::kRecordRow, Painted(960, 170, [](ImagePainter& p) {
            p.FillRoundedRect({2, 2, 956, 166}, 24, Color::Rgb(0x2c3150), Outline{3, Color::Rgb(0x3d4360)});
        }));

    const Vec2 mid{40, 40};
    // Under review: an amber clock.
    atlas.Add(WithdrawalSprites::kRecordStatus1, Painted(80, 80, [&](ImagePainter& p) {
                  p.FillCircle(mid, 36, Color::Rgb(0xffb020));
                  p.FillRing(mid, 28, 5, Color::Rgb(0xffffff));
                  // Here y grows downwards: the long hand runs 18 pixels straight up, the short
                  // one 13 right and 7 down, about 15 long. Both end inside the ring of radius 28.
                  p.DrawLine(mid, {40, 22}, 6, Color::Rgb(0xffffff));
                  p.DrawLine(mid, {53, 47}, 6, Color::Rgb(0xffffff));
              }));
    // Paid out: a green tick.
    atlas.Add(WithdrawalSprites::kRecordStatus6, Painted(80, 80, [&](ImagePainter& p) {
                  p.FillCircle(mid, 36, Color::Rgb(0x35c27a));
                  // Both strokes use the point {35, 55}, which joins them into one tick.
                  p.DrawLine({22, 42}, {35, 55}, 8, Color::Rgb(0xffffff));
                  p.DrawLine({35, 55}, {58, 27}, 8, Color::Rgb(0xffffff));
              }));
    // Any other status (its text says which): a blue mark to read the text by.
    atlas.Add(WithdrawalSprites::kRecordStatus2, Painted(80, 80, [&](ImagePainter& p) {
                  p.FillCircle(mid, 36, Color::Rgb(0x3d8bff));
                  p.DrawLine({40, 20}, {40, 46}, 9, Color::Rgb(0xffffff));
                  p.FillCircle({40, 60}, 5.5f, Color::Rgb(0xffffff));
              }));
}

}  // namespace WithdrawalArt
