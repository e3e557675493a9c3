// The rule of every widget setter: a new value marks the element dirty, the
// value it already has does not.
// Threads: the main thread only, as the elements.
#pragma once

#include "UIElement.h"

// Stores the value in the element's field; true (and the element dirty) when it differed.
template <typename Value> bool changeMarkingDirty(UIElement& element, Value& field, const Value& value)
{
    if (field == value)
        return false;
    field = value;
    element.setDirty(true);
    return true;
}
