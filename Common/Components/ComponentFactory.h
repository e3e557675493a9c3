// Makes a component from its type id.
//
// The client's factory is asked first (ClientHooks), so a client class can
// take over a logic id; then the logic classes, each entered by a
// ComponentRegistrar in its own file. There is no logic class for the scripts
// id (10): only the client makes scripts components.
//
// Threads: the logic table is filled before main and only read afterwards;
// createComponent runs on any thread that the client factory allows.
#pragma once

#include "Components/ComponentType.h"

namespace cp
{

class BaseComponent;

// Makes a new logic component with no owner.
using ComponentMaker = BaseComponent* (*)();

// A new component of the id with no owner, owned by the caller, or null for
// an id that no factory knows.
BaseComponent* createComponent(int type);

// Enters the maker of a logic class. An id that is entered again keeps its
// first maker, since the order of static initialisation across files is
// unspecified: each id is entered once.
void addLogicComponentMaker(ComponentType type, ComponentMaker maker);

} // namespace cp
