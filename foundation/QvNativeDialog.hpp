#pragma once
// The phone's native alert dialog over the game: title, message, a positive
// button, an optional negative one, and optionally closed by the back key.
// The dialog is built on the OS UI thread; its answers come back there and
// are handed to the main thread, where the stored action runs and the dialog
// is free for the next Show. One dialog at a time: a Show while one is up is
// dropped.
#include <functional>
#include <optional>
#include <string>

#include "platform/runtime/Component.hpp"

class QvNativeDialog : public platform::Component {
public:
    // The current phone's instance: the registered one, else one in the loaded
    // scenes, else a new object "QvNativeDialog" kept across loads.
    static QvNativeDialog& Instance();

    // False (and nothing else) while a dialog is showing; else true at once.
    bool Show(const std::string& title, const std::string& message, const std::string& positiveButtonTitle,
              std::function<void()> positiveButtonAction, const std::optional<std::string>& negativeButtonTitle,
              std::function<void()> negativeButtonAction, bool isCancelable, std::function<void()> cancelAction);

    // What the button listeners do on the main thread: run the stored action, then free the dialog.
    void PositiveButtonAction();
    void NegativeButtonAction();
    bool IsShow() const { return _isShow; }

private:
    class PositiveButtonListener;
    class NegativeButtonListener;
    class CancelListener;

    void CancelAction();
    void RunAndFree(const std::function<void()>& action);

    std::function<void()> _positiveButtonAction;
    std::function<void()> _negativeButtonAction;
    std::function<void()> _cancelAction;
    bool _isShow = false;
};
