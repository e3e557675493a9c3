// Helper of the component tests: a holder's new component of a given class,
// made by the factory for the class's id.
#pragma once

#include "Components/ComponentHolder.h"

template <typename T> T* addComponentOf(ComponentHolder& holder)
{
    return static_cast<T*>(holder.addComponent(int(T::componentType)));
}
