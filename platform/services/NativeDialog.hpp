#pragma once
// The phone's native alert dialog. Dialogs are built and shown on the OS's own
// UI thread: game code posts a task there with runOnUiThread, and inside it
// uses AlertDialogBuilder (which refuses to run on any other thread). Button
// and cancel listeners are called on that UI thread too, so each must hand its
// work to the main thread before touching game state: onMainThread() wraps a
// callback that way.

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform {

class AppContext;
class NativeDialogService;

// Which button of a dialog a click listener is told was pressed.
struct DialogButton {
    static constexpr int Positive = -1;
    static constexpr int Negative = -2;
    static constexpr int Neutral = -3;
};

// A button's listener, given the pressed button's code (DialogButton).
using DialogClickListener = std::function<void(int which)>;

// What a shown dialog offers, for the service and for tests.
struct AlertDialogContent {
    std::string title;
    std::string message;
    bool cancelable = true;
    std::string positiveText;
    DialogClickListener onPositive;
    std::optional<std::string> negativeText;  // no negative button when absent
    DialogClickListener onNegative;
    std::optional<std::string> neutralText;  // no neutral button when absent
    DialogClickListener onNeutral;
    std::function<void()> onCancel;  // only called when cancelable
};

class AlertDialog {
public:
    void show();

private:
    friend class AlertDialogBuilder;
    AlertDialog(NativeDialogService& service, AlertDialogContent content)
        : _service(&service), _content(std::move(content))
    {}
    NativeDialogService* _service;
    AlertDialogContent _content;
};

// UI thread only: every call made elsewhere throws std::logic_error.
class AlertDialogBuilder {
public:
    explicit AlertDialogBuilder(NativeDialogService& service);

    AlertDialogBuilder& setTitle(std::string title);
    AlertDialogBuilder& setMessage(std::string message);
    AlertDialogBuilder& setCancelable(bool cancelable);
    AlertDialogBuilder& setPositiveButton(std::string text, DialogClickListener onClick);
    AlertDialogBuilder& setNegativeButton(std::string text, DialogClickListener onClick);
    AlertDialogBuilder& setNeutralButton(std::string text, DialogClickListener onClick);
    // Listeners that do not need the button's code.
    AlertDialogBuilder& setPositiveButton(std::string text, std::function<void()> onClick);
    AlertDialogBuilder& setNegativeButton(std::string text, std::function<void()> onClick);
    AlertDialogBuilder& setNeutralButton(std::string text, std::function<void()> onClick);
    AlertDialogBuilder& setOnCancelListener(std::function<void()> onCancel);
    AlertDialog create();

private:
    void requireUiThread() const;
    NativeDialogService* _service;
    AlertDialogContent _content;
};

class NativeDialogService {
public:
    virtual ~NativeDialogService() = default;
    // Runs task on the UI thread, later; any thread.
    virtual void runOnUiThread(std::function<void()> task) = 0;
    virtual bool onUiThread() const = 0;

protected:
    friend class AlertDialog;
    // UI thread: puts the dialog on screen.
    virtual void present(AlertDialogContent content) = 0;
};

// A callback that, wherever it is called, runs work on the phone's main thread
// (with the phone current) in its next frame; dropped once the phone is gone.
std::function<void()> onMainThread(AppContext& context, std::function<void()> work);

}  // namespace platform
