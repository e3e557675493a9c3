/*
 * Asks the client hook first and the map of logic makers only when that answers null. The map is a
 * function-local static because registrars in other files fill it during static initialisation, in
 * no fixed order.
 */
#include "ComponentFactory.h"

#include "Components/ClientHooks.h"

#include <map>

namespace cp
{

namespace
{

std::map<int, ComponentMaker>& logicMakers()
{
    static std::map<int, ComponentMaker> makers;
    return makers;
}

} // namespace

BaseComponent* createComponent(int type)
{
    if (BaseComponent* component = createClientComponent(type))
        return component;
    const auto& makers = logicMakers();
    const auto found = makers.find(type);
    return found == makers.end() ? nullptr : found->second();
}

void addLogicComponentMaker(ComponentType type, ComponentMaker maker)
{
    logicMakers().try_emplace(int(type), maker);
}

} // namespace cp
