/*
 * Turns additions to an entity's plan and turrets into positional sounds. initialize hooks the
 * component into the receiver lists, after which the callbacks do the work: each takes a position
 * in the entity's own frame and maps it into the world before playing. The registrar at the end
 * ties the class to its component type in the client.
 */
#include "PlacementSounds.h"

#include "Components/ClientComponentMakers.h"
#include "Components/Entity.h"
#include "Components/Position.h"
#include "Components/Turret.h"
#include "Plans/BlockPlanItem.h"
#include "SoundComponentPlace.h"
#include "SoundGroups.h"
#include "SoundManager.h"
#include "Utilities/Matrix.h"

namespace cp
{

PlacementSounds::PlacementSounds(Entity* owner) : BaseComponent(owner, componentType)
{
}

void PlacementSounds::initialize()
{
    Entity* entity = getEntity();
    if (entity == nullptr)
        return;
    if (Plan* plan = entity->tryGet<Plan>())
        plan->buildReceivers.insert(this);
    if (Turrets* turrets = entity->tryGet<Turrets>())
        turrets->addedReceivers.insert(this);
}

BaseComponent* PlacementSounds::clone() const
{
    return new PlacementSounds();
}

void PlacementSounds::onBlockAdded(Plan&, BlockPlanItem& item)
{
    if (SoundManager* sound = SoundManager::instance())
        sound->play("place", soundFrameOf(*this).transformCoord(item.block.box.position), placeRange, 1.0f);
}

void PlacementSounds::onTurretAdded(Turrets&, Turret& turret)
{
    // SoundCollection uses the sound manager without checking for null, so the check has to be
    // made here.
    if (SoundManager::instance() == nullptr)
        return;
    const glm::vec3 local(turret.getEntity()->get<Position>().getCurrent().getTranslation());
    placeTurretSounds.playRandom(soundFrameOf(*this).transformCoord(local), 0.0f, 0.0f);
}

} // namespace cp

const cp::ClientComponentRegistrar<cp::PlacementSounds> placementSoundsInClient(cp::ComponentType::PlacementSounds);
