/*
 * Holds the one presenter in use behind a mutex, made on first request.
 */
#include "MessageBoxPresenter.h"

#include "SdlMessageBoxPresenter.h"

#include <mutex>

namespace
{

std::mutex presenterMutex;

std::shared_ptr<MessageBoxPresenter>& currentPresenter()
{
    static std::shared_ptr<MessageBoxPresenter> presenter = std::make_shared<SdlMessageBoxPresenter>();
    return presenter;
}

} // namespace

std::shared_ptr<MessageBoxPresenter> MessageBoxPresenter::get()
{
    std::lock_guard lock(presenterMutex);
    // The caller gets its own shared_ptr, so a presenter replaced meanwhile lives on until its
    // last holder lets go.
    return currentPresenter();
}

void MessageBoxPresenter::set(std::shared_ptr<MessageBoxPresenter> presenter)
{
    std::lock_guard lock(presenterMutex);
    currentPresenter() = presenter ? std::move(presenter) : std::make_shared<SdlMessageBoxPresenter>();
}
