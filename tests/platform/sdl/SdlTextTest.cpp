/*
 * Follows text from the font search to pixels on a frame. SdlText rasterises strings into Images
 * whose size, alpha and colour are examined, and numbers laid out from kept glyphs are compared
 * with the same line drawn whole. Other tests narrow the FontSearch to see what happens without a
 * font, without a Chinese one, or with fontconfig alone, and the last draws a cached texture
 * through the headless device. The SdlTextTest cases share one SdlText, so its kept glyphs and
 * counters carry over between them; counters are therefore compared before and after, not with
 * fixed values.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "HeadlessVideo.h"
#include "platform/foundation/Log.h"
#include "platform/sdl/SdlText.h"
#include "support/AllocationCounter.h"

namespace platform {
namespace {

// Counts a pixel however faint it is, so soft glyph edges weigh as much as solid strokes.
int VisiblePixels(const Image& img) {
    int n = 0;
    for (uint32_t p : img.pixels) n += PixelAlpha(p) > 0;
    return n;
}

// Adds up coverage in units of one opaque pixel: alphas of 255 and 51 give 1 + 0.2 = 1.2, where
// VisiblePixels gives 2. This lets bold and regular be compared by weight and not by outline.
double Ink(const Image& img) {
    double sum = 0;
    for (uint32_t p : img.pixels) sum += PixelAlpha(p);
    return sum / 255;
}

// The static instance is built once for the suite and deleted after its last test, so a test must
// not leave it changed in a way that another would notice.
class SdlTextTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { text_ = new SdlText(); }
    static void TearDownTestSuite() {
        delete text_;
        text_ = nullptr;
    }
    static SdlText* text_;
};
SdlText* SdlTextTest::text_ = nullptr;

TEST_F(SdlTextTest, FindsAFontWithChineseGlyphs) {
    ASSERT_TRUE(text_->HasFont()) << "install fonts-wqy-microhei";
    EXPECT_TRUE(text_->CoversChinese()) << text_->FontPath();
    EXPECT_TRUE(text_->Covers("今日剩余次数"));
    EXPECT_TRUE(text_->Covers("关卡 - 12"));
}

TEST_F(SdlTextTest, ChineseAndLatinTextsRenderVisibleWhiteGlyphs) {
    for (const char* s : {"今日剩余次数", "关卡 - ", "x12", "音效  开"}) {
        Image img;
        ASSERT_TRUE(text_->Rasterise(s, 32, false, img)) << s;
        EXPECT_GE(img.height, 32) << s;
        EXPECT_GT(VisiblePixels(img), 50) << s;
        // Glyphs are white; colour comes from the tint when drawn.
        for (uint32_t p : img.pixels) {
            // Alpha is the low byte, so setting it to 0xff leaves only the colour to compare:
            // 0xffffff80 passes, while a soft edge stored as 0x80808080 would fail. Clear pixels
            // are left out, whatever their colour.
            if (PixelAlpha(p) > 0) {
                ASSERT_EQ(p | 0xffu, 0xffffffffu) << s;
            }
        }
    }
    Image six, four;
    text_->Rasterise("今日剩余次数", 32, false, six);
    text_->Rasterise("关卡 - ", 32, false, four);
    EXPECT_GT(six.width, four.width);
}

TEST_F(SdlTextTest, BoldIsHeavierAndLineBreaksStack) {
    Image regular, bold, one, two;
    ASSERT_TRUE(text_->Rasterise("Sound On", 28, false, regular));
    ASSERT_TRUE(text_->Rasterise("Sound On", 28, true, bold));
    EXPECT_GT(Ink(bold), Ink(regular) * 1.1);
    ASSERT_TRUE(text_->Rasterise("Sound", 28, false, one));
    ASSERT_TRUE(text_->Rasterise("Sound\nOn", 28, false, two));
    EXPECT_GT(two.height, one.height * 3 / 2);
}

TEST_F(SdlTextTest, RefusesWhatCannotBeDrawn) {
    Image img;
    EXPECT_FALSE(text_->Rasterise("", 20, false, img));
    EXPECT_FALSE(text_->Rasterise("abc", 0, false, img));
    // The length is given because the literal begins with a zero byte; without it the view would
    // be empty and repeat the first case.
    EXPECT_FALSE(text_->Rasterise(std::string_view("\0abc", 4), 20, false, img))
        << "nothing before the zero byte";
    // Damaged UTF-8 still draws (with replacement glyphs) instead of failing.
    EXPECT_TRUE(text_->Rasterise("ok\xFF\xFE", 20, false, img));
}

// Numbers laid out from kept glyphs are SDL_ttf's drawing of the whole line, pixel for
// pixel, at the sizes the game draws and beyond, bold or not.
TEST_F(SdlTextTest, NumbersFromKeptGlyphsAreTheWholeLinesPixels) {
    ASSERT_TRUE(text_->HasFont());
    std::vector<std::string> texts = {"0",   "1",     "7",          "10",  "11",   "99999", "-5",  "x2",
                                      "+15", "x+105", "1234567890", "111", "4040", "+-x",   "x1x1"};
    // Adds 3, 22, 155, 1086, 7603 and 53222, which brings the list to 21 texts of varied lengths
    // and digit pairs.
    for (int n = 3; n < 100000; n = n * 7 + 1) texts.push_back(std::to_string(n));
    int compared = 0;
    for (int size : {9, 14, 20, 26, 32, 40, 56, 72, 140}) {
        for (bool bold : {false, true}) {
            for (const std::string& t : texts) {
                Image run, whole;
                // The counter must rise by exactly one for each text. Without that check, a text
                // drawn whole on both sides would match itself and prove nothing about kept
                // glyphs.
                const long runs = text_->RunsLaidOut();
                ASSERT_TRUE(text_->Rasterise(t, size, bold, run)) << t;
                ASSERT_EQ(text_->RunsLaidOut(), runs + 1) << t << " at " << size << ": not from kept glyphs";
                ASSERT_TRUE(text_->RasteriseWhole(t, size, bold, whole)) << t;
                ASSERT_EQ(run.width, whole.width) << t << " at " << size << (bold ? " bold" : "");
                ASSERT_EQ(run.height, whole.height) << t << " at " << size;
                ASSERT_TRUE(run.pixels == whole.pixels) << t << " at " << size << (bold ? " bold" : "");
                ++compared;
            }
        }
    }
    // 9 sizes, 2 weights and 21 texts make 378 comparisons; the count shows that no combination
    // was passed over.
    EXPECT_EQ(compared, 9 * 2 * int(texts.size()));
}

// Once its glyphs are kept, a new number costs no allocation (a volley's counts change
// every frame); other texts still draw whole.
TEST_F(SdlTextTest, ANewNumberFromKeptGlyphsAllocatesNothing) {
    Image out;
    // Warms up with every character the loop can need, at the same size and weight. The text is
    // also longer than five digits, and the same Image is passed again, so its storage is there to
    // be reused.
    ASSERT_TRUE(text_->Rasterise("1234567890+-x", 30, true, out));
    const long before = testing::AllocationCount();
    // Draws 143 different numbers, from 99999 down to 99005, all of five digits.
    for (int n = 99999; n > 99000; n -= 7)
        ASSERT_TRUE(text_->Rasterise(std::to_string(n % 100000), 30, true, out));
    // std::to_string of five digits fits the string's own buffer: only Rasterise could allocate.
    EXPECT_EQ(testing::AllocationCount() - before, 0);
    EXPECT_TRUE(text_->Rasterise("Sound 12", 30, true, out));
    EXPECT_GT(VisiblePixels(out), 50);
}

TEST(SdlTextWithoutFont, SkipsEveryTextAfterOneErrorLine) {
    // The capture has to exist before the SdlText is built, so that an error logged during
    // construction is counted too.
    LogCapture log;
    FontSearch none;
    none.chinese = {(std::filesystem::temp_directory_path() / "volley-missing-font.ttc").string()};
    none.askFontconfig = false;
    SdlText text(none);
    EXPECT_FALSE(text.HasFont());
    Image img;
    EXPECT_FALSE(text.Rasterise("关卡", 20, false, img));
    EXPECT_FALSE(text.Rasterise("关卡", 20, false, img));
    EXPECT_EQ(log.ErrorCount(), 1);
}

TEST(SdlTextWithoutChineseFont, FallsBackWithAnErrorLine) {
    LogCapture log;
    FontSearch latin = FontSearch::Default();
    // Starts from the default search and takes away both sources of a Chinese font, leaving
    // whatever other fonts it lists.
    latin.chinese.clear();
    latin.askFontconfig = false;
    SdlText text(latin);
    if (!text.HasFont()) GTEST_SKIP() << "no fallback font on this machine";
    EXPECT_FALSE(text.CoversChinese());
    EXPECT_TRUE(log.Contains("no font with Chinese glyphs"));
    Image img;
    EXPECT_TRUE(text.Rasterise("Level 3", 20, false, img));
}

// With the known paths taken away, fontconfig alone must still find a font that shows
// Chinese wherever one is installed (the set-up script installs one).
TEST(SdlTextThroughFontconfig, FindsAChineseFontWithoutTheKnownPaths) {
    const FontSearch known = FontSearch::Default();
    std::error_code ec;
    bool installed = false;
    // The error_code overload reports a path that cannot be examined as not existing instead of
    // throwing.
    for (const std::string& path : known.chinese) installed = installed || std::filesystem::exists(path, ec);
    if (!installed) GTEST_SKIP() << "no Chinese font on this machine";

    const std::string asked = AskFontconfigForChineseFont();
    ASSERT_FALSE(asked.empty());
    EXPECT_TRUE(std::filesystem::is_regular_file(asked, ec)) << asked;

    // Built afresh and not from Default(), so the known paths looked at above are not carried into
    // this search.
    FontSearch onlyFontconfig;
    onlyFontconfig.askFontconfig = true;
    SdlText text(onlyFontconfig);
    ASSERT_TRUE(text.HasFont());
    EXPECT_TRUE(text.CoversChinese());
}

using SdlTextOnScreen = testing::HeadlessVideoTest;

TEST_F(SdlTextOnScreen, CachedChineseTextShowsTintedOnTheFrame) {
    SdlTextRenderer texts(Device());
    const TextImage* t = texts.Get("今日剩余次数", 40);
    ASSERT_NE(t, nullptr);
    // The same pointer for the same text and size shows that the second call was answered from the
    // cache.
    EXPECT_EQ(texts.Get("今日剩余次数", 40), t);
    Device().BeginFrame({0, 0, 0, 1});
    // Drawn at the texture's own size around (270, 480), the point on which the scan below is
    // centred.
    Device().DrawSprite(t->texture, {0, 0, float(t->width), float(t->height)}, {270, 480},
                        {float(t->width), float(t->height)}, 0, {1, 0.5f, 0, 1});
    Device().EndFrame();
    Read();
    int lit = 0;
    bool tinted = true;
    for (int y = 480 - t->height / 2; y < 480 + t->height / 2; ++y)
        for (int x = 270 - t->width / 2; x < 270 + t->width / 2; ++x) {
            const uint32_t p = Pixel(x, y);
            // The cleared background is black but opaque, so alpha cannot tell glyph from
            // background; only the colour bytes are tested.
            if ((p & 0xffffff00u) == 0) continue;
            ++lit;
            // Over black, a half-covered pixel comes out near red 128, green 64, blue 0. Comparing
            // red with green, and not with exact values, holds at any coverage and leaves room for
            // rounding.
            tinted = tinted && PixelBlue(p) == 0 && PixelRed(p) >= PixelGreen(p);
        }
    EXPECT_GT(lit, 200);
    EXPECT_TRUE(tinted) << "white glyphs take the tint's colour";
}

}  // namespace
}  // namespace platform
