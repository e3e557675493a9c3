// The copy that a message's copy constructor makes of an object it owns: a
// new object built by the object's own copy constructor, or nothing when the
// source owns nothing (a moved-from message). Threads: any; no state.
#pragma once

#include <memory>

template <typename T> std::unique_ptr<T> ownedCopy(const std::unique_ptr<T>& source)
{
    return source ? std::make_unique<T>(*source) : nullptr;
}
