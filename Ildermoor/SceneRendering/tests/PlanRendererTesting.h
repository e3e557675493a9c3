// Shared pieces of the plan renderer's tests and benchmark: craft made of a
// few blocks outside any scene, the shadow settings held for a test, the
// camera of a test, and reading back what a draw left in a program.
#pragma once

#include "Components/BoundingSphere.h"
#include "Components/Entity.h"
#include "Components/Plan.h"
#include "Components/Position.h"
#include "Ildermoor/Rendering/Camera/Camera.h"
#include "Ildermoor/Rendering/GL/OpenGL.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/SceneRendering/Craft/HangarDoorMesh.h"
#include "Ildermoor/SceneRendering/Sky/LightSetup.h"
#include "Ildermoor/SceneRendering/Blocks/PlanMesh.h"
#include "Ildermoor/SceneRendering/Shadows/ShadowMap.h"
#include "Ildermoor/Settings/GraphicsTuning.h"
#include "Plans/BlockPlan.h"
#include "Plans/Material.h"
#include "Utilities/Color.h"
#include "Utilities/Matrix.h"

#include <array>
#include <glm/vec3.hpp>
#include <vector>

namespace planRendererTesting
{

// A block type of each category 0 to 20.
constexpr std::array<int, 21> blockTypeOfCategory = {1,  2,  3,  4,  6,   5,   7,   8, 50, 52, 51,
                                                     53, 54, 60, 10, 150, 170, 180, 9, 11, 190};

struct BlockOfCraft
{
    int type = 1;
    int material = 0;
};

// What a craft has besides its plan, position and plan mesh.
struct CraftParts
{
    bool boundingSphere = true;
    bool hangarDoors = true;
    // 0: no own shadow map; else its texture's edge.
    int ownShadowMapEdge = 0;
    bool position = true;
};

// Unit blocks along x, 2 apart, the first the root; the craft at the translation.
class TestCraft
{
public:
    explicit TestCraft(const std::vector<BlockOfCraft>& blocks, const glm::vec3& translation = glm::vec3(0.0f),
                       const CraftParts& parts = CraftParts())
        : entity(nullptr)
    {
        BlockPlan body;
        for (std::size_t k = 0; k < blocks.size(); ++k)
            body.addBlock({2.0f * float(k), 0, 0}, {1, 1, 1}, k == 0 ? -1 : 0, int(k), Color(0xFFC0C0C0u),
                          Material(blocks[k].material), Matrix(), blocks[k].type);
        cp::Plan plan;
        plan.setPlan(body);
        entity.addComponent(plan);
        if (parts.position)
        {
            cp::Position position;
            position.jumpTo(translation);
            entity.addComponent(position);
        }
        if (parts.boundingSphere)
            entity.addComponent(cp::BoundingSphere());
        entity.addComponent(cp::PlanMesh());
        if (parts.hangarDoors)
            entity.addComponent(cp::HangarDoorMesh());
        if (parts.ownShadowMapEdge != 0)
            entity.addComponent(cp::ShadowMap());
        entity.initializeComponents();
        if (parts.ownShadowMapEdge != 0)
            entity.get<cp::ShadowMap>().setSize(parts.ownShadowMapEdge);
    }

    cp::Plan* plan() { return &entity.get<cp::Plan>(); }
    cp::PlanMesh& mesh() { return entity.get<cp::PlanMesh>(); }

    Entity entity;
};

// The shadow and ambient-occlusion settings of the graphics tuning for the
// object's lifetime: no ambient-occlusion jobs, shadows as by default
// unless a test changes them.
class TunedShadows
{
public:
    TunedShadows()
        : tuning(GraphicsTuning::instance()), saved{tuning.PlayerShadows, tuning.LargeObjectShadows, tuning.SoftShadows,
                                                    tuning.AmbientOcclusionEnabled},
          savedRange(tuning.ShadowRange)
    {
        tuning.PlayerShadows = true;
        tuning.LargeObjectShadows = true;
        tuning.SoftShadows = false;
        tuning.AmbientOcclusionEnabled = false;
        tuning.ShadowRange = 500.0f;
    }

    ~TunedShadows()
    {
        tuning.PlayerShadows = saved[0];
        tuning.LargeObjectShadows = saved[1];
        tuning.SoftShadows = saved[2];
        tuning.AmbientOcclusionEnabled = saved[3];
        tuning.ShadowRange = savedRange;
    }

    TunedShadows(const TunedShadows&) = delete;
    TunedShadows& operator=(const TunedShadows&) = delete;

    GraphicsTuning& tuning;

private:
    std::array<bool, 4> saved;
    float savedRange;
};

// The rendering's camera at eye looking at the origin, up +y, for the object's lifetime.
class CameraLookingAtOrigin
{
public:
    CameraLookingAtOrigin(Rendering& rendering, const glm::vec3& eye) : rendering(rendering)
    {
        rendering.pushCamera();
        Camera camera;
        camera.lookAt(eye, glm::vec3(0.0f), glm::vec3(0, 1, 0));
        rendering.setCamera(camera);
    }
    ~CameraLookingAtOrigin() { rendering.popCamera(); }
    CameraLookingAtOrigin(const CameraLookingAtOrigin&) = delete;
    CameraLookingAtOrigin& operator=(const CameraLookingAtOrigin&) = delete;

private:
    Rendering& rendering;
};

// The default light, as a scene without a sky gives it.
inline LightSetup defaultLight()
{
    LightSetup light;
    light.makeDefault();
    return light;
}

// The texture bound for the sampler of a bound program, on the target.
inline GLuint textureOfSampler(Rendering& rendering, GLuint program, const char* sampler, GLenum binding)
{
    GLint unit = -1;
    ::glGetUniformiv(program, ::glGetUniformLocation(program, sampler), &unit);
    rendering.setActiveTexture(GL_TEXTURE0 + GLuint(unit));
    GLint texture = 0;
    ::glGetIntegerv(binding, &texture);
    rendering.setActiveTexture(GL_TEXTURE0);
    return GLuint(texture);
}

} // namespace planRendererTesting
