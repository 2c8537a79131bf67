/*
 * Nine help pictures are painted into square images and stored in the atlas, while captions and
 * numbers are given out separately for the viewer to write. Blocks is the shared source for the
 * numbered squares: Squares paints their bodies from it and Labels places their numbers from it,
 * so the two line up. A page's painter and caption sit at index page - 1 of their tables. Every
 * painter begins with Frame and then draws from back to front, so the order of its calls decides
 * what covers what.
 */
#include "shell/HelpPages.h"

#include <cmath>
#include <vector>

#include "platform/render/ImagePainter.h"
#include "platform/render/SpriteAtlas.h"
#include "playfield/PlayColours.h"
#include "shell/GameArt.h"

using platform::Color;
using platform::Image;
using platform::ImagePainter;
using platform::Outline;
using platform::Rect;
using platform::Vec2;

namespace HelpPages {
namespace {

constexpr float kS = kPixels;
// The board's own colours.
const Color kBackground = PlayColours::kBackground;
const Color kWall = PlayColours::kWall;
const Color kEdge = Color::Rgb(0xffffff, 0.35f);
const Color kWhite(1, 1, 1);
const Color kLine = Color::Rgb(0xffffff, 0.75f);
const Color kDanger = Color::Rgb(0xf0465a);
const Color kGold = Color::Rgb(0xffd23f);

const char* const kCaptions[kPages] = {
    "按住屏幕并拖动来瞄准，\n虚线就是小球要走的路。",
    "松开手指，一串小球依次射出，\n在墙壁和方块之间来回反弹。",
    "小球每碰一次，方块上的数字\n就减一，减到零方块就碎了。",
    "小球全部落地后，方块下移一行；\n方块碰到底线，这一关就输了。",
    "吃到加号多一个小球；\n激光扫过整行或整列；\n转轮会让小球拐弯。",
    "火球：每次击中减二。\n加球：下一轮多发小球。\n炸弹：清掉底部三行。",
    "打碎方块越多，得分越高；\n分数够了就点亮星星，最多三颗。",
    "方块快到底时，看一段视频\n可以复活一次，炸掉底部的方块。",
    "打碎红包方块、过关、开宝箱\n都能得到金豆，攒够就能提现。",
};

// The index wraps round the palette, so with eight colours 9 gives the same colour as 1.
Color Piece(int i) {
    const auto& colours = GameArt::PieceColours();
    return colours[static_cast<size_t>(i) % colours.size()].color;
}

// The number's colour on a piece of that fill, as on the board (white on anything else).
Color DigitOn(Color fill) {
    // The match is exact on red, green and blue and ignores alpha. A fill that differs even
    // slightly from the board's table gets the white digit.
    for (const PlayColours::Piece& piece : PlayColours::kPieces)
        if (piece.fill.r == fill.r && piece.fill.g == fill.g && piece.fill.b == fill.b) return piece.digit;
    return kWhite;
}

// A numbered square of a picture: painted without its number, which the viewer writes.
struct Block {
    Vec2 centre;
    float side;
    int colour;  // a piece colour, by its place in the palette
    int number;
};

// Rows of squares across the top of a page.
void TopRows(std::vector<Block>& out, int rows) {
    // The remainder test leaves gaps so that the rows look played on: columns 0 and 4 are empty in
    // the first row and column 3 in the second, which makes nine squares for two rows. A pitch of
    // 56 and a side of 50 leave 6 pixels between neighbours, and the numbers stay within 1 to 30.
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < 6; ++c)
            if ((r * 7 + c * 3) % 4 != 0)
                out.push_back({{50.0f + c * 56, 50.0f + r * 56}, 50, r + c, 1 + (r * 5 + c * 7) % 30});
}

// Pages without numbered squares, and pages out of range, give an empty list. Positions here are
// matched by hand to the painters: on page 4 the lower squares end at 298, just above the danger
// band that Advance starts at 300.
std::vector<Block> Blocks(int page) {
    std::vector<Block> out;
    switch (page) {
        case 1:
        case 2:
            TopRows(out, 2);
            break;
        case 3:
            out = {{{100, 150}, 120, 0, 3}, {{270, 150}, 120, 0, 2}};
            break;
        case 4:
            for (int c = 0; c < 5; ++c) out.push_back({{60.0f + c * 65, 120}, 56, c + 3, 5 + c});
            for (int c = 0; c < 5; c += 2) out.push_back({{60.0f + c * 65, 270}, 56, c, 2});
            break;
        case 8:
            for (int c = 0; c < 5; ++c) out.push_back({{60.0f + c * 65, 290}, 56, c + 1, 4 + c});
            break;
        default:
            break;
    }
    return out;
}

// The squares' bodies as the board paints them: the piece's fill, the same light rim.
void Squares(ImagePainter& p, int page) {
    for (const Block& b : Blocks(page)) {
        // The rim grows with the square: 5 pixels on a side of 120, about 2.3 on a side of 56.
        const float edge = b.side * 5 / 120;
        p.FillRoundedRect({b.centre.x - b.side / 2, b.centre.y - b.side / 2, b.side, b.side}, b.side * 0.15f,
                          Piece(b.colour), Outline{edge, kEdge});
    }
}

// The board in small: its dark ground, the walls at the top and the sides in the walls'
// colour, and the floor line the balls land on.
void Frame(ImagePainter& p) {
    // Clear wipes the whole picture, so Frame has to come before anything else is drawn.
    p.Clear(kBackground);
    p.FillRoundedRect({0, 0, kS, 12}, 0, kWall);
    p.FillRoundedRect({0, 0, 12, kS}, 0, kWall);
    p.FillRoundedRect({kS - 12, 0, 12, kS}, 0, kWall);
    p.DrawLine({12, kS - 14}, {kS - 12, kS - 14}, 2, kWall);
}

void Ball(ImagePainter& p, Vec2 at, float r = 9) {
    p.FillCircle(at, r, kWhite);
}

// The line is cut into equal pieces of at least 18 pixels and every other one is drawn. From (190,
// 330) to (300, 170) the length is about 194, giving ten pieces and five dashes. A line shorter
// than 18 draws nothing, and the divisions inside the loop are then never reached.
void Dashed(ImagePainter& p, Vec2 from, Vec2 to, Color color) {
    const Vec2 d{to.x - from.x, to.y - from.y};
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    const int dashes = static_cast<int>(length / 18);
    for (int i = 0; i < dashes; i += 2) {
        const float s = static_cast<float>(i) / static_cast<float>(dashes);
        const float e = static_cast<float>(i + 1) / static_cast<float>(dashes);
        p.DrawLine({from.x + d.x * s, from.y + d.y * s}, {from.x + d.x * e, from.y + d.y * e}, 5, color);
    }
}

void Finger(ImagePainter& p, Vec2 at) {
    p.FillCircle(at, 22, Color::Rgb(0xffd9b8, 0.9f));
    p.FillRing(at, 34, 4, Color::Rgb(0xffffff, 0.6f));
}

void Aim(ImagePainter& p) {
    Frame(p);
    Squares(p, 1);
    // The finger further down lies on the first dashed leg, six tenths of the way along: 190 + 0.6
    // * 110 = 256 and 330 - 0.6 * 160 = 234. If the launch point or the first target moves, work
    // it out again.
    const Vec2 launch{190, 330};
    Ball(p, launch, 11);
    Dashed(p, launch, {300, 170}, kLine);
    Dashed(p, {300, 170}, {350, 240}, Color::Rgb(0xffffff, 0.4f));
    // The ball goes where the finger points.
    Finger(p, {256, 234});
}

void Volley(ImagePainter& p) {
    Frame(p);
    Squares(p, 2);
    // The seventh ball lands at (322, 150), so its top at 141 stays clear of the second row of
    // squares, which ends at 131.
    for (int i = 0; i < 7; ++i) Ball(p, {190.0f + i * 22, 330.0f - i * 30}, 9);
    Ball(p, {340, 200}, 9);
    Ball(p, {300, 160}, 9);
    p.DrawLine({350, 40}, {350, 340}, 5, Color::Rgb(0x7cf0ff, 0.6f));
}

void Numbers(ImagePainter& p) {
    Frame(p);
    Squares(p, 3);
    // Both squares share a colour and read as one piece before and after a hit, 3 and then 2. The
    // arrow's box runs from 160 to 210, exactly the gap between them.
    p.DrawArrow({160, 120, 50, 60}, platform::Direction::Right, kLine);
    Ball(p, {270, 250}, 12);
    p.DrawLine({270, 330}, {270, 262}, 4, Color::Rgb(0xffffff, 0.5f));
    // Broken: shards flying off.
    for (int i = 0; i < 6; ++i) {
        // 1.047 is close to a third of pi, so six shards go once round an ellipse in steps of 60
        // degrees.
        const float a = static_cast<float>(i) * 1.047f;
        p.FillRoundedRect({190 + 40 * std::cos(a), 300 + 30 * std::sin(a), 16, 16}, 4, Piece(2));
    }
}

void Advance(ImagePainter& p) {
    Frame(p);
    Squares(p, 4);
    // Each arrow is 36 wide and starts at 42 + c * 65, which centres it on the columns at 60 + c *
    // 65 set in Blocks.
    for (int c = 0; c < 5; ++c) p.DrawArrow({42.0f + c * 65, 160, 36, 40}, platform::Direction::Down, kLine);
    p.DrawLine({20, 320}, {kS - 20, 320}, 6, kDanger);
    p.FillRoundedRect({20, 300, kS - 40, 20}, 6, Color::Rgb(0xf0465a, 0.25f));
}

void Pieces(ImagePainter& p) {
    Frame(p);
    const Color cyan = Color::Rgb(0x7cf0ff);
    const Vec2 plus{90, 110};
    p.FillRing(plus, 40, 7, cyan);
    p.DrawLine({plus.x - 18, plus.y}, {plus.x + 18, plus.y}, 9, cyan);
    p.DrawLine({plus.x, plus.y - 18}, {plus.x, plus.y + 18}, 9, cyan);
    const Vec2 laser{290, 110};
    p.FillCircle(laser, 30, Color::Rgb(0xff3d6e));
    p.FillRing(laser, 40, 5, Color::Rgb(0xffffff, 0.8f));
    p.DrawLine({20, 260}, {kS - 20, 260}, 10, Color::Rgb(0xff4f7a, 0.85f));
    const Vec2 wheel{190, 260};
    // The wheel sits on the laser beam, both at height 260. Painted after the beam, this disc in
    // the ground colour hides the part that would show through the wheel.
    p.FillCircle(wheel, 36, kBackground);
    p.FillRing(wheel, 40, 8, Color::Rgb(0xb6ff5c));
    p.DrawArrow({wheel.x - 20, wheel.y - 20, 40, 40}, platform::Direction::Up, Color::Rgb(0xb6ff5c));
    p.FillRightTriangle({40, 300, 60, 60}, platform::Corner::BottomLeft, Piece(1), 8);
    p.FillRightTriangle({280, 300, 60, 60}, platform::Corner::BottomRight, Piece(4), 8);
}

void Props(ImagePainter& p) {
    Frame(p);
    // Fire.
    const Vec2 flame[] = {{80, 90}, {110, 150}, {100, 200}, {60, 200}, {50, 150}};
    p.FillPolygon(flame, Color::Rgb(0xff7a2a));
    p.FillCircle({80, 175}, 18, Color::Rgb(0xffd23f));
    // More balls.
    Ball(p, {190, 170}, 16);
    p.DrawLine({210, 120}, {240, 120}, 7, kGold);
    p.DrawLine({225, 105}, {225, 135}, 7, kGold);
    // Bomb.
    p.DrawBombMark({260, 110, 90, 90}, Color::Rgb(0x2b2f45), Color::Rgb(0xffa040));
    // Three rows of pale cells stand for the three bottom rows the caption says a bomb clears. The
    // last cell ends at (351, 342), inside the walls and above the floor line.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 6; ++c)
            p.FillRoundedRect({30.0f + c * 55, 240.0f + r * 36, 46, 30}, 6, Color::Rgb(0xffa040, 0.35f));
}

void Stars(ImagePainter& p) {
    Frame(p);
    p.FillRoundedRect({40, 210, kS - 80, 34}, 16, Color::Rgb(0x2b2f45));
    // The bar is filled to 0.72 of its 300 pixels, or 216, and two of the three stars above are
    // lit to go with it.
    p.FillRoundedRect({40, 210, (kS - 80) * 0.72f, 34}, 16, Color::Rgb(0x35c27a));
    const float xs[] = {120, 190, 260};
    for (int i = 0; i < 3; ++i)
        p.FillStar({xs[i], 130}, 44, 19, i < 2 ? kGold : Color::Rgb(0x3a3f55),
                   Outline{4, i < 2 ? Color::Rgb(0xffa000) : Color::Rgb(0x5a6080)});
}

void Revive(ImagePainter& p) {
    Frame(p);
    Squares(p, 8);
    p.DrawLine({20, 330}, {kS - 20, 330}, 6, kDanger);
    p.FillRoundedRect({110, 60, 160, 120}, 20, Color::Rgb(0x3d8bff), Outline{4, Color::Rgb(0xffffff, 0.3f)});
    p.DrawPlay({165, 90, 60, 60}, kWhite);
    // Painted after the squares, the see-through band tints them. It runs from 250 to 330,
    // covering their span of 262 to 318 and ending on the danger line.
    p.FillRoundedRect({20, 250, kS - 40, 80}, 10, Color::Rgb(0xffa040, 0.35f));
    p.DrawArrow({165, 190, 50, 50}, platform::Direction::Down, kLine);
}

void Rewards(ImagePainter& p) {
    Frame(p);
    // A red packet.
    p.FillRoundedRect({60, 70, 120, 160}, 14, Color::Rgb(0xe8353f), Outline{4, Color::Rgb(0xffd23f)});
    p.FillCircle({120, 130}, 24, kGold);
    // Beans.
    for (int i = 0; i < 5; ++i)
        p.FillCircle({240.0f + (i % 2) * 40, 90.0f + i * 32}, 20, kGold, Outline{3, Color::Rgb(0xffa000)});
    // A treasure box.
    p.FillRoundedRect({90, 270, 200, 80}, 10, Color::Rgb(0x9b5cff), Outline{4, kGold});
    p.DrawLine({90, 300}, {290, 300}, 6, kGold);
}

using PagePainter = void (*)(ImagePainter&);
// The order is the page order and must match kCaptions. If kPages grows, both lists need an entry:
// a shorter list still compiles and leaves null pointers at its end, which Paint would call.
const PagePainter kPainters[kPages] = {Aim, Volley, Numbers, Advance, Pieces, Props, Stars, Revive, Rewards};

}  // namespace

// A number's box is half its square's side, 60 for a side of 120. Pages 1 and 2 give the most
// labels, nine each, so added squares have to be counted against kMaxLabels.
std::vector<Label> Labels(int page) {
    std::vector<Label> labels;
    for (const Block& b : Blocks(page)) {
        const Color fill = Piece(b.colour);
        labels.push_back({b.centre, b.side * 0.5f, b.number, DigitOn(fill)});
    }
    // The score under the star bar.
    if (page == 7) labels.push_back({{190, 300}, 46, 1280, kWhite});
    return labels;
}

std::string SpriteName(int page) {
    return "tut" + std::to_string(page);
}

const char* Caption(int page) {
    // The range is tested before the table is read; a page outside it gets an empty string rather
    // than null.
    return page >= 1 && page <= kPages ? kCaptions[page - 1] : "";
}

void Paint(platform::SpriteAtlas& atlas) {
    for (int page = 1; page <= kPages; ++page) {
        Image image(kPixels, kPixels);
        ImagePainter painter(image);
        kPainters[page - 1](painter);
        // The image is moved into the atlas, so all painting has to be finished by this point.
        atlas.Add(SpriteName(page), std::move(image));
    }
}

}  // namespace HelpPages
