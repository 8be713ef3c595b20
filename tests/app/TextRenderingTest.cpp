// Text as the renderer draws it: where wrapped Japanese breaks, and which font of the
// chain draws each character of the names players can have.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RenderTestSupport.hpp"
#include "platform/render/TextCache.hpp"
#include "platform/ui/Utf16.hpp"

namespace {

using apptest::RenderPhone;

TEST(TextRenderingTest, AClosingMarkNeverStartsALineAndEveryLineFitsItsWidth)
{
    RenderPhone phone;
    auto& texts = phone.painter.texts();
    constexpr int size = 48;
    const int width = texts.measure("あいうえお", size, false);
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    };
    std::vector<Case> cases;
    // The mark falls just past the width: the character before it goes down with it.
    for (const char* mark : {"。", "、", "」", "』", "）", "！", "？"})
        cases.push_back(
            {std::string("あいうえお") + mark + "かきく", {"あいうえ", std::string("お") + mark + "かきく"}});
    cases.push_back({"あいうえ」。かき", {"あいう", "え」。かき"}});  // two marks in a row
    cases.push_back({"あいうえおかきくけこさ", {"あいうえお", "かきくけこ", "さ"}});  // no mark: full lines
    cases.push_back({"。。。。。。", {"。。。。。。"}});  // nothing else: the marks hang
    for (const Case& c : cases) {
        const auto lines = texts.lines(c.text, size, false, width);
        EXPECT_EQ(lines, c.lines) << c.text;
    }
    // A Latin word is not split to keep its full stop company.
    const int latin = texts.measure("Good luck", size, false);
    EXPECT_EQ(texts.lines("Good luck.", size, false, latin), (std::vector<std::string>{"Good", "luck."}));
    // The wrapped picture holds both lines within the width.
    const auto* wrapped = texts.get("あいうえお。かきく", size, false, 0xFFFFFF, width);
    ASSERT_NE(wrapped, nullptr);
    EXPECT_LE(wrapped->width, width);
}

TEST(TextRenderingTest, EveryCharacterOfANameTheServerTakesIsDrawnByAFontThatHasIt)
{
    RenderPhone phone;
    auto& fonts = phone.fonts;
    // Emoji, rare kanji in and beyond the Basic Multilingual Plane, symbols and other scripts.
    for (const std::string name : {"😀ゲーマー", "𠮷野家", "㐂㐆", "♛Queen♞", "☕☀✈", "한글이름", "Ωμέγα Жук", "ไทย",
                                   "👍🏽", "𩸽の刺身", "🦊🐙", "Ǆŋ"}) {
        for (std::size_t at = 0; at < name.size();) {
            const char32_t c = platform::decodeUtf8(name, at);
            if (c == U' ') continue;
            TTF_Font* font = fonts.fontFor(c, 48, false);
            EXPECT_NE(TTF_GlyphIsProvided32(font, c), 0) << name << ": U+" << std::hex << static_cast<unsigned>(c);
        }
    }
}

TEST(TextRenderingTest, SelectorsAndJoinersDrawNothing)
{
    RenderPhone phone;
    auto& texts = phone.painter.texts();
    // A variation selector or a joiner adds no box: the text draws as without it.
    for (const auto& [with, without] : std::vector<std::pair<std::string, std::string>>{
             {"❤️", "❤"}, {"a\u200Db", "ab"}, {"名\u200B前", "名前"}, {"☕\uFE0E", "☕"}}) {
        EXPECT_EQ(texts.measure(with, 48, false), texts.measure(without, 48, false)) << with;
        const auto* drawn = texts.get(with, 48, false, 0xFFFFFF);
        const auto* plain = texts.get(without, 48, false, 0xFFFFFF);
        ASSERT_NE(drawn, nullptr);
        ASSERT_NE(plain, nullptr);
        EXPECT_EQ(drawn->width, plain->width) << with;
    }
}

}  // namespace
