// Every visible beam of the scene, drawn as camera-facing ribbons (Laser,
// LaserRibbon): one-shot beams made from the scene's Beam shots, which fade
// for 0.4 s, and continuous beams of the turrets' firing beam weapons, which
// follow their turret from frame to frame. Nobody adds beams from outside:
// both kinds come from the game state on every update.
//
// update(dt):
//   1. one-shot beams: a laser per Beam of the scene (Scene::getBeams) of a
//      shape other than 0: skipping the beam's craft, from its position
//      along its direction x length, lifetime 0.4, fade 0.3, the beam's
//      length, shape, size, widths, acceleration and colours, minus its
//      animation speed;
//   2. the continuous beams of turret components (cp::Turret) no longer in
//      the scene go;
//   3. continuous beams: per ship with cp::Turrets, per turret in its list,
//      per continuous beam weapon i of a shape other than 0: the muzzle is
//      the weapon's local position in the turret's weapon frame, the
//      direction the frame's look axis. Not firing (cp::Weapons), or a ray
//      along the beam's length that hits the ship's own cp::Intersection:
//      the beam of (turret, i) goes. Otherwise the beam is made when new
//      (skipping the ship, phase getFloat(0, 30), no lifetime and no fade,
//      the weapon's beam with its colours doubled, clamped) and gets the
//      muzzle, the far end and the length;
//   4. one-shot beams older than their lifetime go, then every laser ages
//      (Laser::update);
//   5. the stream is rebuilt: the one-shot beams in order, then the
//      continuous ones by (turret, weapon index). Per laser: the first hit
//      of the segment start to end (Scene::intersectRay, skipping the
//      ignored entity) shortens it, with two world sparks there (velocity
//      getVector(-0.5, 0.5), size 0.5, lifetime 0.5, red, green and blue the
//      averages of both colours); the points (lightning and spiral over the
//      shortened length, LaserShapes); the colours as floats, faded linearly
//      to 0 over the last fade seconds of the lifetime (with a fade), the
//      outer one's red, green and blue times getFloat(0.6, 1.2), both with
//      alpha 1; four glows at the start (width and 1.5 width in the inner
//      colour, aura width and 1.5 aura width in the outer one); the ribbon
//      facing the eye of Rendering's camera, with the core texture from the
//      texture offset to offset + 0.1 x length.
//      Once no segment fits into the stream any more, the remaining lasers
//      are left out; a lightning bolt splits no further than the stream can
//      take.
//
// render: blend mode Additive and depth writes off, both left so, then the
// stream through the fragment shader "texturedcolor" with
// "data/textures/beam.png".
//
// The scene is not owned and must outlive the group. GL objects: the
// stream's (a BillboardStream of 500000 quads), made by the constructor;
// destroy the group while the context lives. Errors: update and render throw
// std::runtime_error without a reachable Rendering; update throws the lookup
// error of a turret entity without cp::Position or cp::Weapons.
//
// Threads: the main thread, which holds the GL context, only.
#pragma once

#include "Ildermoor/Rendering/Drawing/BillboardRenderer.h"
#include "Ildermoor/Rendering/Drawing/BillboardStream.h"
#include "Laser.h"
#include "Ildermoor/SceneRendering/Effects/ParticleGroup.h"

#include <cstddef>
#include <glm/vec3.hpp>
#include <map>
#include <utility>
#include <vector>

class Beam;
class Entity;
class IClientScene;
class Weapon;

namespace cp
{
class Intersection;
class Turret;
} // namespace cp

class LaserGroup final : public ParticleGroup
{
public:
    static constexpr unsigned capacityQuads = 500000;
    static constexpr float oneShotLifetime = 0.4f;
    static constexpr float oneShotFade = 0.3f;
    // A turret's component and the index of one of its weapons.
    using ContinuousKey = std::pair<const cp::Turret*, int>;

    explicit LaserGroup(IClientScene* scene);

    void update(float dt) override;
    void render() override;

    const std::vector<Laser>& getOneShotLasers() const { return oneShotLasers; }
    const std::map<ContinuousKey, Laser>& getContinuousLasers() const { return continuousLasers; }
    BillboardStream& getStream() { return stream; }
    const BillboardRenderer& getRenderer() const { return renderer; }

private:
    IClientScene* scene;
    std::vector<Laser> oneShotLasers;
    std::map<ContinuousKey, Laser> continuousLasers;
    BillboardStream stream{4 * capacityQuads};
    BillboardRenderer renderer{"texturedcolor", "data/textures/beam.png"};

    void collectOneShotBeams();
    void dropStaleContinuousBeams();
    void collectContinuousBeams();
    void followTurret(cp::Turret& turret, int shipIndex, const cp::Intersection* hull);
    void advance(float dt);
    void build();
    // Writes the laser's ribbon from vertices[first] on; returns the count written.
    std::size_t buildLaser(const Laser& laser, std::size_t first, const glm::vec3& eye);

    static Laser oneShotLaser(const Beam& beam);
    static Laser continuousLaser(const Beam& beam, int shipIndex);
};
