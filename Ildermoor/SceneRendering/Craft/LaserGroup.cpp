/*
 * Turns the scene's beam shots and the turrets' firing beam weapons into lasers and writes them
 * all as ribbons into one vertex stream. An update gathers both kinds, ages them and then refills
 * the stream; render only draws what the last update left there. One-shot lasers live on their own
 * until their time is up, while continuous ones are kept under turret and weapon index and get new
 * end points on each update. Hits, sparks and glows are worked out while the ribbons are written,
 * so they are renewed with every update too.
 */
#include "LaserGroup.h"

#include "Components/Entity.h"
#include "Components/Intersection.h"
#include "Components/Turret.h"
#include "Components/Turrets.h"
#include "Components/Weapons.h"
#include "Game/Weapon.h"
#include "Ildermoor/Rendering/Camera/Camera.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Rendering/GL/RequireRendering.h"
#include "LaserRibbon.h"
#include "LaserShapes.h"
#include "Scene/Beam.h"
#include "Scene/IClientScene.h"
#include "Scene/Scene.h"
#include "Utilities/Clock.h"
#include "Utilities/Matrix.h"
#include "Utilities/Random.h"
#include "Utilities/Ray.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <set>

namespace
{

// The laser's colour as floats at its age: faded linearly to 0 over the
// last fade seconds of its lifetime when it fades.
glm::vec4 fadedLaserColor(const Color& color, const Laser& laser)
{
    // Without a fade the division below would be by zero. With lifetime 0.4 and fade 0.3 the
    // factor is 1 up to time 0.1, 0.5 at 0.25 and 0 from 0.4 on.
    if (laser.fade == 0.0f)
        return color.toVec4();
    return color.toVec4() * std::clamp((laser.lifetime - laser.time) / laser.fade, 0.0f, 1.0f);
}

// A new laser of the beam's shape, size, widths and animation; the texture
// moves against the beam's animation speed.
Laser laserLike(const Beam& beam)
{
    Laser laser;
    laser.shape = beam.shape;
    laser.size = beam.size;
    laser.width = beam.width;
    laser.auraWidth = beam.auraWidth;
    laser.animationSpeed = -beam.animationSpeed;
    laser.animationAcceleration = beam.animationAcceleration;
    return laser;
}

} // namespace

LaserGroup::LaserGroup(IClientScene* scene) : scene(scene)
{
}

void LaserGroup::update(float dt)
{
    // Gathering comes before ageing, so a new laser is already dt old when first drawn. Stale
    // turrets go before the turrets are followed, and build comes last so that it sees the final
    // positions and ages.
    collectOneShotBeams();
    dropStaleContinuousBeams();
    collectContinuousBeams();
    advance(dt);
    build();
}

void LaserGroup::render()
{
    Rendering& rendering = requireRendering("LaserGroup");
    rendering.setBlendMode(Rendering::BlendMode::Additive);
    rendering.disableZWrite();
    renderer.render(stream);
}

Laser LaserGroup::oneShotLaser(const Beam& beam)
{
    Laser laser = laserLike(beam);
    laser.ignoredEntity = beam.craft;
    laser.start = beam.position;
    laser.end = beam.position + beam.direction * beam.length;
    laser.lifetime = oneShotLifetime;
    laser.fade = oneShotFade;
    laser.length = beam.length;
    laser.innerColor = beam.innerColor;
    laser.outerColor = beam.outerColor;
    return laser;
}

Laser LaserGroup::continuousLaser(const Beam& beam, int shipIndex)
{
    Laser laser = laserLike(beam);
    laser.ignoredEntity = shipIndex;
    // A random phase keeps spirals that start together from turning in step.
    laser.phase = threadRandom().getFloat(0.0f, 30.0f);
    laser.innerColor = beam.innerColor * 2.0f;
    laser.outerColor = beam.outerColor * 2.0f;
    return laser;
}

void LaserGroup::collectOneShotBeams()
{
    // Nothing checks for duplicates: a beam still listed at the next update gives another laser.
    for (const Beam* beam : scene->getScene().getBeams())
        if (beam->shape != 0)
            oneShotLasers.push_back(oneShotLaser(*beam));
}

void LaserGroup::dropStaleContinuousBeams()
{
    if (continuousLasers.empty())
        return;
    std::set<const cp::Turret*> present;
    for (const Entity* entity : scene->getScene().getEntitiesWithComponent(int(cp::Turret::componentType)))
        if (const auto* turret = entity->tryGet<cp::Turret>())
            present.insert(turret);
    // The turret pointers in the keys are only compared as addresses, so a key whose turret has
    // been destroyed is not dereferenced here.
    std::erase_if(continuousLasers, [&](const auto& entry) { return !present.contains(entry.first.first); });
}

void LaserGroup::collectContinuousBeams()
{
    for (Entity* ship : scene->getScene().getEntitiesWithComponent(int(cp::Turrets::componentType)))
    {
        const auto* hull = ship->tryGet<cp::Intersection>();
        for (cp::Turret* turret : ship->get<cp::Turrets>().getTurrets())
            followTurret(*turret, ship->getIndex(), hull);
    }
}

