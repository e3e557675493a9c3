// The recipe of a station: its 30 logic components (entity type 3: a ship's
// set without ship system, engine, thrusters and hyperspace engine, with
// docking positions), the client's scripts component and then the client's
// components for them. Without a client only the logic components are there.
//
// Threads: whoever builds it; no lock.
#pragma once

#include "Components/EntityDescriptor.h"

class StationDescriptor : public EntityDescriptor
{
public:
    // The common craft set and the docking positions; then addScripts, then
    // addClientComponents.
    StationDescriptor();

    // The client's scripts component, when the client makes one.
    void addScripts() override;
};
