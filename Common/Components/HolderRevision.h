// The state of a component holder in which a cached component lookup was
// made: the holder's address and its component-set revision. Revisions never
// repeat across holders, so a new holder at a freed holder's address does not
// match. A plain value: one thread at a time.
#pragma once

#include "Components/ComponentHolder.h"

#include <cstdint>

class HolderRevision
{
public:
    // Whether holder is the one remembered, unchanged since; a null holder
    // matches when null was remembered (or nothing yet).
    bool matches(const ComponentHolder* holder) const
    {
        return holder == seen && (holder == nullptr || holder->getRevision() == revision);
    }

    void remember(const ComponentHolder* holder)
    {
        seen = holder;
        revision = holder != nullptr ? holder->getRevision() : 0;
    }

    void forget() { remember(nullptr); }

private:
    const ComponentHolder* seen = nullptr;
    uint64_t revision = 0;
};
