#include "platform/services/PhoneServices.hpp"

#include "platform/runtime/AppHarness.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <vector>

using platform::AlertDialogBuilder;
using platform::AppContext;
using platform::AppHarness;
using platform::PhoneServices;
using platform::StandInNativeDialog;

namespace {

// Written by handed-over work inside phone.step(), thus on the thread that also reads it; plain
// fields are enough.
struct Answer {
    int count = 0;
    std::thread::id mainThread;
    AppContext* context = nullptr;
};

class NativeDialogTest : public ::testing::Test {
protected:
    // Shows a dialog the way game code does: built on the UI thread, each
    // listener handing its work to the main thread.
    void show(const std::string& title, bool cancelable, bool withNegative)
    {
        AppContext& context = phone.context();
        auto& service = PhoneServices::of(context).dialog();
        // Wraps an answer in two layers: the outer callable notes the listener's thread and the
        // inner one passes the counting on to the main thread. Both keep references to fixture
        // members, which therefore have to outlive the dialog.
        auto handOver = [&context](Answer& answer, std::atomic<std::thread::id>& listenerThread) {
            auto toMain = platform::onMainThread(context, [&answer] {
                ++answer.count;
                answer.mainThread = std::this_thread::get_id();
                answer.context = AppContext::tryCurrent();
            });
            return [toMain, &listenerThread] {
                listenerThread = std::this_thread::get_id();
                toMain();
            };
        };
        auto onPositive = handOver(positive, positiveThread);
        auto onNegative = handOver(negative, negativeThread);
        auto onCancel = handOver(cancel, cancelThread);
        // Runs after show() may have returned, so the title, flags and listeners are captured by
        // copy. The service is captured by reference and has to stay alive.
        service.runOnUiThread([&service, title, cancelable, withNegative, onPositive, onNegative, onCancel] {
            AlertDialogBuilder builder(service);
            builder.setTitle(title).setMessage("message of " + title).setCancelable(cancelable);
            builder.setPositiveButton("OK", onPositive);
            if (withNegative) builder.setNegativeButton("Later", onNegative);
            if (cancelable) builder.setOnCancelListener(onCancel);
            builder.create().show();
        });
    }

    StandInNativeDialog& dialog() { return PhoneServices::of(phone.context()).dialogStandIn(); }

