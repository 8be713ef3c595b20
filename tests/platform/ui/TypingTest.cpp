// Typing as the window delivers it: a click focuses the field, committed text
// goes through its validator, the input method's composition shows after the
// caret without entering the text, and Enter or a click elsewhere ends the edit.
#include "UiFixture.hpp"
#include "platform/ui/DrawList.hpp"
#include "platform/ui/InputField.hpp"
#include "platform/ui/PointerInput.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/TextMetrics.hpp"
#include "platform/ui/UiFactory.hpp"

using namespace platform;

namespace {

class TypingTest : public UiFixture {
protected:
    void SetUp() override
    {
        build([](Scene& scene) {
            SceneObject& root = makeCanvas(scene, "Root");
            InputField& name = makeInputField(root, "Name");
            place(name.sceneObject(), 180, 600, 720, 120);
            name.setPlaceholder("名前を入力");
            name.setCharacterLimit(10);
            // No digits in a name.
            name.setValidator([](const std::u16string&, int, char16_t added) {
                return added >= u'0' && added <= u'9' ? u'\0' : added;
            });
            place(makeButton(root, "Ok", "OK").sceneObject(), 300, 900, 480, 120);
            place(makeInputField(root, "Other").sceneObject(), 180, 1100, 720, 120);
        });
        ended = field().onEndEdit().subscribe([this](const std::string& text) { endEdits.push_back(text); });
    }

    InputField& field() { return ui.widget<InputField>("Root/Name"); }
    PointerInput& input() { return PointerInput::of(phone.context()); }
    template <class T>
    const T* drawn(const std::string& path)
    {
        last = buildDrawList(phone.context());
        return last.find<T>(path);
    }

    DrawList last;
    std::vector<std::string> endEdits;
    Subscription ended;
};

TEST_F(TypingTest, TypedAndComposedTextReachesTheFocusedFieldThroughItsValidator)
{
    input().textInput("abc");  // nothing focused yet
    EXPECT_EQ(field().text(), "");
    ASSERT_NE(drawn<DrawText>("Root/Name:placeholder"), nullptr);
    EXPECT_EQ(drawn<FillRect>("Root/Name:caret"), nullptr);

    ASSERT_TRUE(ui.tapOnScreen("Root/Name"));
    EXPECT_EQ(input().focused(), &field());
    const FillRect* caret = drawn<FillRect>("Root/Name:caret");
    ASSERT_NE(caret, nullptr);
    EXPECT_EQ(caret->rect.x, 180 + 24);  // at the start of the empty field

    input().textInput("ta9ro");
    EXPECT_EQ(field().text(), "taro");
    input().composition("やま");
    EXPECT_EQ(field().text(), "taro");  // not committed yet
    const DrawText* composing = drawn<DrawText>("Root/Name:composition");
    ASSERT_NE(composing, nullptr);
    EXPECT_EQ(composing->utf8, "やま");
    const float textWidth = TextMetrics::of(phone.context()).width("taro", 48);
    EXPECT_FLOAT_EQ(composing->rect.x, 180 + 24 + textWidth);
    EXPECT_FLOAT_EQ(drawn<FillRect>("Root/Name:caret")->rect.x,
                    180 + 24 + textWidth + TextMetrics::of(phone.context()).width("やま", 48));
    EXPECT_EQ(drawn<DrawText>("Root/Name:placeholder"), nullptr);

    input().textInput("山1");  // the input method commits its choice
    EXPECT_EQ(field().text(), "taro山");
    EXPECT_EQ(field().composition(), "");
    input().backspace();
    EXPECT_EQ(field().text(), "taro");
    EXPECT_EQ(drawn<DrawText>("Root/Name")->utf8, "taro");

    input().submit();
    EXPECT_EQ(endEdits, std::vector<std::string>{"taro"});
    EXPECT_EQ(input().focused(), nullptr);
    input().textInput("x");
    EXPECT_EQ(field().text(), "taro");
}

TEST_F(TypingTest, AClickElsewhereEndsTheEditBeforeTheButtonRuns)
{
    std::vector<std::string> order;
    Subscription a = field().onEndEdit().subscribe([&](const std::string&) { order.push_back("end edit"); });
    Subscription b = ui.widget<Button>("Root/Ok").onClick().subscribe([&](Unit) { order.push_back("click"); });
    ASSERT_TRUE(ui.tapOnScreen("Root/Name"));
    input().textInput("hanako");
    input().composition("た");
    ASSERT_TRUE(ui.tapOnScreen("Root/Ok"));
    EXPECT_EQ(order, (std::vector<std::string>{"end edit", "click"}));
    EXPECT_EQ(field().composition(), "");  // an unfinished composition is dropped
    EXPECT_EQ(drawn<FillRect>("Root/Name:caret"), nullptr);

    field().setInteractable(false);
    EXPECT_FALSE(ui.tapOnScreen("Root/Name"));
    EXPECT_EQ(input().focused(), nullptr);
}

TEST_F(TypingTest, AFieldFocusedByTheGameShowsItsCaretAndTakesTheKeysFromTheClickedOne)
{
    InputField& other = ui.widget<InputField>("Root/Other");
    ASSERT_TRUE(ui.tapOnScreen("Root/Other"));
    input().textInput("old");
    EXPECT_EQ(other.text(), "old");

    // The game opens an edit form and focuses its field, as a rename does: no click.
    phone.run([&] { field().activate(); });
    EXPECT_NE(drawn<FillRect>("Root/Name:caret"), nullptr);
    EXPECT_EQ(drawn<FillRect>("Root/Other:caret"), nullptr) << "one caret at a time";
    EXPECT_EQ(input().focused(), &field());
    input().textInput("hana");
    input().backspace();
    EXPECT_EQ(field().text(), "han");
    EXPECT_EQ(other.text(), "old");
    EXPECT_EQ(endEdits, std::vector<std::string>{});

    // Enter ends the edit of the field that had the keys.
    input().submit();
    EXPECT_EQ(endEdits, std::vector<std::string>{"han"});
    EXPECT_FALSE(field().isFocused());
}

}  // namespace
