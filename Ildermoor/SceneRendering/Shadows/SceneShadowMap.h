// The sun shadow of a whole scene: three square depth textures of growing
// extent (200, 400 and 800 world units), centred a little ahead of the
// camera, into which every large entity near the light path is drawn. The
// shadow-map renderer fills it in the frame's update; the plan renderer
// picks for each craft the first cascade that covers it.
//
// Empty until the first render (no cascades, light direction zero), then
// exactly three cascades that are never removed.
//
// Units: world units; the shadow matrices map world points into depth
// texture coordinates, all three in 0..1.
//
// Threads: the main thread only (the textures belong to the GL context).
#pragma once

#include "Utilities/Matrix.h"

#include <glm/vec3.hpp>
#include <memory>
#include <vector>

class DepthTexture;
class Entity;

class SceneShadowMap
{
public:
    struct Cascade
    {
        // Edge length of the square the cascade covers.
        float extent = 0.0f;
        // The world point the cascade is centred on.
        glm::vec3 centre = glm::vec3(0.0f);
        // World to light clip space: light projection times light view.
        Matrix lightViewProjection;
        // World to depth-texture coordinates: biasMatrix times lightViewProjection.
        Matrix shadowMatrix;
        std::shared_ptr<DepthTexture> depthTexture;
    };

    // Turns clip coordinates -1..1 into texture coordinates 0..1: columns
    // (0.5, 0, 0, 0), (0, 0.5, 0, 0), (0, 0, 0.5, 0), (0.5, 0.5, 0.5, 1).
    static Matrix biasMatrix();

    // The first cascade whose extent is greater than the distance of the
    // entity's bounding-sphere centre from the line through the cascade's
    // centre along lightDirection plus the sphere's diameter; null when none
    // covers it or the entity has no cp::BoundingSphere.
    const Cascade* findCascade(const Entity& entity) const;

    // The light direction of the last render; zero until then.
    glm::vec3 lightDirection = glm::vec3(0.0f);
    std::vector<Cascade> cascades;
};
