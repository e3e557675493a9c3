// A value that one thread rewrites while others read it, each access a single
// atomic load or store with relaxed ordering.
//
// For settings that worker threads read one at a time: a reader gets either
// the old or the new value, never a torn one, and no access orders any other
// memory. Values read together are not a consistent set; take a lock when
// that matters.
//
// Threads: any thread may read and write; not copyable, as the atomic inside.
#pragma once

#include <atomic>

template <typename T> class RelaxedAtomic
{
public:
    RelaxedAtomic(T initial = T()) : value(initial) {}

    RelaxedAtomic(const RelaxedAtomic&) = delete;
    RelaxedAtomic& operator=(const RelaxedAtomic&) = delete;

    RelaxedAtomic& operator=(T newValue)
    {
        store(newValue);
        return *this;
    }
    operator T() const { return load(); }

    T load() const { return value.load(std::memory_order_relaxed); }
    void store(T newValue) { value.store(newValue, std::memory_order_relaxed); }

private:
    std::atomic<T> value;
};
