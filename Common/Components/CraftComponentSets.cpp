/*
 * Fills an entity descriptor with prototype components, one addComponent call for each. The first
 * function builds each one as a temporary that dies at the end of its statement, so the descriptor
 * must own what it keeps; the second gets its component from a client factory and has to cope with
 * getting none. Neither keeps state or returns anything: the descriptor passed in is the only
 * output.
 */
#include "CraftComponentSets.h"

#include "Components/Asleep.h"
#include "Components/BoundingBox.h"
#include "Components/BoundingSphere.h"
#include "Components/BspTree.h"
#include "Components/CargoBay.h"
#include "Components/Children.h"
#include "Components/ClientHooks.h"
#include "Components/ControlUnit.h"
#include "Components/Crew.h"
#include "Components/Durability.h"
#include "Components/EnergySystem.h"
#include "Components/EntityDescriptor.h"
#include "Components/EntityType.h"
#include "Components/Hangar.h"
#include "Components/Intersection.h"
#include "Components/LifeSupport.h"
#include "Components/Name.h"
#include "Components/Owner.h"
#include "Components/Physics.h"
#include "Components/Plan.h"
#include "Components/PlanMaxDurability.h"
#include "Components/Position.h"
#include "Components/Radar.h"
#include "Components/Scanners.h"
#include "Components/ScriptCallback.h"
#include "Components/Shield.h"
#include "Components/StatsBonuses.h"
#include "Components/StructuralIntegrity.h"
#include "Components/Title.h"
#include "Components/Turrets.h"
#include "Components/Velocity.h"

#include <memory>

namespace cp
{

// Only the entity type varies between callers; the other components start from their defaults. A
// component that just one kind of craft carries belongs in that craft's own descriptor, since an
// addition here reaches both.
void addCommonCraftComponents(EntityDescriptor& descriptor, int entityType)
{
    descriptor.addComponent(EntityType(entityType, nullptr));
    // The core components.
    descriptor.addComponent(Position());
    descriptor.addComponent(Plan());
    descriptor.addComponent(Asleep());
    descriptor.addComponent(BoundingSphere());
    descriptor.addComponent(BoundingBox());
    descriptor.addComponent(Velocity());
    descriptor.addComponent(Physics());
    descriptor.addComponent(Owner());
    descriptor.addComponent(ScriptCallback());
    descriptor.addComponent(Children());
    descriptor.addComponent(Intersection());
    descriptor.addComponent(BspTree());
    // The craft's contents (the logic control unit, not the client's).
    descriptor.addComponent(CargoBay());
    descriptor.addComponent(Name());
    descriptor.addComponent(Crew());
    descriptor.addComponent(Durability());
    descriptor.addComponent(PlanMaxDurability());
    descriptor.addComponent(Title());
    descriptor.addComponent(Turrets());
    descriptor.addComponent(ControlUnit());
    descriptor.addComponent(Hangar());
    descriptor.addComponent(StatsBonuses());
    // The systems.
    descriptor.addComponent(EnergySystem());
    descriptor.addComponent(Shield());
    descriptor.addComponent(LifeSupport());
    descriptor.addComponent(Radar());
    descriptor.addComponent(Scanners());
    descriptor.addComponent(StructuralIntegrity());
}

void addClientScriptsComponent(EntityDescriptor& descriptor)
{
    // The factory hands over a heap object, and the unique_ptr frees it on return, after
    // addComponent has taken its copy.
    const std::unique_ptr<BaseComponent> scripts(createClientComponent(int(ComponentType::Scripts)));
    if (scripts)
        descriptor.addComponent(*scripts);
}

} // namespace cp
