/*
 * Checks that the message clones the components of the entity it is built from, and that copying
 * the message clones those clones once more. Index and flag go along both times.
 */
#include "MessageBytes.h"

#include "Components/Entity.h"
#include "Components/EntityDescriptor.h"
#include "Components/Name.h"
#include "Components/Velocity.h"
#include "Messages/CreateEntityMessage.h"
#include "Scene/tests/TestScene.h"

#include <gtest/gtest.h>
#include <typeinfo>

namespace
{

// The two descriptors hold components of the same types and full forms, but none in common.
void expectClones(const ComponentHolder& clones, const ComponentHolder& source)
{
    // Equal sizes, and a lookup by each source type that throws when the type is absent, together
    // prove that both hold the same set of types.
    ASSERT_EQ(clones.getComponents().size(), source.getComponents().size());
    for (const auto& [type, component] : source.getComponents())
    {
        SCOPED_TRACE(type);
        const cp::BaseComponent* clone = clones.getComponents().at(type);
        EXPECT_NE(clone, component);
        // Bytes alone would not tell a clone of another class with the same stream form.
        EXPECT_EQ(typeid(*clone), typeid(*component));
        EXPECT_EQ(streamFormOf(*clone), streamFormOf(*component));
    }
}

} // namespace

TEST(CreateEntityMessage, HoldsClonesOfTheEntitysComponentsAndACopyClonesThemAgain)
{
    TestScene scene;
    Entity entity(&scene);
    entity.setIndex(9);
    entity.addComponent(int(cp::ComponentType::Velocity));
    entity.get<cp::Velocity>().setVelocity(glm::dvec3(1.0, 2.0, 3.0));
    entity.addComponent(int(cp::ComponentType::Name));
    entity.get<cp::Name>().setName("Kestrel");

    const CreateEntityMessage message(Coordinates(3, 4), entity, true);
    EXPECT_EQ(message.getDescriptor().index, 9);
    EXPECT_TRUE(message.flag);
    expectClones(message.getDescriptor(), entity);

    const CreateEntityMessage copy(message);
    EXPECT_EQ(copy.getDescriptor().index, 9);
    EXPECT_TRUE(copy.flag);
    // Measured against the message rather than the entity, so a copy that shared the message's
    // components would fail.
    expectClones(copy.getDescriptor(), message.getDescriptor());
}
