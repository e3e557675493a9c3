// The recipe of a turret: its 10 logic components (entity type 4, position,
// owner, script callbacks, crew, turret, local positioner, weapons, parent
// link and recoil) and then the client's components for them. A turret has
// no scripts of its own: it keeps the plain addScripts.
//
// Threads: whoever builds it; no lock.
#pragma once

#include "Components/EntityDescriptor.h"

class TurretTemplate;

class TurretDescriptor : public EntityDescriptor
{
public:
    // The logic set, then addScripts and addClientComponents.
    TurretDescriptor();
    // The plain turret with clones of the template's weapons and crew in
    // place of its own, and the template's size and turning speed.
    explicit TurretDescriptor(const TurretTemplate& blueprint);
};
