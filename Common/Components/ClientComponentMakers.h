// Makers of client components whose classes live outside the client
// factory's folder (the sound system's components): the client factory
// (ClientHooks) asks this table for those ids, and an id without a maker
// makes nothing. The owning folder enters each class with one static
// registrar at the end of its .cpp:
//
//     const cp::ClientComponentRegistrar<cp::EngineSound> engineSoundInClient(cp::ComponentType::EngineSound);
//
// T is default-constructible and starts without owner.
//
// Threads: filled before main (and by tests on their own thread), only read
// afterwards; no lock.
#pragma once

#include "Components/ComponentType.h"

namespace cp
{

class BaseComponent;

// Makes a new client component with no owner.
using ClientComponentMaker = BaseComponent* (*)();

// Enters the maker of the id and returns the one it replaces (null when
// none); a null maker takes the id out.
ClientComponentMaker setClientComponentMaker(ComponentType type, ClientComponentMaker maker);
// A new component of the id's maker, owned by the caller; null without one.
BaseComponent* makeWithClientComponentMaker(int type);

template <typename T> class ClientComponentRegistrar
{
public:
    explicit ClientComponentRegistrar(ComponentType type)
    {
        setClientComponentMaker(type, []() -> BaseComponent* { return new T(); });
    }
};

} // namespace cp
