// The recipe of a ship: its 33 logic components (entity type 1), the
// client's scripts component and then the client's components for them.
// Without a client only the logic components are there.
//
// Threads: whoever builds it; no lock.
#pragma once

#include "Components/EntityDescriptor.h"

class ShipDescriptor : public EntityDescriptor
{
public:
    // The common craft set, the ship system, engine, thrusters and
    // hyperspace engine; then addScripts, then addClientComponents.
    ShipDescriptor();

    // The client's scripts component, when the client makes one.
    void addScripts() override;
};
