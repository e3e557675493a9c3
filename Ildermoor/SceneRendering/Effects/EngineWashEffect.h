// The wash of the engines: every craft with a cp::Engine near and in view of
// the player's camera shows a glow at the back face of each engine block
// (block type 3); the player's own craft, while its throttle (the control
// unit's controlValue) is above 0, emits sparks from those faces instead.
//
// Per frame, over a copy of the scene's entities with a cp::Engine:
//   - cp::BoundingSphere and cp::Engine are required; a craft whose sphere
//     centre lies more than 300 units from the camera, or whose sphere the
//     camera does not see, is skipped; without a player camera nothing shows.
//   - cp::Plan is used (no plan, no wash); cp::Position is required.
//   - Glows: at the centre of the block's back face (-z, in the craft's frame,
//     taken into the world), size 3 x min(s.x / 2, s.y / 2), the material's
//     colour x 1.5 (clamped).
//   - Sparks (the player's craft, cp::ControlUnit required, throttle t > 0):
//     per engine block of size s, spark size r = min(s.x, s.y, s.x / 2); two
//     sparks when 0.75 < s.x / s.y < 1.5, else int(max(s.x s.y / r, 1)) + 1.
//     Each spark: offset = getVector((r - s / 2), (s / 2 - r)) (3 draws), at
//     (c.x + offset.x, c.y + offset.y, c.z - s.z / 2) in the craft's frame;
//     velocity (0, 0, -getFloat(3, 8) t) (1 draw); lifetime 0.4 when the
//     engine boosts, else 0.2; when boosting, test(0.2) (1 draw) and on
//     success j = getVector(-2, 2) (3 draws), velocity 2 (j.x, j.y, v.z +
//     j.z) and half the lifetime; cp::EntityType required: a drone's
//     velocity x 0.15; then velocity x 2.5. Colour: the material's colour x
//     0.2 x (2.5 boosting, else 0.75). Added with damping 0, attached to the
//     craft's index so that they move with it.
//
// Units: world units and seconds. Random draws: threadRandom, in the order
// above. Threads: the main thread only.
#pragma once

#include "Effect.h"

#include <glm/vec3.hpp>

class BlockPlanItem;
class Entity;
class Matrix;

namespace cp
{
class Engine;
class Plan;
} // namespace cp

class EngineWashEffect final : public Effect
{
public:
    // Beyond this distance from the camera a craft shows no wash.
    static constexpr float washDistance = 300.0f;
    static constexpr float droneSlowdown = 0.15f;

    explicit EngineWashEffect(IClientScene* scene);

    void update(float dt) override;

private:
    void washCraft(const Entity& craft, const cp::Engine& engine, int playerCraftIndex);
    void addGlows(const cp::Plan& plan, const Matrix& transform);
    void addSparks(const Entity& craft, const cp::Plan& plan, float throttle, bool boosting);
    void addEngineSparks(const BlockPlanItem& engine, float throttle, bool boosting, bool drone, int craftIndex);
};
