/*
 * Shows and sounds a shot's hit. showShotImpact is registered as the Shot class's impact hook
 * during static initialisation, so shots reach it without the scene code naming it. It works from
 * the hit component to its entity and then to the client scene, and each missing link drops just
 * the effects that need it. Explosion, shield reaction, sounds and sparks follow, with the shot's
 * own components choosing among them.
 */
#include "ShotImpactEffects.h"

#include "Components/Entity.h"
#include "Components/Plan.h"
#include "Components/Shield.h"
#include "ImpactSounds.h"
#include "Plans/BlockPlanItem.h"
#include "Plans/BlockType.h"
#include "Scene/Beam.h"
#include "Scene/IClientScene.h"
#include "Scene/Projectile.h"
#include "Scene/Scene.h"
#include "Ildermoor/SceneRendering/Craft/ShieldMesh.h"
#include "Utilities/Color.h"
#include "Utilities/Random.h"

namespace
{

constexpr int impactStoneCategory = 3;
constexpr int impactPlasmaDamage = 1;
// An explosion value of 50 gives an explosion of size 10.
constexpr float impactExplosionSizePerValue = 0.2f;

bool isPlasmaShot(const Shot& shot)
{
    return shot.getComponent(ShotComponentType::DamageType).integer == impactPlasmaDamage;
}

const ImpactSoundGroup& hullImpactSounds(const Shot& shot, const BlockPlanItem* block)
{
    // Stone is tested first, so it sounds the same for plasma and other shots. Without a block the
    // hit counts as metal.
    if (block != nullptr && block->block.getType().category == impactStoneCategory)
        return stoneImpactSounds;
    return isPlasmaShot(shot) ? metalPlasmaImpactSounds : metalImpactSounds;
}

void playImpactSounds(const Shot& shot, const Shot::Impact& impact, int entityIndex)
{
    // A value of 0 silences the whole hit, shield sounds included.
    if (shot.getComponent(ShotComponentType::ImpactSound).integer == 0)
        return;
    if (impact.shield == nullptr)
    {
        playImpactSound(hullImpactSounds(shot, impact.block), impact.point, entityIndex);
        return;
    }
    // A plasma shot on a shield plays two sounds, the shield's and then the plasma one.
    playImpactSound(shieldImpactSounds, impact.point, entityIndex);
    if (isPlasmaShot(shot))
        playImpactSound(metalPlasmaImpactSounds, impact.point, entityIndex);
}

// A burst flung back against the shot at about 30 units per second.
void addImpactBurst(IClientScene& scene, const glm::vec3& point, const glm::vec3& direction, float size,
                    const Color& color)
{
    Random& random = threadRandom();
    const int count = random.getInt(10, 20);
    for (int i = 0; i < count; ++i)
    {
        // The scatter is added before scaling: for a shot along +z, z runs from -45 to -15 while x
        // and y stay within 15 either way, so no spark flies on with the shot.
        const glm::vec3 velocity = (random.getVector(-0.5f, 0.5f) - direction) * 30.0f;
        const float lifetime = random.getFloat(0.05f, 0.2f);
        // Varies by half either way: size 2 gives sparks from 1 to 3.
        const float sparkSize = size + random.getFloat(-size / 2.0f, size / 2.0f);
        scene.addSpark(point, velocity, sparkSize, lifetime, color);
    }
}

// A few slow sparks that live half a second.
void addImpactTrickle(IClientScene& scene, const glm::vec3& point, const glm::vec3& direction, const Color& color)
{
    // Without the factor of 30 these sparks drift at about 1 unit per second, and their size is
    // fixed at 0.5 whatever the shot's.
    Random& random = threadRandom();
    for (int i = 0; i < 5; ++i)
        scene.addSpark(point, random.getVector(-0.5f, 0.5f) - direction, 0.5f, 0.5f, color);
}

void addImpactSparks(IClientScene& scene, const Shot& shot, const glm::vec3& point)
{
    float size = 0.0f;
    Color color;
    // The shot's kind is checked before each static_cast, which does no check itself. Shots of
    // other kinds leave no sparks.
    if (shot.isProjectile())
    {
        const auto& projectile = static_cast<const Projectile&>(shot);
        size = projectile.size;
        color = projectile.color;
    }
    else if (shot.isBeam())
    {
        const auto& beam = static_cast<const Beam&>(shot);
        size = beam.width;
        color = beam.innerColor;
    }
    else
        return;
    // 1 picks the burst and 2 the trickle; other values show nothing.
    switch (shot.getComponent(ShotComponentType::ImpactParticles).integer)
    {
    case 1:
        addImpactBurst(scene, point, shot.direction, size, color);
        break;
    case 2:
        addImpactTrickle(scene, point, shot.direction, color);
        break;
    default:
        break;
    }
}

const cp::BaseComponent* impactComponent(const Shot::Impact& impact)
{
    // The shield takes precedence over the plan. The result is null when the impact has neither.
    if (impact.shield != nullptr)
        return impact.shield;
    return impact.plan;
}

// Installed before any scene runs, as the client's other hooks are.
const bool shotImpactHookInstalled = (Shot::setImpactHook(&showShotImpact), true);

} // namespace

void showShotImpact(Shot& shot, const Shot::Impact& impact)
{
    const cp::BaseComponent* component = impactComponent(impact);
    Entity* entity = component != nullptr ? component->getEntity() : nullptr;
    // The cast gives null for a scene that is not a client scene. Explosion and sparks are then
    // left out, but the sound still plays.
    auto* scene = entity != nullptr ? dynamic_cast<IClientScene*>(entity->getScene()) : nullptr;

    if (scene != nullptr && shot.hasComponent(ShotComponentType::Explosion))
        scene->addExplosion(impact.point,
                            shot.getComponent(ShotComponentType::Explosion).number * impactExplosionSizePerValue);
    // The shield mesh is optional, so a shielded entity without one simply shows no reaction.
    if (impact.shield != nullptr && entity != nullptr)
        if (auto* mesh = entity->tryGet<cp::ShieldMesh>())
            mesh->onHit();
    // Needs no scene, so it stays outside the scene checks; -1 ties the sound to no entity.
    playImpactSounds(shot, impact, entity != nullptr ? entity->getIndex() : -1);
    if (scene != nullptr)
        addImpactSparks(*scene, shot, impact.point);
}
