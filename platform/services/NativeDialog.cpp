/*
 * Collects a dialog's texts and listeners and passes them to the service that displays them. The
 * builder fills one content object, create() moves it into an AlertDialog, and show() moves it on
 * to present(). Builder and dialog keep a plain pointer to the service, so it must outlive both.
 */
#include "platform/services/NativeDialog.hpp"

#include "platform/runtime/AppContext.hpp"

#include <stdexcept>

namespace platform {

// Gives the content away, so a dialog is good for one show().
void AlertDialog::show()
{
    _service->present(std::move(_content));
}

AlertDialogBuilder::AlertDialogBuilder(NativeDialogService& service) : _service(&service)
{
    // Checked here too, so a builder made on the wrong thread fails before anything is set.
    requireUiThread();
}

void AlertDialogBuilder::requireUiThread() const
{
    if (!_service->onUiThread()) throw std::logic_error("AlertDialogBuilder: only on the UI thread");
}

AlertDialogBuilder& AlertDialogBuilder::setTitle(std::string title)
{
    requireUiThread();
    _content.title = std::move(title);
    return *this;
}

AlertDialogBuilder& AlertDialogBuilder::setMessage(std::string message)
{
    requireUiThread();
    _content.message = std::move(message);
    return *this;
}

AlertDialogBuilder& AlertDialogBuilder::setCancelable(bool cancelable)
{
    requireUiThread();
    _content.cancelable = cancelable;
    return *this;
}

namespace {

DialogClickListener ignoringCode(std::function<void()> onClick)
{
    // An empty callback must stay an empty listener: wrapped, it would look set and throw
    // std::bad_function_call when the button is pressed.
    if (!onClick) return {};
    return [onClick = std::move(onClick)](int) { onClick(); };
}

}  // namespace

AlertDialogBuilder& AlertDialogBuilder::setPositiveButton(std::string text, DialogClickListener onClick)
{
    requireUiThread();
    _content.positiveText = std::move(text);
    _content.onPositive = std::move(onClick);
    return *this;
}

AlertDialogBuilder& AlertDialogBuilder::setNegativeButton(std::string text, DialogClickListener onClick)
{
    requireUiThread();
    // Assigning the text is what makes the optional button exist, so even an empty string adds
    // one. The neutral button works the same way.
    _content.negativeText = std::move(text);
    _content.onNegative = std::move(onClick);
    return *this;
}

AlertDialogBuilder& AlertDialogBuilder::setNeutralButton(std::string text, DialogClickListener onClick)
{
    requireUiThread();
    _content.neutralText = std::move(text);
    _content.onNeutral = std::move(onClick);
    return *this;
}

AlertDialogBuilder& AlertDialogBuilder::setPositiveButton(std::string text, std::function<void()> onClick)
{
    // The wrapped listener has the type DialogClickListener, which selects the other overload; the
    // thread check happens there.
    return setPositiveButton(std::move(text), ignoringCode(std::move(onClick)));
}

AlertDialogBuilder& AlertDialogBuilder::setNegativeButton(std::string text, std::function<void()> onClick)
{
    return setNegativeButton(std::move(text), ignoringCode(std::move(onClick)));
}

AlertDialogBuilder& AlertDialogBuilder::setNeutralButton(std::string text, std::function<void()> onClick)
{
    return setNeutralButton(std::move(text), ignoringCode(std::move(onClick)));
}

AlertDialogBuilder& AlertDialogBuilder::setOnCancelListener(std::function<void()> onCancel)
{
    requireUiThread();
    _content.onCancel = std::move(onCancel);
    return *this;
}

// Moves the collected content out, so set everything again before building another dialog from the
// same builder.
AlertDialog AlertDialogBuilder::create()
{
    requireUiThread();
    return AlertDialog(*_service, std::move(_content));
}

std::function<void()> onMainThread(AppContext& context, std::function<void()> work)
{
    // Captures the dispatcher handle instead of the context, so the callback holds no reference to
    // the context. Each call posts a copy of work, which lets the callback run more than once.
    return [dispatcher = context.dispatcherHandle(), work = std::move(work)] { dispatcher->post(work); };
}

}  // namespace platform
