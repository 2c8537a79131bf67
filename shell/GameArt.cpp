/*
 * Paints the game's sprites in code and adds them to the atlas under the names that renderers look
 * up. Paint is the single entry: it runs the three groups here, then the painters of the reward,
 * withdrawal, menu and effect art, all into the same atlas. Painted makes each image of this file,
 * and PieceColours supplies both the fills and the name endings of the board pieces. A sprite's
 * name is thus its contract: a change here has to be matched wherever that name is used, as
 * DemoScene does with "square_" and a colour name.
 */
#include "shell/GameArt.h"

#include <string>

#include "platform/render/ImagePainter.h"
#include "platform/render/SpriteAtlas.h"
#include "playfield/PlayColours.h"
#include "reward/RewardArt.h"
#include "reward/WithdrawalArt.h"
#include "shell/EffectArt.h"
#include "shell/MenuArt.h"

using platform::Color;
using platform::Corner;
using platform::Image;
using platform::ImagePainter;
using platform::Outline;
using platform::Rect;
using platform::Vec2;

namespace GameArt {
namespace {

constexpr int kPiece = 128;  // pixels of one board cell as painted
// The white flash shapes are painted at about the size a flash is drawn (a cell is some
// 50 pixels on the phone-sized screen, a flash grows to 1.7 times that): a volley draws
// hundreds of them a frame, and a smaller source is cheaper to scale.
constexpr int kFlash = 64;
const Color kWhite{1, 1, 1, 1};
// Translucent white lightens whatever fill lies under it, so one rim serves all piece colours.
const Color kEdge = Color::Rgb(0xffffff, 0.35f);

// The atlas bleeds the colours into each sprite's transparent edges when it packs them.
Image Painted(int w, int h, auto&& paint) {
    Image image(w, h);
    ImagePainter painter(image);
    // The callback finishes before the image is returned, so the painting lambdas may capture loop
    // variables by reference.
    paint(painter);
    return image;
}

void AddPieces(platform::SpriteAtlas& atlas) {
    // Leaves 4 transparent pixels on each side: the shape covers 4 to 124 of the 128.
    const Rect cell{4, 4, kPiece - 8.0f, kPiece - 8.0f};
    // The suffix actually comes first in the sprite's name, as in "tgtl_white".
    const struct {
        const char* suffix;
        Corner corner;
    } triangles[] = {{"tgtl", Corner::TopLeft},
                     {"tgtr", Corner::TopRight},
                     {"tgbl", Corner::BottomLeft},
                     {"tgbr", Corner::BottomRight}};
    // One square and four triangles for each of the eight colours make 40 sprites; the white
    // shapes below add five.
    for (const PieceColour& pc : PieceColours()) {
        std::string name(pc.name);
        atlas.Add("square_" + name, Painted(kPiece, kPiece, [&](ImagePainter& p) {
                      p.FillRoundedRect(cell, 18, pc.color, Outline{5, kEdge});
                  }));
        for (const auto& t : triangles) {
            atlas.Add(std::string(t.suffix) + "_" + name, Painted(kPiece, kPiece, [&](ImagePainter& p) {
                          p.FillRightTriangle(cell, t.corner, pc.color, 10, Outline{5, kEdge});
                      }));
        }
    }
    // White shapes for flashes and effects, tinted when drawn: the pieces' outlines at the
    // flash's size.
    const float k = float(kFlash) / kPiece;
    // The scale is 64 / 128 = 0.5, so the cell becomes {2, 2, 60, 60} and the corner radii 18 and
    // 10 become 9 and 5. Scaling all of them together keeps a flash in line with the piece it
    // covers.
    const Rect flash{cell.x * k, cell.y * k, cell.w * k, cell.h * k};
    atlas.Add("square_white",
              Painted(kFlash, kFlash, [&](ImagePainter& p) { p.FillRoundedRect(flash, 18 * k, kWhite); }));
    for (const auto& t : triangles)
        atlas.Add(std::string(t.suffix) + "_white", Painted(kFlash, kFlash, [&](ImagePainter& p) {
                      p.FillRightTriangle(flash, t.corner, kWhite, 10 * k);
                  }));
}

void AddBoardItems(platform::SpriteAtlas& atlas) {
    const Vec2 mid{kPiece / 2.0f, kPiece / 2.0f};
    // Centred in an 11-pixel image, a radius of 5.2 leaves 0.3 of a pixel around the disc for its
    // soft edge.
    atlas.Add("ball", Painted(11, 11, [](ImagePainter& p) { p.FillCircle({5.5f, 5.5f}, 5.2f, kWhite); }));
    atlas.Add("glow", Painted(64, 64, [](ImagePainter& p) {
                  // Eight faint discs with radii from 30 down to 9 overlap: the centre lies under
                  // all of them and the outermost band under one, which makes the fall-off.
                  for (int i = 0; i < 8; ++i)
                      p.FillCircle({32, 32}, 30 - i * 3.0f, Color::Rgb(0xffa040, 0.12f));
              }));
    atlas.Add("plusball", Painted(kPiece, kPiece, [&](ImagePainter& p) {
                  p.FillRing(mid, 40, 7, Color::Rgb(0x7cf0ff));
                  p.DrawLine({mid.x - 18, mid.y}, {mid.x + 18, mid.y}, 9, Color::Rgb(0x7cf0ff));
                  p.DrawLine({mid.x, mid.y - 18}, {mid.x, mid.y + 18}, 9, Color::Rgb(0x7cf0ff));
              }));
    atlas.Add("laser_item", Painted(kPiece, kPiece, [&](ImagePainter& p) {
                  p.FillCircle(mid, 34, Color::Rgb(0xff3d6e));
                  p.FillRing(mid, 44, 5, Color::Rgb(0xffffff, 0.8f));
                  // Painted last, as the red disc would cover it.
                  p.FillCircle(mid, 12, kWhite);
              }));
    atlas.Add(
        "xoay", Painted(kPiece, kPiece, [&](ImagePainter& p) {
            p.FillRing(mid, 46, 8, Color::Rgb(0xb6ff5c));
            p.DrawArrow({mid.x - 22, mid.y - 22, 44, 44}, platform::Direction::Up, Color::Rgb(0xb6ff5c));
        }));
    atlas.Add("bomb_mark", Painted(64, 64, [](ImagePainter& p) {
                  p.DrawBombMark({6, 6, 52, 52}, Color::Rgb(0x202028), Color::Rgb(0xffd23f));
              }));
    // The beam and the blast are one flat colour throughout, so stretching them to any length
    // shows no distortion.
    atlas.Add("beam", Painted(16, 16, [](ImagePainter& p) { p.Clear(Color::Rgb(0xff4f7a, 0.85f)); }));
    atlas.Add("blast", Painted(16, 16, [](ImagePainter& p) { p.Clear(Color::Rgb(0xffe08a, 0.8f)); }));
    atlas.Add("redpacket", Painted(kPiece, kPiece, [&](ImagePainter& p) {
                  // The body is centred on the cell (22 + 42 = 64, 10 + 54 = 64), and its fill
                  // comes from the play field's palette, so a change there recolours this sprite
                  // too.
                  p.FillRoundedRect({22, 10, 84, 108}, 14, PlayColours::kRewardSquare,
                                    Outline{5, Color::Rgb(0xffcf5a)});
                  p.FillCircle({64, 56}, 16, Color::Rgb(0xffcf5a));
              }));
}

void AddInterface(platform::SpriteAtlas& atlas) {
    atlas.Add("star_on", Painted(96, 96, [](ImagePainter& p) {
                  p.FillStar({48, 50}, 44, 19, Color::Rgb(0xffd23f), Outline{4, Color::Rgb(0xffa000)});
              }));
    // The same star geometry as "star_on", so swapping the two sprites does not shift or resize
    // the star.
    atlas.Add("star_off", Painted(96, 96, [](ImagePainter& p) {
                  p.FillStar({48, 50}, 44, 19, Color::Rgb(0x3a3f55), Outline{4, Color::Rgb(0x5a6080)});
              }));
    atlas.Add("lock", Painted(64, 64, [](ImagePainter& p) {
                  p.DrawLock({8, 6, 48, 52}, Color::Rgb(0xc8cce0));
              }));
    // Panels and buttons are drawn sliced: their rounded rims (the corner radius and the
    // margin around it) keep their size however large the control is.
    const platform::SliceBorders panelRim{32, 32, 32, 32};
    // A button's corner ends 32 pixels in (margin 2 plus radius 30) and a panel's 30 in (2 plus
    // 28); each border lies 2 pixels beyond. Of the 96 pixels, 28 are left to stretch in a button
    // and 32 in a panel. A larger radius needs a larger border, or the curve itself would be
    // stretched.
    const platform::SliceBorders buttonRim{34, 34, 34, 34};
    atlas.Add(
        "panel",
        Painted(
            96, 96,
            [](ImagePainter& p) {
                p.FillRoundedRect({2, 2, 92, 92}, 28, PlayColours::kCard, Outline{4, Color::Rgb(0x3d4360)});
            }),
        panelRim);
    const struct {
        const char* name;
        uint32_t fill;
    } buttons[] = {{"btn_green", 0x35c27a},
                   {"btn_blue", 0x3d8bff},
                   {"btn_orange", 0xff9a2e},
                   {"btn_red", 0xf0465a},
                   {"btn_grey", 0x6b708a}};
    // The buttons differ only in fill and share one shape and rim, so changing a control's colour
    // keeps its outline.
    for (const auto& b : buttons) {
        atlas.Add(b.name,
                  Painted(96, 96,
                          [&](ImagePainter& p) {
                              p.FillRoundedRect({2, 2, 92, 92}, 30, Color::Rgb(b.fill),
                                                Outline{4, Color::Rgb(0xffffff, 0.25f)});
                          }),
                  buttonRim);
    }
    atlas.Add("icon_pause", Painted(64, 64, [](ImagePainter& p) { p.DrawPause({14, 12, 36, 40}, kWhite); }));
    atlas.Add("icon_play", Painted(64, 64, [](ImagePainter& p) { p.DrawPlay({16, 12, 36, 40}, kWhite); }));
    atlas.Add("icon_close", Painted(64, 64, [](ImagePainter& p) {
                  p.DrawCross({14, 14, 36, 36}, 7, kWhite);
              }));
    atlas.Add("icon_back", Painted(64, 64, [](ImagePainter& p) {
                  p.DrawArrow({12, 12, 40, 40}, platform::Direction::Down, kWhite);
              }));
    // Plain white, to be stretched to any size and tinted when drawn, as DemoScene does for its
    // walls.
    atlas.Add("pixel", Painted(4, 4, [](ImagePainter& p) { p.Clear(kWhite); }));
    atlas.Add("disc", Painted(128, 128, [](ImagePainter& p) { p.FillCircle({64, 64}, 62, kWhite); }));
}

}  // namespace

// Built at the first call and kept for the whole run, so the returned reference stays valid. The
// order is that of PlayColours::kPieces, which must have at least eight entries; callers that pick
// by index, such as DemoSquare with its value modulo 8, depend on both the order and the count.
const std::array<PieceColour, 8>& PieceColours() {
    // The play field owns the palette (each colour with the colour of its numbers).
    static const std::array<PieceColour, 8> colours = [] {
        std::array<PieceColour, 8> out{};
        for (size_t i = 0; i < out.size(); ++i)
            out[i] = {PlayColours::kPieces[i].name, PlayColours::kPieces[i].fill};
        return out;
    }();
    return colours;
}

// Also handed to LoadBaked as the way to paint afresh, so it must produce the full set of sprites
// from the atlas alone, with the same names and sizes each time. A sprite added by any other route
// would be absent from the baked file.
void Paint(platform::SpriteAtlas& atlas) {
    AddPieces(atlas);
    AddBoardItems(atlas);
    AddInterface(atlas);
    RewardArt::Paint(atlas);
    WithdrawalArt::Paint(atlas);
    MenuArt::Paint(atlas);
    EffectArt::Paint(atlas);
}

}  // namespace GameArt
