// A set of pointers kept as a sorted array: one entry per pointer, walked
// in address order like a std::set of pointers, but from one contiguous
// block. Meant for small sets that are walked far more often than changed,
// such as the receivers of an event that fires every frame.
//
// Up to two entries live inside the set itself, so that walking the usual
// one or two receivers reads no block of its own; a third moves them all to
// the heap, doubling from there, and they stay there until the set goes.
//
// Iterators and references are invalidated by insert and erase; forEach
// walks safely while its callee inserts or erases. Threads: as a
// std::vector; no lock.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>

template <typename T> class PointerSet
{
public:
    using value_type = T*;
    using const_iterator = T* const*;
    using iterator = const_iterator;

    PointerSet() = default;
    PointerSet(const PointerSet& other) { copyFrom(other); }
    PointerSet(PointerSet&& other) noexcept { takeFrom(other); }
    PointerSet& operator=(const PointerSet& other)
    {
        if (this != &other)
        {
            PointerSet copy(other);
            *this = std::move(copy);
        }
        return *this;
    }
    PointerSet& operator=(PointerSet&& other) noexcept
    {
        if (this != &other)
        {
            releaseHeap();
            takeFrom(other);
        }
        return *this;
    }
    ~PointerSet() { releaseHeap(); }

    // False when the pointer was held already; nothing changes then.
    bool insert(T* pointer)
    {
        auto place = std::lower_bound(begin(), end(), pointer);
        if (place != end() && *place == pointer)
            return false;
        const auto offset = std::size_t(place - begin());
        if (length == capacity)
            moveTo(capacity * 2);
        T** items = entries();
        std::memmove(items + offset + 1, items + offset, (length - offset) * sizeof(T*));
        items[offset] = pointer;
        ++length;
        return true;
    }

    // The number of entries removed, 0 or 1.
    std::size_t erase(T* pointer)
    {
        const auto place = std::lower_bound(begin(), end(), pointer);
        if (place == end() || *place != pointer)
            return 0;
        const auto offset = std::size_t(place - begin());
        T** items = entries();
        std::memmove(items + offset, items + offset + 1, (length - offset - 1) * sizeof(T*));
        --length;
        return 1;
    }

    std::size_t count(T* pointer) const { return std::binary_search(begin(), end(), pointer); }
    std::size_t size() const { return length; }
    bool empty() const { return length == 0; }
    // Keeps the room, as std::vector does.
    void clear() { length = 0; }

    // Calls f(T*) for each entry in address order. f may insert or erase
    // entries: the walk goes by position and rereads the size and the
    // storage, so it never reads freed memory. Entries inserted behind the
    // walk are not visited and shift it back by one (the entry just visited
    // comes again); erasing one at or behind it skips the next entry.
    template <typename F> void forEach(F&& f) const
    {
        for (std::size_t position = 0; position < length; ++position)
            f(entries()[position]);
    }

    const_iterator begin() const { return entries(); }
    const_iterator end() const { return entries() + length; }

private:
    static constexpr uint32_t inlineCapacity = 2;

    bool onHeap() const { return capacity > inlineCapacity; }
    T** entries() { return onHeap() ? heap : inlineEntries; }
    T* const* entries() const { return onHeap() ? heap : inlineEntries; }

    // Room for newCapacity entries on the heap, the entries copied over.
    void moveTo(uint32_t newCapacity)
    {
        T** larger = new T*[newCapacity];
        std::memcpy(larger, entries(), length * sizeof(T*));
        releaseHeap();
        heap = larger;
        capacity = newCapacity;
    }

    void copyFrom(const PointerSet& other)
    {
        if (other.length > inlineCapacity)
        {
            heap = new T*[other.length];
            capacity = other.length;
        }
        std::memcpy(entries(), other.entries(), other.length * sizeof(T*));
        length = other.length;
    }

    // Leaves other empty and inline.
    void takeFrom(PointerSet& other)
    {
        if (other.onHeap())
            heap = other.heap;
        else
            std::memcpy(inlineEntries, other.inlineEntries, sizeof(inlineEntries));
        length = std::exchange(other.length, 0);
        capacity = std::exchange(other.capacity, inlineCapacity);
    }

    void releaseHeap()
    {
        if (onHeap())
            delete[] heap;
        capacity = inlineCapacity;
    }

    // inlineEntries while capacity is inlineCapacity, else heap.
    union
    {
        T* inlineEntries[inlineCapacity] = {};
        T** heap;
    };
    uint32_t length = 0;
    uint32_t capacity = inlineCapacity;
};
