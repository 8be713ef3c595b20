/*
 * Shows one native alert at a time and brings its result back to the main thread. Show stores the
 * three actions, marks the dialog as busy and posts the building of the alert to the UI thread. A
 * tap or cancel there goes through a listener to the matching action method, which runs the stored
 * action and frees the dialog for the next Show.
 */
#include "foundation/QvNativeDialog.hpp"

#include "platform/runtime/AppContext.hpp"
#include "platform/runtime/Ref.hpp"
#include "platform/services/PhoneServices.hpp"

namespace {

struct Slot {
    platform::Ref<QvNativeDialog> instance;
};

}  // namespace

// The OS calls these on its UI thread; each only hands its work to the main thread.
class QvNativeDialog::PositiveButtonListener {
public:
    // Inside the lambda, parent is the handle, not the reference. It is tested when the work runs
    // on the main thread, since the dialog object may be gone by then.
    explicit PositiveButtonListener(QvNativeDialog& parent)
        : _toMain(platform::onMainThread(parent.context(), [parent = platform::Ref<QvNativeDialog>(parent)] {
              if (parent) parent->PositiveButtonAction();
          }))
    {}
    void onClick(int /*which*/) const { _toMain(); }

private:
    std::function<void()> _toMain;
};

class QvNativeDialog::NegativeButtonListener {
public:
    explicit NegativeButtonListener(QvNativeDialog& parent)
        : _toMain(platform::onMainThread(parent.context(), [parent = platform::Ref<QvNativeDialog>(parent)] {
              if (parent) parent->NegativeButtonAction();
          }))
    {}
    void onClick(int /*which*/) const { _toMain(); }

private:
    std::function<void()> _toMain;
};

class QvNativeDialog::CancelListener {
public:
    explicit CancelListener(QvNativeDialog& parent)
        : _toMain(platform::onMainThread(parent.context(), [parent = platform::Ref<QvNativeDialog>(parent)] {
              if (parent) parent->CancelAction();
          }))
    {}
    void onCancel() const { _toMain(); }

private:
    std::function<void()> _toMain;
};

// Tries the registered instance, then one already in a scene, and creates one last, so a scene's
// own object is preferred over a new one.
QvNativeDialog& QvNativeDialog::Instance()
{
    platform::AppContext& context = platform::AppContext::current();
    Slot& slot = context.slots().get<Slot>();
    if (QvNativeDialog* live = slot.instance.get()) return *live;
    QvNativeDialog* dialog = context.scenes().findObjectOfType<QvNativeDialog>(true);
    if (dialog == nullptr) {
        dialog = &context.scenes().persistentScene().createObject("QvNativeDialog").addComponent<QvNativeDialog>();
    } else {
        // Only a found object needs this; a new one is made in the persistent scene.
        context.scenes().keepAcrossLoads(dialog->sceneObject());
    }
    slot.instance = platform::Ref<QvNativeDialog>(*dialog);
    return *dialog;
}

bool QvNativeDialog::Show(const std::string& title, const std::string& message, const std::string& positiveButtonTitle,
                          std::function<void()> positiveButtonAction,
                          const std::optional<std::string>& negativeButtonTitle,
                          std::function<void()> negativeButtonAction, bool isCancelable,
                          std::function<void()> cancelAction)
{
    // A refused call changes nothing: the alert on screen keeps its own actions.
    if (_isShow) return false;
    _positiveButtonAction = std::move(positiveButtonAction);
    _negativeButtonAction = std::move(negativeButtonAction);
    _cancelAction = std::move(cancelAction);
    // Set before posting, so a second Show is refused even if the alert has not appeared yet.
    _isShow = true;

    platform::NativeDialogService& service = platform::PhoneServices::of(context()).dialog();
    const PositiveButtonListener positive(*this);
    const NegativeButtonListener negative(*this);
    const CancelListener cancel(*this);
    // The listeners and texts are captured by copy because this method may return before the task
    // runs. The service is captured by reference and has to outlive the task.
    service.runOnUiThread(
        [&service, title, message, positiveButtonTitle, negativeButtonTitle, isCancelable, positive, negative, cancel] {
            platform::AlertDialogBuilder builder(service);
            builder.setTitle(title).setMessage(message).setCancelable(isCancelable);
            builder.setPositiveButton(positiveButtonTitle, [positive](int which) { positive.onClick(which); });
            // Without a title there is no negative button, and the negative action is never run.
            if (negativeButtonTitle)
                builder.setNegativeButton(*negativeButtonTitle, [negative](int which) { negative.onClick(which); });
            if (isCancelable) builder.setOnCancelListener([cancel] { cancel.onCancel(); });
            builder.create().show();
        });
    return true;
}

void QvNativeDialog::RunAndFree(const std::function<void()>& action)
{
    // Freed even when the action fails, so a later Show is not refused for good.
    struct Free {
        bool* isShow;
        // Runs after the action, so a Show made from inside the action is still refused; one made
        // after it has returned goes through.
        ~Free() { *isShow = false; }
    } free{&_isShow};
    // An empty action is allowed, and the dialog is still freed.
    if (action) action();
}

void QvNativeDialog::PositiveButtonAction()
{
    RunAndFree(_positiveButtonAction);
}

void QvNativeDialog::NegativeButtonAction()
{
    RunAndFree(_negativeButtonAction);
}

void QvNativeDialog::CancelAction()
{
    RunAndFree(_cancelAction);
}
