/*
 * Derives one cube per turret from its current size and mount matrix on every call, keeping no
 * state.
 */
#include "TurretBoxes.h"

#include "Components/Entity.h"
#include "Components/LocalPositioner.h"
#include "Components/Turret.h"
#include "Components/Turrets.h"

namespace gut
{

std::vector<Box> getTurretBoxes(const Entity& entity, float lift)
{
    std::vector<Box> boxes;
    const cp::Turrets* turrets = entity.tryGet<cp::Turrets>();
    if (!turrets)
        return boxes;
    boxes.reserve(turrets->getTurrets().size());
    for (const cp::Turret* turret : turrets->getTurrets())
    {
        const Matrix& mount = turret->getEntity()->get<cp::LocalPositioner>().getLocalTransform();
        const float size = turret->size;
        // Lift counts in edge lengths: 0 centres the cube on the mount point, 0.5 stands it there,
        // raising a size of 2 by 1.
        boxes.emplace_back(mount.getPosition() + mount.getUp() * (lift * size), glm::vec3(size));
    }
    return boxes;
}

} // namespace gut
