/*
 * Turns texts into images and checks the glyphs by their pixels, then checks which font is chosen
 * when parts of the search are taken away. The first tests share one SdlText with the default
 * search; the later ones build their own from a changed FontSearch and capture the log. The last
 * draws a cached text on a headless frame and reads it back. Tests that depend on fonts of the
 * machine may skip themselves.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "HeadlessVideo.h"
#include "platform/foundation/Log.h"
#include "platform/sdl/SdlText.h"

namespace platform {
namespace {

int VisiblePixels(const Image& img) {
    int n = 0;
    for (uint32_t p : img.pixels) n += PixelAlpha(p) > 0;
    return n;
}

// Adds up coverage in units of one opaque pixel, so two pixels of alpha 128 and 127 count as 1.
// Unlike a pixel count, this also grows when soft edges become darker, which is how bold shows.
double Ink(const Image& img) {
    double sum = 0;
    for (uint32_t p : img.pixels) sum += PixelAlpha(p);
    return sum / 255;
}

// One SdlText serves every test of this suite, so the font need not be found again for each. The
// tests must leave it as they found it.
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
            if (PixelAlpha(p) > 0) {
                // Setting the low byte, the alpha, to full leaves just the colour to compare, so
                // soft edge pixels must be pure white as well.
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
    // More than one and a half times the height proves a second line without fixing the exact line
    // spacing: a first line of 34 pixels asks for more than 51.
    EXPECT_GT(two.height, one.height * 3 / 2);
}

TEST_F(SdlTextTest, RefusesWhatCannotBeDrawn) {
    Image img;
    EXPECT_FALSE(text_->Rasterise("", 20, false, img));
    EXPECT_FALSE(text_->Rasterise("abc", 0, false, img));
    // The length is given because a plain literal would end at the zero byte and arrive as an
    // empty text, which is the first case above.
    EXPECT_FALSE(text_->Rasterise(std::string_view("\0abc", 4), 20, false, img))
        << "nothing before the zero byte";
    // Damaged UTF-8 still draws (with replacement glyphs) instead of failing.
    EXPECT_TRUE(text_->Rasterise("ok\xFF\xFE", 20, false, img));
}

TEST(SdlTextWithoutFont, SkipsEveryTextAfterOneErrorLine) {
    LogCapture log;
    FontSearch none;
    none.chinese = {(std::filesystem::temp_directory_path() / "volley-missing-font.ttc").string()};
    // Without this the search could still find an installed font through fontconfig, and the test
    // would depend on the machine.
    none.askFontconfig = false;
    SdlText text(none);
    EXPECT_FALSE(text.HasFont());
    Image img;
    EXPECT_FALSE(text.Rasterise("关卡", 20, false, img));
    EXPECT_FALSE(text.Rasterise("关卡", 20, false, img));
    // Two refused texts but one line: a game that draws text in every frame must not fill the log.
    EXPECT_EQ(log.ErrorCount(), 1);
}

TEST(SdlTextWithoutChineseFont, FallsBackWithAnErrorLine) {
    LogCapture log;
    FontSearch latin = FontSearch::Default();
    // Both ways to a Chinese font are closed here, the known paths and fontconfig, and the rest of
    // the default search stays in place.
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
    // With an error code, the file checks report an unreadable path as missing instead of
    // throwing.
    std::error_code ec;
    bool installed = false;
    for (const std::string& path : known.chinese) installed = installed || std::filesystem::exists(path, ec);
    if (!installed) GTEST_SKIP() << "no Chinese font on this machine";

    const std::string asked = AskFontconfigForChineseFont();
    ASSERT_FALSE(asked.empty());
    EXPECT_TRUE(std::filesystem::is_regular_file(asked, ec)) << asked;

    // Holds no known paths, so the font below can come through fontconfig.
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
    // The same pointer for the same text and size shows that the second call was served from the
    // cache.
    EXPECT_EQ(texts.Get("今日剩余次数", 40), t);
    Device().BeginFrame({0, 0, 0, 1});
    Device().DrawSprite(t->texture, {0, 0, float(t->width), float(t->height)}, {270, 480},
                        {float(t->width), float(t->height)}, 0, {1, 0.5f, 0, 1});
    Device().EndFrame();
    Read();
    int lit = 0;
    bool tinted = true;
    for (int y = 480 - t->height / 2; y < 480 + t->height / 2; ++y)
        for (int x = 270 - t->width / 2; x < 270 + t->width / 2; ++x) {
            const uint32_t p = Pixel(x, y);
            // The background is black, so any colour at all, alpha left aside, belongs to a glyph.
            if ((p & 0xffffff00u) == 0) continue;
            ++lit;
            // The tint is full red, half green and no blue. Over black, even a soft edge pixel
            // keeps that order, so blue must be 0 and red at least as strong as green.
            tinted = tinted && PixelBlue(p) == 0 && PixelRed(p) >= PixelGreen(p);
        }
    EXPECT_GT(lit, 200);
    EXPECT_TRUE(tinted) << "white glyphs take the tint's colour";
}

}  // namespace
}  // namespace platform
