/*
 * Turns destruction events of the plan and the durability into effects of the client scene. A
 * single destroyed block gives one effect at its centre, while the end of the durability runs
 * explodeAll, which draws random blocks of the plan. Both paths first ask clientScene and stop on
 * null, so without a client scene no random numbers are drawn either.
 */
#include "BlockExplosions.h"

#include "Components/Entity.h"
#include "Components/Position.h"
#include "Components/SiblingLookup.h"
#include "Plans/BlockPlanItem.h"
#include "Plans/BlockType.h"
#include "Scene/IClientScene.h"
#include "Scene/Scene.h"
#include "Utilities/Color.h"
#include "Utilities/Random.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace cp
{

namespace blockExplosionSizes
{

// Length of the box's size vector: a block of 2 x 3 x 6 gives 7.
float diagonal(const BlockPlanItem& item)
{
    return glm::length(item.block.box.size);
}

} // namespace blockExplosionSizes

BlockExplosions::BlockExplosions(Entity* owner) : BaseComponent(owner, componentType)
{
}

void BlockExplosions::initialize()
{
    requireSibling<Plan>(*this).destroyedReceivers.insert(this);
    if (auto* durability = getEntity()->tryGet<Durability>())
        durability->destroyedReceivers.insert(this);
}

BaseComponent* BlockExplosions::clone() const
{
    return new BlockExplosions();
}

void BlockExplosions::onBlockDestroyed(Plan&, BlockPlanItem& item)
{
    IClientScene* scene = clientScene();
    if (scene == nullptr)
        return;
    const float size = blockExplosionSizes::diagonal(item);
    const glm::vec3 position = worldCentre(item);
    if (item.block.getType().category == stoneCategory)
        scene->addDustCloud(position, size, Color(dustRed, dustGreen, dustBlue));
    else
        scene->addExplosion(position, size);
}

void BlockExplosions::onBlockDamaged(Plan&, float, BlockPlanItem&, int)
{
}

void BlockExplosions::onBlockHealed(Plan&, float, BlockPlanItem&, int)
{
}

void BlockExplosions::onDestroyed(Durability&)
{
    explodeAll();
}

void BlockExplosions::explodeAll()
{
    IClientScene* scene = clientScene();
    if (scene == nullptr)
        return;
    const std::vector<BlockPlanItem>& items = getEntity()->get<Plan>().getItems();
    const int blocks = int(items.size());
    // Whole-number division: 9 blocks give 0, 57 give 5, and 300 give 30, cut to 25. An empty plan
    // gives 0 too, so the loop below never draws from the range 0 to -1.
    const int count = std::min(blocks / blocksPerExplosion, maxBurst);
    Random& random = threadRandom();
    for (int i = 0; i < count; ++i)
    {
        const BlockPlanItem& item = items[size_t(random.getInt(0, blocks - 1))];
        // A separate statement from the block's draw, which fixes the order of the two draws. A
        // diagonal of 3 with a factor of 1.5 gives 4.5.
        const float size = blockExplosionSizes::diagonal(item) * random.getFloat(1.0f, 2.0f);
        scene->addExplosion(worldCentre(item), size);
    }
}

IClientScene* BlockExplosions::clientScene() const
{
    // The cast gives null both for a missing scene and for one of another kind, so callers need
    // one check.
    return dynamic_cast<IClientScene*>(getScene());
}

glm::vec3 BlockExplosions::worldCentre(const BlockPlanItem& item) const
{
    return getEntity()->get<Position>().getCurrent().getTransform().transformCoord(item.block.box.position);
}

} // namespace cp
