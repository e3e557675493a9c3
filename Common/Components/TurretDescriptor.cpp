/*
 * Assembles the component set of a turret entity and, given a template, overwrites the parts that
 * differ. The template constructor delegates to the plain one first, so the components it replaces
 * or edits already exist.
 */
#include "TurretDescriptor.h"

#include "Components/Crew.h"
#include "Components/EntityType.h"
#include "Components/LocalPositioner.h"
#include "Components/Owner.h"
#include "Components/ParentEntity.h"
#include "Components/Position.h"
#include "Components/RecoilApplyer.h"
#include "Components/ScriptCallback.h"
#include "Components/Turret.h"
#include "Components/Weapons.h"
#include "Game/TurretTemplate.h"

namespace
{

constexpr int turretEntityType = 4;

} // namespace

TurretDescriptor::TurretDescriptor()
{
    addComponent(cp::EntityType(turretEntityType, nullptr));
    addComponent(cp::Position());
    addComponent(cp::Owner());
    addComponent(cp::ScriptCallback());
    addComponent(cp::Crew());
    addComponent(cp::Turret());
    addComponent(cp::LocalPositioner());
    addComponent(cp::Weapons());
    addComponent(cp::ParentEntity());
    addComponent(cp::RecoilApplyer());
    // The qualified name picks the base version outright, without virtual dispatch.
    EntityDescriptor::addScripts();
    addClientComponents();
}

TurretDescriptor::TurretDescriptor(const TurretTemplate& blueprint) : TurretDescriptor()
{
    replaceComponent(blueprint.getWeapons());
    replaceComponent(blueprint.getCrew());
    // Edited in place rather than replaced, so the other fields keep their defaults, such as part
    // 0 and group 0.
    auto& turret = get<cp::Turret>();
    turret.size = blueprint.size;
    turret.turningSpeed = blueprint.turningSpeed;
}
