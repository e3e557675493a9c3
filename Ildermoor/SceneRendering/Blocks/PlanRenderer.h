// The renderer of craft plans: draws the plan meshes of a list of entities,
// gathered by shading, so that each distinct shader set-up is made once per
// call however many craft share it.
//
// A call of renderEntities culls each entity by its cp::BoundingSphere
// against the current camera (an entity without one is never culled), skips
// one without cp::PlanMesh, and files every group of its prepared plan mesh
// under the Shading (category, material, the entity's shadow flags). It then
// draws two stages, each a depth pre-pass and a shaded pass: first every
// category but glass (16) and hologram (20), framework (18) in the shaded
// pass only; then glass and hologram. The hangar barriers of the listed
// entities come last. Groups draw by ascending category, material and
// flags; the entities of a group in list order. An empty or fully culled
// list makes no GL call.
//
// Render state: render leaves z test and write on, face culling on and the
// blend mode as the last group set it; the barrier pass puts back the z
// pair it found and leaves blending Additive.
//
// Shadows: an entity uses its own ready cp::ShadowMap where it has one, else
// the cascade of sceneShadowMap that covers it, else none. sceneShadowMap is
// the owner's (the client scene stores it every update; one-off views leave
// it null) and must live through the calls.
//
// The hangar barrier's noise texture (256 x 256 RGBA clouds of seed 123) is
// process-wide, made by the first barrier pass and kept to the end of the
// program; the barrier's animation offset, also process-wide, grows by 0.01
// per barrier pass.
//
// Errors: a drawn entity without cp::Position, a listed hangar entity without
// cp::HangarDoorMesh and a framework entity without cp::PlanMesh throw
// ComponentHolder's std::runtime_error "Component <name> not found", which
// leaves the call at once: what was drawn stays, and so does the render
// state of that moment. No reachable Rendering throws std::runtime_error
// before any GL call. Shader build failures go to Shader's error handler.
//
// Threads: the thread of the GL context only; prepare may post
// ambient-occlusion jobs to the worker pool.
#pragma once

#include "Ildermoor/SceneRendering/SceneRenderer.h"
#include "Utilities/Matrix.h"

#include <compare>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class Entity;
class Mesh;
class SceneShadowMap;
class Shader;

namespace cp
{
class Plan;
}

class PlanRenderer : public SceneRenderer
{
public:
    // The key of every group map, ordered by category, then material, then
    // flags, as signed values.
    struct Shading
    {
        int32_t category = 0;
        int32_t material = 0;
        // The shadow flags: 0, or 2 (SHADOW) with 4 (SOFT_SHADOWS) on top.
        int32_t flags = 0;

        auto operator<=>(const Shading&) const = default;
    };

    // One entity's share of a group: the meshes are the plan mesh's, shared.
    struct EntityMeshes
    {
        Entity* entity = nullptr;
        std::vector<std::shared_ptr<Mesh>> meshes;
    };

    using Group = std::vector<EntityMeshes>;
    using GroupMap = std::map<Shading, std::shared_ptr<Group>>;

    // The maps of one call. The pass maps hold the master map's vectors.
    struct Passes
    {
        GroupMap master;
        GroupMap firstShaded;
        GroupMap firstDepth;
        GroupMap secondShaded;
        GroupMap secondDepth;
        // Once per hangar group of an entity.
        std::vector<Entity*> barriers;
    };

    static constexpr int32_t shadowFlag = 2;
    static constexpr int32_t softShadowFlag = 4;

    explicit PlanRenderer(const LightSetup& lighting);

    void renderEntities(const std::vector<cp::Plan*>& plans);
    // renderEntities with the one plan.
    void renderEntityPlans(cp::Plan* plan);

    // Steps of renderEntities, open to the benchmark and the tests.
    //
    // Sets viewProjection from the current camera, then culls, prepares and
    // files the entities; no GL call but those of the plan meshes' builds.
    Passes collectPasses(const std::vector<cp::Plan*>& plans);
    // The depth pre-pass over depth, then the shaded pass over shaded.
    void render(const GroupMap& shaded, const GroupMap& depth);
    // The barrier pass over the listed entities, inside a saved z pair.
    void renderBarriers(const std::vector<Entity*>& entities);

    // 0, or shadowFlag (with softShadowFlag under Graphics.SoftShadows) when
    // the entity's own ready map is in range (Graphics.PlayerShadows on,
    // camera nearer than the sphere's radius plus Graphics.ShadowRange) or,
    // failing that, a cascade covers it (Graphics.LargeObjectShadows on).
    // Needs cp::Position; an entity without cp::BoundingSphere gets 0.
    int32_t getShadowFlags(const Entity& entity) const;

    // The barrier shader: state (culling on, Additive, z write off), the
    // advanced offset, program, colours, noise texture and light.
    void hangarBarrierSetup(Shader& shader);

    // The group-wide set-up of an empty shader: render state, defines,
    // program, the category's and the tier's textures and values, the
    // tier's surface values and the light. Leaves the shader unbound.
    void loadTextures(Shader& shader, const Shading& shading);
    // The entity's matrices, its shadow source (binding the shader again when
    // there is one) and the category's own values; for framework also the
    // back faces, drawn here.
    void dynamicSetup(Shader& shader, const Shading& shading, const Entity& entity);

    // Not owned; null in one-off views.
    SceneShadowMap* sceneShadowMap = nullptr;
    // Of the current camera: the view, then the projection.
    Matrix viewProjection;

private:
    void collectEntity(Passes& passes, Entity& entity);
    void setShadowUniforms(Shader& shader, const Entity& entity, const Matrix& world) const;
};
