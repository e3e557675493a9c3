// Enters a logic component class into the factory when it is constructed.
// Each component's .cpp ends with one static registrar:
//
//     const cp::ComponentRegistrar<cp::Engine> engineInFactory(cp::ComponentType::Engine);
//
// T is default-constructible and starts without owner.
#pragma once

#include "Components/ComponentFactory.h"

namespace cp
{

template <typename T> class ComponentRegistrar
{
public:
    explicit ComponentRegistrar(ComponentType type)
    {
        addLogicComponentMaker(type, []() -> BaseComponent* { return new T(); });
    }
};

} // namespace cp
