// The client components of an entity descriptor, by the logic components it
// holds: the body of EntityDescriptor::addClientComponents, which the craft
// descriptors call from their constructors.
//
// decorateEntityDescriptor adds, each made by the client factory and added
// by copy in place of a component held under its id, in this order: for a
// cp::Plan the plan mesh, hangar door mesh, block explosions and placement
// sounds; for a cp::Engine the engine sound; for a cp::Crew, else a
// cp::CargoBay, else a cp::EnergySystem one UI notifier; for a cp::Turret
// the turret mesh; for cp::Weapons the weapon mesh, weapon sound and weapon
// fire glow; for a cp::Shield the shield mesh and shield ambient sound; for
// a cp::StructuralIntegrity the effect notifier; for an entity type of 6
// (wreckage), 1 (ship) or 3 (station) the shadow map; always the tooltip. A
// logic component counts only when the component under its id is of exactly
// that class.
//
// An id that the factory does not make (a sound component whose maker has
// not been entered) is skipped, with one line to the standard output per id
// and process. Without cp::EntityType the lookup error "Component EntityType
// not found" is written to the standard output and thrown as
// std::runtime_error; the components added before stay.
//
// Threads: the set of ids already reported is locked; otherwise as the
// descriptor and the factory (ClientComponentFactory.h): ships, stations and
// wreckage get a shadow map, whose texture belongs to the GL context's thread.
#pragma once

class EntityDescriptor;

namespace cp
{

void decorateEntityDescriptor(EntityDescriptor& descriptor);

} // namespace cp
