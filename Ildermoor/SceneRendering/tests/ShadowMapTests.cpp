// The own shadow map component and the cascade choice of the scene shadow map.
#include "Components/BoundingSphere.h"
#include "Components/Entity.h"
#include "Components/Plan.h"
#include "Components/Position.h"
#include "Ildermoor/Rendering/Textures/DepthTexture.h"
#include "Ildermoor/SceneRendering/Shadows/SceneShadowMap.h"
#include "Ildermoor/SceneRendering/Shadows/ShadowMap.h"
#include "Plans/BlockPlan.h"
#include "Plans/Material.h"
#include "Plans/Sphere.h"
#include "Utilities/Color.h"
#include "Utilities/Ray.h"

#include <glm/vec4.hpp>
#include <gtest/gtest.h>
#include <memory>

// Checks the shadow map component and the scene shadow map without drawing anything. The component
// tests follow its texture from the 1 x 1 placeholder to a real size and back, and compare a clone
// with its source. The scene shadow map tests read the bias matrix column by column, then place an
// entity beside the light line and try cascade extents just above, at and just below the limit at
// which its sphere counts as covered.
TEST(ShadowMap, StartsWithThePlaceholderAndKeepsATextureOfTheAskedSize)
{
    cp::ShadowMap shadowMap;
    EXPECT_EQ(shadowMap.getType(), 10502);
    EXPECT_EQ(shadowMap.texture->getWidth(), 1);
    EXPECT_EQ(shadowMap.texture->getHeight(), 1);
    EXPECT_EQ(shadowMap.matrix, Matrix());
    EXPECT_FALSE(shadowMap.hasTexture());

    shadowMap.setSize(512);
    EXPECT_TRUE(shadowMap.hasTexture());
    EXPECT_EQ(shadowMap.texture->getWidth(), 512);
    EXPECT_EQ(shadowMap.texture->getHeight(), 512);

    const DepthTexture* kept = shadowMap.texture.get();
    shadowMap.setSize(512);
    EXPECT_EQ(shadowMap.texture.get(), kept);

    shadowMap.setSize(1);
    EXPECT_FALSE(shadowMap.hasTexture());
}

TEST(ShadowMap, CloneIsAFreshMapWithoutEntity)
{
    Entity owner(nullptr);
    cp::ShadowMap shadowMap(&owner);
    shadowMap.setSize(64);
    // Changes the matrix from its default, so that the comparison with Matrix() below would notice
    // a clone that had copied it.
    shadowMap.matrix[3][0] = 5.0f;

    const std::unique_ptr<cp::BaseComponent> copy(shadowMap.clone());
    const auto& clone = dynamic_cast<const cp::ShadowMap&>(*copy);
    EXPECT_EQ(clone.getEntity(), nullptr);
    EXPECT_EQ(clone.getType(), 10502);
    EXPECT_FALSE(clone.hasTexture());
    EXPECT_EQ(clone.matrix, Matrix());
    EXPECT_NE(clone.texture, shadowMap.texture);
}

// glm indexes by column, so bias[3] is the translation. Each clip coordinate is halved and shifted
// by 0.5: -1 becomes 0, 0 becomes 0.5 and 1 becomes 1.
TEST(SceneShadowMap, BiasMatrixTurnsClipSpaceIntoTextureSpace)
{
    const Matrix bias = SceneShadowMap::biasMatrix();
    EXPECT_EQ(bias[0], glm::vec4(0.5f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(bias[1], glm::vec4(0.0f, 0.5f, 0.0f, 0.0f));
    EXPECT_EQ(bias[2], glm::vec4(0.0f, 0.0f, 0.5f, 0.0f));
    EXPECT_EQ(bias[3], glm::vec4(0.5f, 0.5f, 0.5f, 1.0f));
}

TEST(SceneShadowMap, FindsTheFirstCascadeThatCoversTheWholeSphere)
{
    // A 2 x 2 x 2 block 30 units beside the light line through the origin.
    Entity entity(nullptr);
    cp::Plan plan;
    plan.setPlan(createSingleBlockPlan(glm::vec3(0.0f), glm::vec3(2.0f), 1, Material(0), Color(), Matrix()));
    entity.addComponent(plan);
    cp::Position position;
    position.jumpTo(glm::vec3(30.0f, 0.0f, 5.0f));
    entity.addComponent(position);
    entity.addComponent(cp::BoundingSphere());
    entity.initializeComponents();
    const Sphere& sphere = entity.get<cp::BoundingSphere>().getSphere();
    ASSERT_GT(sphere.radius, 0.0f);

    SceneShadowMap shadowMap;
    // The direction has length 2, so the test also covers a light direction that is not
    // normalised.
    shadowMap.lightDirection = glm::vec3(0.0f, 0.0f, -2.0f);
    EXPECT_EQ(shadowMap.findCascade(entity), nullptr) << "no cascades yet";

    // The limit of the cascade choice: the distance of the sphere's centre from the light line
    // plus the sphere's diameter. An extent has to exceed it, as the cases on either side show.
    const float covering = Ray(glm::vec3(0.0f), shadowMap.lightDirection).distance(sphere.center) + 2.0f * sphere.radius;
    struct Case
    {
        const char* name;
        float firstExtent;
        float secondExtent;
        int found; // -1 for none
    };
    const Case cases[] = {
        {"the first covers it", covering + 0.01f, 400.0f, 0},
        {"an extent equal to distance plus diameter does not cover", covering, 400.0f, 1},
        {"none covers it", covering - 0.01f, covering, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Fresh cascades for each case, so that no extent is left over from the case before.
        shadowMap.cascades.assign(2, SceneShadowMap::Cascade());
        shadowMap.cascades[0].extent = c.firstExtent;
        shadowMap.cascades[1].extent = c.secondExtent;
        const SceneShadowMap::Cascade* found = shadowMap.findCascade(entity);
        // Compares addresses: the result must point into the cascades vector itself, not at a
        // copy.
        EXPECT_EQ(found, c.found < 0 ? nullptr : &shadowMap.cascades[size_t(c.found)]);
    }

    // An entity without a bounding sphere gets no cascade, even though cascades exist by now.
    Entity withoutSphere(nullptr);
    EXPECT_EQ(shadowMap.findCascade(withoutSphere), nullptr);
}