    AppHarness phone;
    Answer positive, negative, cancel;
    // Atomic because the UI thread stores them while the test thread reads them.
    std::atomic<std::thread::id> positiveThread, negativeThread, cancelThread;
};

TEST_F(NativeDialogTest, BuiltOnTheUiThreadAndAnsweredOnTheMainThread)
{
    show("アップデート\nありがとうございます", false, false);
    // The dialog is built on another thread, so the test waits for it before looking at its
    // contents.
    const auto shown = dialog().waitForDialog();
    ASSERT_TRUE(shown.has_value());
    EXPECT_EQ(shown->title, "アップデート\nありがとうございます");
    EXPECT_EQ(shown->positiveText, "OK");
    EXPECT_FALSE(shown->negativeText.has_value());
    EXPECT_FALSE(shown->cancelable);

    // A refused press returns false and leaves the dialog showing; an accepted one closes it.
    EXPECT_FALSE(dialog().pressBack());  // not cancelable: stays
    EXPECT_FALSE(dialog().pressNegative());
    EXPECT_EQ(dialog().showing(), 1u);

    ASSERT_TRUE(dialog().pressPositive());
    EXPECT_EQ(dialog().showing(), 0u);
    EXPECT_NE(positiveThread.load(), std::this_thread::get_id());  // the listener ran on the UI thread
    EXPECT_EQ(positive.count, 0);  // ... and only handed its work over
    phone.step();
    EXPECT_EQ(positive.count, 1);
    EXPECT_EQ(positive.mainThread, std::this_thread::get_id());
    EXPECT_EQ(positive.context, &phone.context());
    EXPECT_EQ(cancel.count, 0);
    EXPECT_TRUE(dialog().errors().empty());
}

TEST_F(NativeDialogTest, NegativeAndCancelOfTheTopDialog)
{
    show("first", true, true);
    ASSERT_TRUE(dialog().waitForDialog());
    show("second", true, false);
    // The second dialog is queued on the UI thread too, so the queue has to be worked off before
    // the dialogs are counted.
    dialog().flush();
    EXPECT_EQ(dialog().showing(), 2u);
    EXPECT_EQ(dialog().top()->title, "second");

    EXPECT_FALSE(dialog().pressNegative());  // the top one has none
    // Closes "second" through its cancel listener and brings "first" back to the top, whose
    // negative button can then be pressed.
    EXPECT_TRUE(dialog().pressBack());
    EXPECT_EQ(dialog().top()->title, "first");
    EXPECT_TRUE(dialog().pressNegative());
    EXPECT_FALSE(dialog().pressPositive());  // nothing left
    // Both listeners have run on the UI thread by now, but their counts change in this one step.
    phone.step();
    EXPECT_EQ(cancel.count, 1);
    EXPECT_EQ(negative.count, 1);
    EXPECT_EQ(positive.count, 0);
    EXPECT_EQ(cancelThread.load(), negativeThread.load());
    EXPECT_NE(cancelThread.load(), std::this_thread::get_id());
}

TEST_F(NativeDialogTest, TheBuilderRefusesOtherThreadsAndWorkOutlivingThePhoneIsDropped)
{
    auto& service = PhoneServices::of(phone.context()).dialog();
    // Constructing the builder is enough to throw on the test thread; the same code is accepted
    // below, inside runOnUiThread.
    EXPECT_THROW(AlertDialogBuilder{service}, std::logic_error);

    service.runOnUiThread([&service] { AlertDialogBuilder(service).setTitle("t").create().show(); });
    ASSERT_TRUE(dialog().waitForDialog());
    auto late = std::make_unique<AppHarness>("late");
    int ran = 0;
    // Made while the second phone exists and called after it is destroyed. The callable has to
    // cope with that, since a listener can fire after its phone has gone.
    auto handOver = platform::onMainThread(late->context(), [&ran] { ++ran; });
    late.reset();
    handOver();  // the phone is gone: nothing runs, nothing breaks
    EXPECT_EQ(ran, 0);
}

TEST_F(NativeDialogTest, EachButtonTellsItsListenerWhichButtonItIs)
{
    auto& service = PhoneServices::of(phone.context()).dialog();
    std::mutex mutex;
    std::vector<int> pressed;  // guarded by mutex
    // Called on the UI thread while the vector belongs to the test thread, hence the lock.
    const platform::DialogClickListener record = [&](int which) {
        std::lock_guard lock(mutex);
        pressed.push_back(which);
    };
    // A press closes the dialog, so a fresh one is needed for each of the three buttons. The
    // presses go neutral, negative, positive, and the recorded list must match that order.
    const auto showThree = [&] {
        service.runOnUiThread([&service, record] {
            AlertDialogBuilder(service)
                .setTitle("三択")
                .setPositiveButton("はい", record)
                .setNegativeButton("いいえ", record)
                .setNeutralButton("あとで", record)
                .create()
                .show();
        });
        return dialog().waitForDialog();
    };
    const auto shown = showThree();
    ASSERT_TRUE(shown.has_value());
    EXPECT_EQ(shown->neutralText, std::optional<std::string>("あとで"));
    EXPECT_TRUE(dialog().pressNeutral());
    ASSERT_TRUE(showThree());
    EXPECT_TRUE(dialog().pressNegative());
    ASSERT_TRUE(showThree());
    EXPECT_TRUE(dialog().pressPositive());

    service.runOnUiThread([&service] { AlertDialogBuilder(service).setTitle("一択").create().show(); });
    ASSERT_TRUE(dialog().waitForDialog());
    // Returns false and records nothing, so the list below still has three entries.
    EXPECT_FALSE(dialog().pressNeutral());  // a dialog without one
    std::lock_guard lock(mutex);
    EXPECT_EQ(pressed,
              (std::vector<int>{platform::DialogButton::Neutral, platform::DialogButton::Negative,
                                platform::DialogButton::Positive}));
}

}  // namespace
