// The depth passes of the sun shadows, run in the frame's update before
// anything is drawn: the own map of the player's craft (cp::ShadowMap) and
// the three cascades of the scene's SceneShadowMap. Outside a game session
// (menu background, ship viewer, loading screen) a renderer without scene
// draws the own map of the one craft shown, with that craft alone.
//
// Casters: the entities whose plans have more than
// Graphics.MaxInstancingBlocks blocks near the segment from a map's centre
// towards the light, found through the scene's octree; hologram groups
// (category 20) never cast into the scene map or a complex own map, but do
// into the map of a single object.
//
// Errors: a required component that an entity lacks throws the lookup's
// std::runtime_error "Component <name> not found"; renderDepthPass looks all
// of its components up before it changes any GL state.
//
// Units: world units; sizes of textures in texels.
//
// Threads: the main thread only (the GL context); nothing is locked.
#pragma once

#include <glm/vec3.hpp>
#include <vector>

class Entity;
class IRenderedScene;
class LightSetup;
class Matrix;
class Ray;
class SceneShadowMap;
template <typename T> class Octree;

class ShadowMapRenderer
{
public:
    explicit ShadowMapRenderer(IRenderedScene* scene = nullptr);

    // The scene served (not owned); null outside a game session.
    void setScene(IRenderedScene* scene);

    // Renders the own map of the player's craft while it is in range and in
    // view of the player's camera, and shrinks every other own map of the
    // scene to 1 x 1. Nothing without a scene; no render while the scene
    // has no light or no player camera.
    void renderObjectShadowMaps();
    // Creates the three cascades on first use and renders them with the
    // rendering's current camera. Nothing without a scene or its light.
    void renderSceneShadowMap(SceneShadowMap& shadowMap);
    // Renders the own map of one entity (cp::BoundingSphere, cp::Position and
    // cp::ShadowMap required) under the light; works with or without scene.
    void renderDepthPass(Entity& entity, const LightSetup& lighting);
    // Draws the casters near the segment from centre towards the light into
    // the current render target; nothing without a scene.
    void renderCasters(const Matrix& lightViewProjection, const glm::vec3& centre, float size,
                       const glm::vec3& lightDirection);
    // Draws the plan of one entity into the current render target.
    void renderObject(Entity& entity, const Matrix& lightViewProjection);
    // Appends, in walk order, the large entities of the node and of the
    // children whose boxes grown by size the ray's segment meets.
    void collectCasters(const Octree<Entity*>& node, const Ray& ray, float size, std::vector<Entity*>& casters);

private:
    IRenderedScene* scene = nullptr;
};
