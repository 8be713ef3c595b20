// The stand-in native dialog with the texts the game shows in it, drawn by the software
// renderer: every title and message fits its place (line breaks kept), and nothing runs
// into the next part or past the panel.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "RenderTestSupport.hpp"
#include "foundation/ReviewMessages.hpp"
#include "platform/services/NativeDialog.hpp"
#include "platform/services/PhoneServices.hpp"
#include "platform/ui/DrawList.hpp"
#include "screens/review/ReviewDialogManager.hpp"

namespace {

using apptest::RenderPhone;

// Filled by position in the list of cases below, so the order of the fields matters.
struct DialogCase {
    std::string name;
    std::string title;
    std::string message;
    std::vector<std::string> buttons;  // positive, then negative and neutral when given
    // The exact number of lines the title must take once wrapped to its width.
    std::size_t titleLines;
};

// Builds the dialog in a closure handed to the UI thread, so the caller has to step the phone
// until the dialog is found. The case is captured by value, which keeps its texts valid whenever
// the closure runs. At least one button is required, since the first is read without a check; the
// second and third are added only when given.
void show(RenderPhone& phone, const DialogCase& c)
{
    auto* service = &platform::PhoneServices::of(phone.context()).dialog();
    service->runOnUiThread([service, c] {
        platform::AlertDialogBuilder builder(*service);
        builder.setTitle(c.title).setMessage(c.message).setCancelable(false).setPositiveButton(
            c.buttons[0], platform::DialogClickListener{});
        if (c.buttons.size() > 1) builder.setNegativeButton(c.buttons[1], platform::DialogClickListener{});
        if (c.buttons.size() > 2) builder.setNeutralButton(c.buttons[2], platform::DialogClickListener{});
        builder.create().show();
    });
}

// GoogleTest finds this through the argument's namespace, so it must stay beside DialogCase;
// failures then print the case's name instead of its raw bytes.
void PrintTo(const DialogCase& c, std::ostream* out)
{
    *out << c.name;
}

class NativeDialogFitTest : public testing::TestWithParam<DialogCase> {};

TEST_P(NativeDialogFitTest, TitleAndMessageFitAboveTheButtonsInsideThePanel)
{
    const DialogCase& c = GetParam();
    RenderPhone phone;
    show(phone, c);
    ASSERT_TRUE(phone.stepUntilFound("NativeDialog/Panel/Buttons/Positive"));
    phone.harness.step();
    // The layout is judged from the draw list, that is, from the rectangles and font sizes handed
    // to the renderer.
    const platform::DrawList list = phone.harness.run([&] { return platform::buildDrawList(phone.context()); });
    auto& texts = phone.painter.texts();

    const platform::Rect panel = phone.rectOf("NativeDialog/Panel");
    const platform::Rect buttons = phone.rectOf("NativeDialog/Panel/Buttons");
    EXPECT_GE(panel.y, 0.0f);
    EXPECT_LE(panel.bottom(), platform::kCanvasHeight);
    EXPECT_LE(buttons.bottom(), panel.bottom());

    // The lower edge of the last part checked, with y growing downwards. It starts at the panel's
    // top, moves to the title's bottom and then the message's, and is finally held against the top
    // of the buttons. The title must therefore come before the message in the loop.
    float above = panel.y;
    // Zero lines for the message means that its line count is not checked, only its size and
    // place.
    for (const auto& [path, text, lines] : {std::tuple{"NativeDialog/Panel/Title", c.title, c.titleLines},
                                            std::tuple{"NativeDialog/Panel/Message", c.message, std::size_t{0}}}) {
        const auto* drawn = list.find<platform::DrawText>(path);
        ASSERT_NE(drawn, nullptr) << path;
        // The text must reach the draw list unchanged, line breaks included; a shortened one would
        // pass the size checks below.
        EXPECT_EQ(drawn->utf8, text);
        const int width = static_cast<int>(drawn->rect.w);
        // What the renderer makes of it, at the place it has.
        const auto* image = texts.get(drawn->utf8, drawn->fontSize, drawn->bold, 0x1B1B1B, drawn->wrap ? width : 0);
        ASSERT_NE(image, nullptr) << path;
        EXPECT_LE(image->width, width) << path;
        // The image's height is in whole pixels while the rectangle's is fractional, so one unit
        // of slack is allowed.
        EXPECT_LE(image->height, drawn->rect.h + 1.0f) << path;
        EXPECT_GE(drawn->rect.y, above) << path << " overlaps what is above it";
        EXPECT_GE(drawn->rect.x, panel.x) << path;
        EXPECT_LE(drawn->rect.right(), panel.right()) << path;
        if (lines > 0) {
            EXPECT_EQ(texts.lines(drawn->utf8, drawn->fontSize, drawn->bold, width).size(), lines) << path;
        }
        above = drawn->rect.bottom();
    }
    EXPECT_LE(above, buttons.y) << "the message runs under the buttons";
    // Every button shows its whole label.
    std::size_t labels = 0;
    for (const auto* label : list.all<platform::DrawText>()) {
        // A search from the end limited to position 0 is a test for a prefix; it leaves out the
        // title, the message and texts outside the dialog.
        if (label->path.rfind("NativeDialog/Panel/Buttons/", 0) != 0) continue;
        ++labels;
        // Measured without a wrap width, so the label has to fit on a single line.
        EXPECT_LE(texts.measure(label->utf8, label->fontSize, label->bold), label->rect.w) << label->utf8;
        EXPECT_GE(label->rect.x, buttons.x) << label->utf8;
        EXPECT_LE(label->rect.right(), buttons.right()) << label->utf8;
    }
    // Without this count the loop would also pass when a label was missing or no button was drawn
    // at all.
    EXPECT_EQ(labels, c.buttons.size());
}

// The cases cover one and three buttons with the game's own texts, then two buttons with a long
// message that has no line breaks and so depends on wrapping. The closing function turns each
// case's name into the end of the test's name, so names must be unique and keep to letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    GameTexts, NativeDialogFitTest,
    testing::Values(DialogCase{"thank_you", ReviewDialogManager::Title, ReviewDialogManager::Message, {"OK"}, 2},
                    DialogCase{"review_prompt",
                               ReviewMessages::Title,
                               ReviewMessages::Message,
                               {ReviewMessages::OkText, ReviewMessages::NeverText, ReviewMessages::LaterText},
                               1},
                    DialogCase{
                        "one_long_line",
                        "Network Error",
                        "通信に失敗しました。電波の良いところで再度お試しください。通信に失敗しました。電波の良い"
                        "ところで再度お試しください。",
                        {"OK", "Cancel"},
                        1}),
    [](const testing::TestParamInfo<DialogCase>& param) { return param.param.name; });

}  // namespace
