/*
 * Keeps one receiver in a function-local static, built on first use, so install does not depend on
 * the order of static initialisation.
 */
#include "ResolutionHook.h"

#include <utility>

ResolutionHook::Receiver ResolutionHook::install(Receiver receiver)
{
    return std::exchange(getReceiver(), std::move(receiver));
}

void ResolutionHook::notify(int width, int height)
{
    // Calling an empty std::function would throw std::bad_function_call.
    if (const Receiver& receiver = getReceiver())
        receiver(width, height);
}

ResolutionHook::Receiver& ResolutionHook::getReceiver()
{
    static Receiver receiver;
    return receiver;
}
