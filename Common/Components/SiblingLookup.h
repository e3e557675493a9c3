// Finding a sibling that an operation cannot do without. A component with an
// entity asks the entity (ComponentHolder::get); a component without one, a
// plain value, fails as on an entity that lacks the sibling, so that both
// report the same "Component <name> not found" (written to the standard
// output and thrown as std::runtime_error).
//
// Threads: the scene's thread only; no lock.
#pragma once

#include "Components/Entity.h"

namespace cp
{

template <typename T> T& requireSibling(const BaseComponent& component)
{
    if (Entity* entity = component.getEntity())
        return entity->get<T>();
    static const ComponentHolder none;
    // The holder is empty, so the lookup throws and the cast is never used.
    return const_cast<T&>(none.get<T>());
}

} // namespace cp
