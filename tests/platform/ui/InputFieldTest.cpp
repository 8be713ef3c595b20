/*
 * Checks that text entry works in UTF-16 units while the stored text stays valid UTF-8 with whole
 * characters. Typed text passes the validator hook unit by unit and then the character limit, and
 * both must treat a surrogate pair as one piece. The tests type by object path through ui and
 * compare the field's text and its events. The last test covers the conversion functions by
 * themselves, including malformed input.
 */
#include "platform/ui/InputField.hpp"

#include "UiFixture.hpp"
#include "platform/ui/Utf16.hpp"

using namespace platform;

namespace {

const std::string kEmoji = "\xF0\x9F\x98\x80";  // U+1F600, two UTF-16 units

// Drops every surrogate unit, as the name fields do.
char16_t dropSurrogates(const std::u16string&, int, char16_t added)
{
    // Returning a zero unit tells the field to drop the one offered. Both halves of a pair are
    // surrogates, so an emoji disappears entirely.
    return isSurrogate(added) ? u'\0' : added;
}

class InputFieldTest : public UiFixture {
protected:
    void SetUp() override
    {
        build([](Scene& scene) { scene.createObject("Name").addComponent<InputField>(); });
    }
    InputField& field() { return ui.widget<InputField>("Name"); }
};

TEST_F(InputFieldTest, TheHookSeesEachUtf16Unit)
{
    std::vector<std::pair<int, char16_t>> seen;
    field().setValidator([&](const std::u16string& text, int index, char16_t added) {
        EXPECT_EQ(static_cast<std::size_t>(index), text.size());
        seen.emplace_back(index, added);
        return dropSurrogates(text, index, added);
    });
    EXPECT_TRUE(ui.type("Name", "あ" + kEmoji + "b"));
    EXPECT_EQ(field().text(), "あb");
    // The second half is offered at index 2, as if the first had been kept, although the hook
    // dropped it. Once the pair is gone, 'b' is offered at index 1, right after the one character
    // that stayed.
    EXPECT_EQ(seen, (std::vector<std::pair<int, char16_t>>{{0, u'あ'}, {1, 0xD83D}, {2, 0xDE00}, {1, u'b'}}));
    EXPECT_TRUE(field().isFocused());

    // A hook that keeps only one half of a pair keeps neither.
    field().setValidator([](const std::u16string&, int, char16_t added) { return added == 0xDE00 ? u'\0' : added; });
    field().setText("");
    ui.type("Name", kEmoji + "x");
    EXPECT_EQ(field().text(), "x");
}

TEST_F(InputFieldTest, TheLimitCountsUtf16UnitsAndNeverSplitsACharacter)
{
    field().setCharacterLimit(3);
    ui.type("Name", "あい" + kEmoji);  // the emoji needs two units; one is left
    EXPECT_EQ(field().text(), "あい");
    // Typing appends to what is there: 2 units plus this one fill the limit of 3, so nothing of
    // the emoji fits.
    ui.type("Name", "う" + kEmoji);
    EXPECT_EQ(field().text(), "あいう");
    EXPECT_EQ(field().length16(), 3u);

    // Zero means no limit, so all 6 units are stored. Setting the limit to 3 afterwards trims the
    // existing text at once.
    field().setCharacterLimit(0);
    field().setText("ab" + kEmoji + "cd");
    field().setCharacterLimit(3);  // would cut the pair in half: cut before it
    EXPECT_EQ(field().text(), "ab");
    field().setCharacterLimit(0);
    field().setText("a" + kEmoji);
    // One backspace removes both units of the pair.
    field().backspace();
    EXPECT_EQ(field().text(), "a");
}

TEST_F(InputFieldTest, ChangesNotifyOnceAndAFieldThatIsNotInteractableIgnoresTyping)
{
    std::vector<std::string> changes, ends;
    Subscription a = field().onValueChanged().subscribe([&](const std::string& t) { changes.push_back(t); });
    Subscription b = field().onEndEdit().subscribe([&](const std::string& t) { ends.push_back(t); });
    ui.type("Name", "ab");
    field().setText("ab");  // same text: no change
    field().setValidator([](const std::u16string&, int, char16_t) { return u'\0'; });
    ui.type("Name", "zzz");  // all dropped: no change
    EXPECT_TRUE(ui.endEdit("Name"));
    EXPECT_TRUE(ui.endEdit("Name"));  // not focused any more: no second end
    field().setInteractable(false);
    EXPECT_FALSE(ui.type("Name", "c"));
    // Typing two characters in one call gives a single change, carrying the final text.
    EXPECT_EQ(changes, (std::vector<std::string>{"ab"}));
    EXPECT_EQ(ends, (std::vector<std::string>{"ab"}));
    EXPECT_EQ(ui.text("Name"), "ab");
}

TEST(Utf16, ConversionsAndLengths)
{
    // Lengths are in UTF-16 units: a kanji counts 1 and the emoji 2, so the last entry is 1 + 2 +
    // 1 = 4.
    const std::pair<std::string, std::size_t> lengths[] = {
        {"", 0}, {"abc", 3}, {"名前", 2}, {kEmoji, 2}, {"a" + kEmoji + "b", 4},
    };
    for (const auto& [text, length] : lengths) {
        EXPECT_EQ(utf16Length(text), length) << text;
        EXPECT_EQ(toUtf8(toUtf16(text)), text);
    }
    // Malformed input never passes through as is.
    EXPECT_EQ(toUtf8(toUtf16("a\xFF"
                             "b")),
              "a\xEF\xBF\xBD"
              "b");
    // EF BF BD is U+FFFD, the replacement character. A sequence cut short yields one for each of
    // its two bytes.
    EXPECT_EQ(toUtf8(toUtf16("\xE3\x81")), "\xEF\xBF\xBD\xEF\xBF\xBD");
    EXPECT_EQ(toUtf8(toUtf16("\xED\xA0\x80")), "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");  // an encoded surrogate
    EXPECT_EQ(toUtf8(std::u16string(1, char16_t(0xD83D))), "\xEF\xBF\xBD");
}

}  // namespace
