/*
 * Builds, copies and assigns a turret template as a value, cloning its weapons and crew through
 * one helper that detaches each clone from its entity. All constructors fill both pointers and no
 * move operations are declared, so the pointers stay non-null and the getters need no test.
 */
#include "TurretTemplate.h"

#include "Components/Crew.h"
#include "Components/Entity.h"
#include "Components/Turret.h"
#include "Components/Weapons.h"

namespace cp
{
namespace turret_template_copies
{

// A template's components belong to no entity, whatever their source did.
template <typename Component> std::shared_ptr<Component> cloneOf(const Component& component)
{
    std::shared_ptr<Component> copy(static_cast<Component*>(component.clone()));
    copy->setEntity(nullptr);
    return copy;
}

} // namespace turret_template_copies

TurretTemplate::TurretTemplate() : weapons(std::make_shared<Weapons>()), crew(std::make_shared<Crew>())
{
}

// Copying Weapons carries the holder pointer over, so it is cleared on the clone; otherwise the
// template could point at a holder that is already gone.
TurretTemplate::TurretTemplate(Entity& turretEntity)
    : size(turretEntity.get<Turret>().size), turningSpeed(turretEntity.get<Turret>().turningSpeed),
      weapons(turret_template_copies::cloneOf(turretEntity.get<Weapons>())),
      crew(turret_template_copies::cloneOf(turretEntity.get<Crew>()))
{
    // The turret stays the holder of its own weapons only.
    weapons->holder = nullptr;
}

TurretTemplate::TurretTemplate(const TurretTemplate& other)
    : size(other.size), turningSpeed(other.turningSpeed), weapons(turret_template_copies::cloneOf(*other.weapons)),
      crew(turret_template_copies::cloneOf(*other.crew))
{
}

TurretTemplate& TurretTemplate::operator=(const TurretTemplate& other)
{
    if (this != &other)
    {
        // Cloning comes before any member changes, so a throwing clone leaves this template as it
        // was.
        TurretTemplate copy(other);
        size = copy.size;
        turningSpeed = copy.turningSpeed;
        weapons = std::move(copy.weapons);
        crew = std::move(copy.crew);
    }
    return *this;
}

TurretTemplate::~TurretTemplate() = default;

} // namespace cp
