/*
 * Maps component ids to maker functions, so that a component can be created from its id alone.
 */
#include "ClientComponentMakers.h"

#include <map>

namespace cp
{

namespace
{

std::map<int, ClientComponentMaker>& clientComponentMakers()
{
    // Created on first use, because registrars in other source files run during static
    // initialization, whose order across files is not fixed.
    static std::map<int, ClientComponentMaker> makers;
    return makers;
}

} // namespace

ClientComponentMaker setClientComponentMaker(ComponentType type, ClientComponentMaker maker)
{
    auto& makers = clientComponentMakers();
    const auto found = makers.find(int(type));
    const ClientComponentMaker previous = found == makers.end() ? nullptr : found->second;
    if (maker == nullptr)
        makers.erase(int(type));
    else
        makers[int(type)] = maker;
    return previous;
}

BaseComponent* makeWithClientComponentMaker(int type)
{
    const auto& makers = clientComponentMakers();
    const auto found = makers.find(type);
    return found == makers.end() ? nullptr : found->second();
}

} // namespace cp
