/*
 * Keeps the timers behind a shield's look and turns them into the factors the renderer reads. Each
 * update advances the timers, the shield's callbacks and onHit set single ones back to zero, and
 * the getters compute their curves afresh from the elapsed times. The hull mesh is separate from
 * this: a form change just marks it, and getMesh rebuilds it when next asked. The callbacks arrive
 * only after initialize has found a Shield on the same entity.
 */
#include "ShieldMesh.h"

#include "Components/SiblingLookup.h"
#include "Ildermoor/Rendering/Geometry/Mesh.h"
#include "Ildermoor/Rendering/Geometry/VertexData.h"
#include "Ildermoor/SceneRendering/Craft/ShieldVertex.h"
#include "Utilities/Clock.h"
#include "Utilities/Random.h"

#include <algorithm>
#include <cmath>

namespace cp
{

namespace shieldMeshCurves
{

// The slope is the inverse of the half width, so the tent meets 0 exactly at its foot: 1 - 0.4 x
// 2.5 = 0. Changing one without the other would make the flicker jump there.
constexpr float flickerHalfWidth = 2.5f;
constexpr float flickerSlope = 0.4f;
constexpr float fullGlowTime = 0.5f;
// Fade rates per second after the full half second.
constexpr float hitFadeRate = 0.1818182f; // 2 / 11: over 5.5 s
constexpr float activationFadeRate = 0.4f;
constexpr float hitColorFadeRate = 0.4f;
constexpr float activationColorFadeRate = 0.6666667f;
constexpr float flashFadeRate = 0.6666667f; // over 1.5 s
constexpr float breakDownRate = 0.6666667f;
constexpr float quarterTurn = 1.570795f;
constexpr float intensityScale = 0.05f;
constexpr float maxSeparation = 0.0075f;
constexpr float offsetSpeed = 0.2f;
const glm::vec3 colorShift(-0.1f, 0.62f, 0.8f);

// 1 while t < 0.5, then falling by rate per second, within [0, 1].
float fade(float t, float rate)
{
    if (t < fullGlowTime)
        return 1.0f;
    // With the activation rate 0.4, t = 1.75 gives 1 - 1.25 x 0.4 = 0.5, and the result stays 0
    // from t = 3 on.
    return std::clamp(1.0f - (t - fullGlowTime) * rate, 0.0f, 1.0f);
}

// 1 at t = 0, falling by rate per second, within [0, 1].
float falling(float t, float rate)
{
    return std::clamp(1.0f - rate * t, 0.0f, 1.0f);
}

} // namespace shieldMeshCurves

ShieldMesh::ShieldMesh(Entity* owner) : BaseComponent(owner, componentType)
{
    // A random place in the cycle keeps shields made at the same time from shimmering in step.
    cycleTime = threadRandom().getFloat(idleCyclePeriod);
    flickerTime1 = drawFlickerMoment();
    flickerTime2 = drawFlickerMoment();
}

ShieldMesh::~ShieldMesh() = default;

void ShieldMesh::initialize()
{
    Shield& shield = requireSibling<Shield>(*this);
    shield.formChangedReceivers.insert(this);
    shield.damageReceivers.insert(this);
    shield.healReceivers.insert(this);
    shield.activationReceivers.insert(this);
    shield.deactivationReceivers.insert(this);
}

void ShieldMesh::onSceneChanged(Scene*, Scene*)
{
    registerForUpdate();
}

void ShieldMesh::update(float timeStep)
{
    sinceHit += timeStep;
    cycleTime += timeStep;
    sinceFlash += timeStep;
    sinceActivation += timeStep;
    sinceDeactivation += timeStep;
    // Subtracting the period keeps the overshoot, so 60.02 goes on at 0.02. The moments can be
    // replaced here without a visible jump, because a flicker is over by 57.5 at the latest and
    // none starts before 2.5.
    if (cycleTime > cyclePeriod)
    {
        cycleTime -= cyclePeriod;
        flickerTime1 = drawFlickerMoment();
        flickerTime2 = drawFlickerMoment();
    }
}

BaseComponent* ShieldMesh::clone() const
{
    return new ShieldMesh();
}

void ShieldMesh::onShieldDamaged(Shield&, float, int)
{
    startHit();
}

void ShieldMesh::onShieldHealed(Shield&, float)
{
}

void ShieldMesh::onShieldFormChanged(Shield&)
{
    dirty = true;
}

void ShieldMesh::onShieldActivate(Shield&)
{
    // Puts the activation fade at 1 for the next half second, so the shell comes up at full glow
    // and then settles.
    sinceActivation = 0.0f;
}

void ShieldMesh::onShieldDeactivate(Shield&)
{
    sinceDeactivation = 0.0f;
}

void ShieldMesh::onHit()
{
    startHit();
}

void ShieldMesh::startHit()
{
    sinceHit = 0.0f;
    // Drawn on every hit, so a hit during a running flash can start the flash anew.
    if (threadRandom().test(strongFlashChance))
        sinceFlash = 0.0f;
}

std::shared_ptr<Mesh> ShieldMesh::getMesh()
{
    // The flag starts out true, so the first call builds the mesh. It is cleared last: if the
    // lookup or the build throws, the next call tries again.
    if (dirty)
    {
        VertexData hull;
        hull.createBoxes(requireSibling<Shield>(*this).getBoxes());
        mesh = createIndexedMesh<ShieldVertex>(hull);
        dirty = false;
    }
    return mesh;
}

float ShieldMesh::flicker(float moment) const
{
    const float distance = std::abs(moment - cycleTime);
    if (distance >= shieldMeshCurves::flickerHalfWidth)
        return 0.0f;
    return 1.0f - shieldMeshCurves::flickerSlope * distance;
}

float ShieldMesh::glow(float minimum) const
{
    using namespace shieldMeshCurves;
    // The largest value wins instead of the sum, so overlapping effects do not add up. Only a
    // minimum above 1 can lift the result above 1, which is why the callers limit it.
    return std::max({minimum, flicker(flickerTime1), flicker(flickerTime2), fade(sinceHit, hitFadeRate),
                     fade(sinceActivation, activationFadeRate)});
}

float ShieldMesh::getIntensity(float minimum) const
{
    const float g = glow(minimum);
    // ShieldRenderer compares the intensity with exactly 0 to skip a quiet shield.
    if (g <= 0.0f)
        return 0.0f;
    return shieldMeshCurves::intensityScale * std::min(g, 1.0f);
}

float ShieldMesh::getReflectivity(float minimum) const
{
    return std::clamp(glow(minimum), 0.0f, 1.0f);
}

glm::vec3 ShieldMesh::getColorFactors(float minimum) const
{
    using namespace shieldMeshCurves;
    // The first flicker is left out, so it brightens the shell without tinting it. One second
    // after a hit, with nothing stronger running, g = 1 - 0.5 x 0.4 = 0.8 and the factors are
    // (0.92, 1.496, 1.64).
    const float g = std::max({minimum, flicker(flickerTime2), fade(sinceHit, hitColorFadeRate),
                              fade(sinceActivation, activationColorFadeRate)});
    if (g <= 0.0f)
        return glm::vec3(1.0f);
    return glm::vec3(1.0f) + colorShift * std::min(g, 1.0f);
}

glm::vec2 ShieldMesh::getSeparation() const
{
    const float x = shieldMeshCurves::falling(sinceFlash, shieldMeshCurves::flashFadeRate);
    if (x <= 0.0f)
        return glm::vec2(0.0f);
    return glm::vec2(shieldMeshCurves::maxSeparation * x, 0.0f);
}

glm::vec2 ShieldMesh::getOffset() const
{
    // Multiplied in double and narrowed afterwards, which keeps more of the small steps of a large
    // time value.
    const auto t = float(getCurrentTime() * double(shieldMeshCurves::offsetSpeed));
    return glm::vec2(t, t);
}

float ShieldMesh::getBreakDown() const
{
    const float x = shieldMeshCurves::falling(sinceDeactivation, shieldMeshCurves::breakDownRate);
    // Falls fastest at the start: after 0.75 s x is 0.5 and the result is already about 0.29. At
    // the end the sine rounds to 1 in float, which gives the exact 0 that ShieldRenderer tests
    // for.
    return 1.0f - std::sin(shieldMeshCurves::quarterTurn * (1.0f - x));
}

float ShieldMesh::getVisibility() const
{
    // Looked up with tryGet, so a component without entity or shield answers 0 where
    // requireSibling would throw.
    const Shield* shield = getEntity() != nullptr ? getEntity()->tryGet<Shield>() : nullptr;
    if (shield == nullptr || !shield->isActive())
        return 0.0f;
    return std::clamp(glow(0.0f), 0.0f, 1.0f);
}

float ShieldMesh::drawFlickerMoment()
{
    return earliestFlicker + threadRandom().getFloat() * flickerSpan;
}

} // namespace cp
