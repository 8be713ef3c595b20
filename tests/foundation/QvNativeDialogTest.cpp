// The native alert dialog: shown through the phone's dialog service on its UI
// thread, answered back on the main thread, one dialog at a time.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/QvNativeDialog.hpp"
#include "platform/runtime/AppHarness.hpp"
#include "platform/runtime/Scene.hpp"
#include "platform/services/PhoneServices.hpp"

namespace {

class QvNativeDialogTest : public ::testing::Test {
protected:
    QvNativeDialog& dialog()
    {
        // The explicit return type matters: without it the lambda would return by value and not
        // refer to the live component.
        return phone.run([]() -> QvNativeDialog& { return QvNativeDialog::Instance(); });
    }
    platform::StandInNativeDialog& screen() { return platform::PhoneServices::of(phone.context()).dialogStandIn(); }
    // Every callback appends the title and its kind to ran, so a test can tell which action ran
    // and for which dialog. They copy title because they run after this function has returned.
    bool show(const std::string& title, std::optional<std::string> negative, bool cancelable)
    {
        return phone.run([&] {
            return QvNativeDialog::Instance().Show(
                title, "message", "レビューする", [this, title] { ran.push_back(title + ":positive"); }, negative,
                [this, title] { ran.push_back(title + ":negative"); }, cancelable,
                [this, title] { ran.push_back(title + ":cancel"); });
        });
    }

    platform::AppHarness phone;
    std::vector<std::string> ran;
};

TEST_F(QvNativeDialogTest, OneDialogAtATimeAndItsActionRunsOnTheMainThread)
{
    ASSERT_TRUE(show("first", std::string("あとで"), false));
    EXPECT_FALSE(show("second", std::nullopt, true));  // dropped, not queued
    // The dialog comes up on another thread, so the test waits for it before inspecting it or
    // pressing anything.
    const auto shown = screen().waitForDialog();
    ASSERT_TRUE(shown.has_value());
    EXPECT_EQ(shown->title, "first");
    EXPECT_EQ(shown->positiveText, "レビューする");
    EXPECT_EQ(shown->negativeText, std::optional<std::string>("あとで"));
    EXPECT_FALSE(shown->cancelable);
    EXPECT_FALSE(screen().pressBack());  // not cancelable

    // The press only queues the answer. The callback runs and IsShow turns false during the next
    // step, which is why the same state is checked on both sides of it.
    ASSERT_TRUE(screen().pressNegative());
    EXPECT_TRUE(ran.empty());  // handed over, not run on the UI thread
    EXPECT_TRUE(dialog().IsShow());
    phone.step();
    EXPECT_EQ(ran, std::vector<std::string>{"first:negative"});
    EXPECT_FALSE(dialog().IsShow());
    EXPECT_EQ(screen().showing(), 0u);
}

TEST_F(QvNativeDialogTest, WithoutANegativeButtonAndCancelledByTheBackKey)
{
    ASSERT_TRUE(show("cancelable", std::nullopt, true));
    const auto shown = screen().waitForDialog();
    ASSERT_TRUE(shown.has_value());
    EXPECT_FALSE(shown->negativeText.has_value());
    // show always passes a negative callback, but without a button text there is no button to
    // press.
    EXPECT_FALSE(screen().pressNegative());
    ASSERT_TRUE(screen().pressBack());
    phone.step();
    EXPECT_EQ(ran, std::vector<std::string>{"cancelable:cancel"});
    // Accepted because the step above finished the cancelled dialog; while one is still open, Show
    // returns false.
    ASSERT_TRUE(show("again", std::nullopt, false));
    ASSERT_TRUE(screen().waitForDialog());
    ASSERT_TRUE(screen().pressPositive());
    phone.step();
    EXPECT_EQ(ran.back(), "again:positive");
}

TEST_F(QvNativeDialogTest, NullOrFailingActionsStillFreeTheDialog)
{
    // All three actions are null, so the answer must close the dialog without calling anything.
    ASSERT_TRUE(phone.run([] {
        return QvNativeDialog::Instance().Show("t", "m", "OK", nullptr, std::nullopt, nullptr, false, nullptr);
    }));
    ASSERT_TRUE(screen().waitForDialog());
    ASSERT_TRUE(screen().pressPositive());
    phone.step();
    EXPECT_FALSE(dialog().IsShow());

    ASSERT_TRUE(phone.run([] {
        // The exception must not escape phone.step(): it ends up in the log, and the dialog is
        // released all the same. Otherwise one failing action would block every later dialog.
        return QvNativeDialog::Instance().Show(
            "t", "m", "OK", [] { throw std::runtime_error("review failed"); }, std::nullopt, nullptr, false, nullptr);
    }));
    ASSERT_TRUE(screen().waitForDialog());
    ASSERT_TRUE(screen().pressPositive());
    phone.step();
    EXPECT_TRUE(phone.log().contains("review failed"));
    EXPECT_FALSE(dialog().IsShow());
}

TEST_F(QvNativeDialogTest, TheInstanceIsMadeOnFirstUseAndOutlivesSceneLoads)
{
    phone.registerScene("A", [](platform::Scene& scene) { scene.createObject("Screen"); });
    phone.loadScene("A");
    QvNativeDialog& first = dialog();
    // No scene builder creates this object; the first Instance() call makes it under this name in
    // the persistent scene.
    EXPECT_EQ(first.sceneObject().name(), "QvNativeDialog");
    EXPECT_TRUE(first.sceneObject().scene().isPersistent());
    phone.loadScene("A");
    // Comparing addresses shows that the reload kept the same component and did not create a
    // replacement.
    EXPECT_EQ(&dialog(), &first);
}

}  // namespace