void LaserGroup::followTurret(cp::Turret& turret, int shipIndex, const cp::Intersection* hull)
{
    const Matrix frame = turret.getFrame();
    const glm::vec3 direction = frame.getLook();
    cp::Weapons& weapons = turret.getWeapons();
    const std::vector<Weapon>& list = weapons.getWeapons();
    for (std::size_t i = 0; i < list.size(); ++i)
    {
        const Beam* beam = list[i].shot.getBeam();
        if (!list[i].continuous || beam == nullptr || beam->shape == 0)
            continue;
        const glm::vec3 muzzle = frame.transformCoord(list[i].localPosition);
        // The key includes the weapon index because one turret may carry several beam weapons,
        // each with its own laser.
        const ContinuousKey key(&turret, int(i));
        // A beam that would cut through its own ship is not shown.
        if (!weapons.isFiring() || (hull != nullptr && hull->intersectRay(Ray(muzzle, direction * beam->length))))
        {
            continuousLasers.erase(key);
            continue;
        }
        // An existing laser is kept rather than remade, so its phase, age and texture movement run
        // on without a jump; only the start, end and length are overwritten below.
        const auto [entry, made] = continuousLasers.try_emplace(key);
        Laser& laser = entry->second;
        if (made)
            laser = continuousLaser(*beam, shipIndex);
        laser.start = muzzle;
        laser.end = muzzle + direction * beam->length;
        laser.length = beam->length;
    }
}

void LaserGroup::advance(float dt)
{
    // Removal precedes ageing, so a laser that passes its lifetime in this step is still built
    // once. With steps of 0.25 it is drawn at 0.25 and at 0.5, the second time faded to black, and
    // goes in the next update.
    std::erase_if(oneShotLasers, [](const Laser& laser) { return laser.time > laser.lifetime; });
    for (Laser& laser : oneShotLasers)
        laser.update(dt);
    for (auto& [key, laser] : continuousLasers)
        laser.update(dt);
}

void LaserGroup::build()
{
    const glm::vec3 eye = requireRendering("LaserGroup").getCamera().getPosition();
    // The running vertex count is where the next laser starts writing, and at the end it tells the
    // stream how much was filled.
    std::size_t count = 0;
    for (const Laser& laser : oneShotLasers)
        count += buildLaser(laser, count, eye);
    for (const auto& [key, laser] : continuousLasers)
        count += buildLaser(laser, count, eye);
    stream.unlock(unsigned(count));
}

std::size_t LaserGroup::buildLaser(const Laser& laser, std::size_t first, const glm::vec3& eye)
{
    std::vector<ParticleVertex>& vertices = stream.lock();
    // Room is counted in whole ribbon segments. The return at zero also keeps the unsigned room -
    // 1 below from wrapping round.
    const std::size_t room = (vertices.size() - first) / laserVerticesPerSegment;
    if (room == 0)
        return 0;
    Random& random = threadRandom();

    glm::vec3 end = laser.end;
    float length = laser.length;
    glm::vec3 hit(0.0f);
    // A hit shortens only the local end and length. The stored laser keeps its full reach, so the
    // beam extends again as soon as the obstacle is gone.
    if (scene->getScene().intersectRay(laser.ignoredEntity, Ray(laser.start, laser.end - laser.start), hit))
    {
        end = hit;
        length = glm::length(hit - laser.start);
        const Color sparkColor((laser.outerColor.toVec3() + laser.innerColor.toVec3()) * 0.5f);
        for (int spark = 0; spark < 2; ++spark)
            scene->addSpark(hit, random.getVector(-0.5f, 0.5f), 0.5f, 0.5f, sparkColor);
    }

    std::vector<glm::vec3> points{laser.start};
    if (laser.shape == Laser::lightningShape)
    {
        const std::vector<glm::vec3> bolt = lightningPoints(laser.start, end, length, laser.size, room);
        points.insert(points.end(), bolt.begin(), bolt.end());
    }
    else if (laser.shape == Laser::spiralShape)
    {
        // One segment is held back for the closing end point: with room for 10, a start, 9 spiral
        // points and the end are 11 points and thus 10 segments. A shape that is neither lightning
        // nor spiral gets just start and end, one segment.
        const std::vector<glm::vec3> spiral = spiralPoints(laser.start, end, length, laser.size, laser.animationSpeed,
                                                           laser.phase, getCurrentTime(), room - 1);
        points.insert(points.end(), spiral.begin(), spiral.end());
    }
    points.push_back(end);

    LaserRibbonStyle style;
    style.inner = fadedLaserColor(laser.innerColor, laser);
    style.outer = fadedLaserColor(laser.outerColor, laser);
    // The aura flickers from frame to frame; the core does not.
    const float flicker = random.getFloat(0.6f, 1.2f);
    // The fade has scaled alpha as well; setting it back to 1 leaves the dimming to red, green and
    // blue, which suffices under additive blending.
    style.outer = glm::vec4(glm::vec3(style.outer) * flicker, 1.0f);
    style.inner.a = 1.0f;
    style.width = laser.width;
    style.auraWidth = laser.auraWidth;
    style.textureStart = laser.textureOffset;
    // Tying the texture span to the length keeps the pattern's scale when a hit shortens the beam:
    // 50 units show 5 texture widths, 20 units show 2.
    style.textureEnd = laser.textureOffset + 0.1f * length;

    // The glows take the faded colours, and the outer ones the flicker too, so they dim together
    // with the ribbon.
    const Color inner(style.inner);
    const Color outer(style.outer);
    scene->addGlow(laser.start, laser.width, inner);
    scene->addGlow(laser.start, 1.5f * laser.width, inner);
    scene->addGlow(laser.start, laser.auraWidth, outer);
    scene->addGlow(laser.start, 1.5f * laser.auraWidth, outer);

    return writeLaserRibbon(vertices, first, points, style, eye);
}
