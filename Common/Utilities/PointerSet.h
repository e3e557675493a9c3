// A set of pointers kept as a sorted vector: one entry per pointer, walked
// in address order like a std::set of pointers, but from one contiguous
// block. Meant for small sets that are walked far more often than changed,
// such as the receivers of an event that fires every frame.
//
// Iterators and references are invalidated by insert and erase. Threads: as
// a std::vector; no lock.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

template <typename T> class PointerSet
{
public:
    using value_type = T*;
    using const_iterator = typename std::vector<T*>::const_iterator;
    using iterator = const_iterator;

    // False when the pointer was held already; nothing changes then.
    bool insert(T* pointer)
    {
        const auto place = std::lower_bound(pointers.begin(), pointers.end(), pointer);
        if (place != pointers.end() && *place == pointer)
            return false;
        pointers.insert(place, pointer);
        return true;
    }

    // The number of entries removed, 0 or 1.
    std::size_t erase(T* pointer)
    {
        const auto place = std::lower_bound(pointers.begin(), pointers.end(), pointer);
        if (place == pointers.end() || *place != pointer)
            return 0;
        pointers.erase(place);
        return 1;
    }

    std::size_t count(T* pointer) const { return std::binary_search(pointers.begin(), pointers.end(), pointer); }
    std::size_t size() const { return pointers.size(); }
    bool empty() const { return pointers.empty(); }
    void clear() { pointers.clear(); }

    const_iterator begin() const { return pointers.begin(); }
    const_iterator end() const { return pointers.end(); }

private:
    std::vector<T*> pointers;
};
