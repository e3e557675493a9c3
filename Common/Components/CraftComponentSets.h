// The component sets that the craft descriptors share: every component a
// ship and a station both carry, and the client's scripts component that
// both ask for. Each component is made by its default constructor, without
// owner, and added by copy.
//
// Threads: whoever builds the descriptor; no lock.
#pragma once

class EntityDescriptor;

namespace cp
{

// The 29 components common to ships and stations (all but the ship system,
// engine, thrusters, hyperspace engine and docking positions), with an
// entity type component of the value.
void addCommonCraftComponents(EntityDescriptor& descriptor, int entityType);

// The client's scripts component (type 10) when the client factory makes
// one; nothing without a client.
void addClientScriptsComponent(EntityDescriptor& descriptor);

} // namespace cp
