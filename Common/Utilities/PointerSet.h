// A set of pointers kept as a sorted vector: one entry per pointer, walked
// in address order like a std::set of pointers, but from one contiguous
// block. Meant for small sets that are walked far more often than changed,
// such as the receivers of an event that fires every frame.
//
// Iterators and references are invalidated by insert and erase; forEach
// walks safely while its callee inserts or erases. Threads: as a
// std::vector; no lock.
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

    // Calls f(T*) for each entry in address order. f may insert or erase
    // entries: the walk goes by position and rereads the size, so it never
    // reads freed memory. Entries inserted behind the walk are not visited
    // and shift it back by one (the entry just visited comes again); erasing
    // one at or behind it skips the next entry.
    template <typename F> void forEach(F&& f) const
    {
        for (std::size_t position = 0; position < pointers.size(); ++position)
            f(pointers[position]);
    }

    const_iterator begin() const { return pointers.begin(); }
    const_iterator end() const { return pointers.end(); }

private:
    std::vector<T*> pointers;
};
