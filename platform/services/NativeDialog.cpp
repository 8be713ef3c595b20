#include "platform/services/NativeDialog.hpp"

#include "platform/runtime/AppContext.hpp"

#include <stdexcept>

namespace platform {

void AlertDialog::show() { _service->present(std::move(_spec)); }

AlertDialogBuilder::AlertDialogBuilder(NativeDialogService& service) : _service(&service) { requireUiThread(); }

void AlertDialogBuilder::requireUiThread() const
{
    if (!_service->onUiThread())
        throw std::logic_error("AlertDialogBuilder: only on the UI thread");
}

AlertDialogBuilder& AlertDialogBuilder::setTitle(std::string title)
{
    requireUiThread();
    _spec.title = std::move(title);
    return *this;
}

AlertDialogBuilder& AlertDialogBuilder::setMessage(std::string message)
{
    requireUiThread();
    _spec.message = std::move(message);
    return *this;
}

AlertDialogBuilder& AlertDialogBuilder::setCancelable(bool cancelable)
{
    requireUiThread();
    _spec.cancelable = cancelable;
    return *this;
}

AlertDialogBuilder& AlertDialogBuilder::setPositiveButton(std::string text, std::function<void()> onClick)
{
    requireUiThread();
    _spec.positiveText = std::move(text);
    _spec.onPositive = std::move(onClick);
    return *this;
}

AlertDialogBuilder& AlertDialogBuilder::setNegativeButton(std::string text, std::function<void()> onClick)
{
    requireUiThread();
    _spec.negativeText = std::move(text);
    _spec.onNegative = std::move(onClick);
    return *this;
}

AlertDialogBuilder& AlertDialogBuilder::setOnCancelListener(std::function<void()> onCancel)
{
    requireUiThread();
    _spec.onCancel = std::move(onCancel);
    return *this;
}

AlertDialog AlertDialogBuilder::create()
{
    requireUiThread();
    return AlertDialog(*_service, std::move(_spec));
}

std::function<void()> onMainThread(AppContext& context, std::function<void()> work)
{
    return [dispatcher = context.dispatcherHandle(), work = std::move(work)] { dispatcher->post(work); };
}

}  // namespace platform
