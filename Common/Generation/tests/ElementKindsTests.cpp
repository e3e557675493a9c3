/*
 * Checks elements::makeKindElement, which turns a kind number from 0 to 6 into an element that is
 * already generated. The tests cast the result back to its concrete class and compare it with the
 * scales of the description. Expected random values come from a second source of the same seed
 * that repeats the draws in the same order, or from a seed searched for in advance. A change in
 * the order or number of draws can therefore break these tests even when the elements still look
 * right.
 */
#include "Generation/ElementKinds.h"

#include "ElementTesting.h"
#include "Generation/CylindricalElement.h"
#include "Generation/ShipArm.h"
#include "Generation/ShipBodyElement.h"
#include "Generation/ShipEngineElement.h"
#include "Generation/ShortArmElement.h"
#include "Generation/SpikeElement.h"

#include <gtest/gtest.h>

namespace
{

CraftStyleDescription kindsDescription()
{
    // The body, arm and engine scales differ from one another, so a size made with the wrong one
    // of them does not match.
    CraftStyleDescription description = testDescription();
    description.bodyScale = 1.5f;
    description.armScale = 2.0f;
    description.engineScale = 3.0f;
    description.discScale = 0.4f;
    description.spindleScale = 0.25f;
    description.armWeight = 3;
    return description;
}

template <typename Element> bool isA(const ShipElement& element)
{
    // The pointer form of the cast yields null for another class, so this answers false instead of
    // throwing.
    return dynamic_cast<const Element*>(&element) != nullptr;
}

// The size the element was made with.
glm::vec3 sizeOf(const ShipElement& element)
{
    if (const auto* body = dynamic_cast<const ShipBodyElement*>(&element))
        return body->size;
    if (const auto* arm = dynamic_cast<const ShipArm*>(&element))
        return arm->baseSize;
    if (const auto* engine = dynamic_cast<const ShipEngineElement*>(&element))
        return engine->size;
    // The reference cast throws std::bad_cast for other classes, so a kind not handled above fails
    // the test here instead of yielding a made-up size.
    return dynamic_cast<const ShortArmElement&>(element).size;
}

} // namespace

TEST(ElementKinds, EachKindMakesItsElementInItsDirection)
{
    const Direction chosen(DirectionType::PositiveX);
    struct Case
    {
        int kind;
        bool (*isExpected)(const ShipElement&);
        Direction direction;
    };
    // The engine is expected towards -z and the disc towards +y although +x is passed in. Kinds 5
    // and 6 share a class, so here only the direction tells a disc from a spindle.
    const Case cases[] = {
        {0, isA<ShipBodyElement>, chosen},    {1, isA<ShipArm>, chosen},
        {2, isA<ShortArmElement>, chosen},    {3, isA<ShipEngineElement>, Direction(DirectionType::NegativeZ)},
        {4, isA<SpikeElement>, chosen},       {5, isA<CylindricalElement>, Direction(DirectionType::PositiveY)},
        {6, isA<CylindricalElement>, chosen},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE("kind " + std::to_string(c.kind));
        Random random{Seed(12)};
        CraftStyleGenerator generator(random, kindsDescription());
        const auto element = elements::makeKindElement(generator, c.kind, chosen);
        EXPECT_TRUE(c.isExpected(*element));
        EXPECT_EQ(element->direction, c.direction);
        EXPECT_FALSE(element->inputNodes.empty()) << "generated";
    }
}

TEST(ElementKinds, SizesAreRandomSizesTimesTheKindsScale)
{
    struct Case
    {
        int kind;
        float scale;
    };
    const Case cases[] = {{0, 1.5f}, {1, 2.0f}, {2, 2.0f}, {3, 3.0f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE("kind " + std::to_string(c.kind));
        Random random{Seed(13)};
        CraftStyleGenerator generator(random, kindsDescription());
        const auto element = elements::makeKindElement(generator, c.kind, Direction(DirectionType::PositiveX));

        // The twin starts from the same seed, so its first randomSize() repeats the element's
        // size, provided the element draws that size before anything else.
        Random twin{Seed(13)};
        CraftStyleGenerator twinGenerator(twin, kindsDescription());
        const glm::vec3 expected = twinGenerator.randomSize() * c.scale;
        EXPECT_EQ(sizeOf(*element), expected);
        // Kind 2 draws its limit of 1 to 5 segments right after the size. The twin stands at that
        // same place in the sequence, so nothing may be drawn from it in between.
        if (c.kind == 2)
        {
            EXPECT_EQ(dynamic_cast<const ShortArmElement&>(*element).maxSegments, twin.getInt(1, 5));
        }
    }
}

TEST(ElementKinds, DiscsScaleWithTheDiscScale)
{
    Random random{Seed(14)};
    CraftStyleGenerator generator(random, kindsDescription());
    const auto element = elements::makeKindElement(generator, 5, Direction(DirectionType::NegativeX));
    const auto& disc = dynamic_cast<CylindricalElement&>(*element);
    // At a disc scale of 0.4 the four values are 5, 0.5, 5 and 2.5 times the scale; the centre is
    // as wide as the disc itself.
    EXPECT_FLOAT_EQ(disc.centerRadius, 2.0f);
    EXPECT_FLOAT_EQ(disc.centerLength, 0.2f);
    EXPECT_FLOAT_EQ(disc.radius, 2.0f);
    EXPECT_FLOAT_EQ(disc.length, 1.0f);
    EXPECT_EQ(disc.centerColor, generator.color1);
    EXPECT_EQ(disc.color, generator.color1);
    expectDrawn(random, 14, 0);
}

TEST(ElementKinds, ShortSpindlesMayHaveAPlainCentre)
{
    // With a spindle scale of 0.25 every spindle is shorter than 4; the coin,
    // the third draw, decides the centre.
    for (const bool plain : {true, false})
    {
        SCOPED_TRACE(plain ? "plain centre" : "wide centre");
        // Skips two raw values before asking for the coin, which matches the element's sequence
        // only while its two earlier draws take one raw value each.
        const uint64_t seed = seedWhere(
            [plain](Random& random)
            {
                random.next();
                random.next();
                return random.getBool() == plain;
            });
        Random random{Seed(seed)};
        CraftStyleGenerator generator(random, kindsDescription());
        const auto element = elements::makeKindElement(generator, 6, Direction(DirectionType::PositiveZ));
        const auto& spindle = dynamic_cast<CylindricalElement&>(*element);

        // The radius is the base of the bounds below; 0.5 and 2.5 are 2 and 10 times the spindle
        // scale.
        const float length = spindle.radius;
        EXPECT_GE(length, 0.5f);
        EXPECT_LE(length, 2.5f);
        // The factors 0.999 and 1.001 leave room for float rounding at the ends of the range. For
        // a radius of 2 the length lies between 0.2 and 0.8.
        EXPECT_GE(spindle.length, 0.1f * length * 0.999f);
        EXPECT_LE(spindle.length, 0.4f * length * 1.001f);
        EXPECT_EQ(spindle.color, generator.color1);
        if (plain)
        {
            EXPECT_EQ(spindle.centerRadius, length);
            EXPECT_GE(spindle.centerLength, 1.0f);
            // The upper bound shrinks as the radius grows: a radius of 2.5 allows a centre up to
            // 17.5 long.
            EXPECT_LE(spindle.centerLength, 20.0f - length);
            EXPECT_EQ(spindle.centerColor, generator.color1);
        }
        else
        {
            // This centre is a little narrower than the spindle, between 1.6 and 1.98 for a radius
            // of 2, and takes the second colour.
            EXPECT_GE(spindle.centerRadius, 0.8f * length * 0.999f);
            EXPECT_LE(spindle.centerRadius, 0.99f * length * 1.001f);
            EXPECT_GE(spindle.centerLength, 0.05f * length * 0.999f);
            EXPECT_LE(spindle.centerLength, 0.4f * length * 1.001f);
            EXPECT_EQ(spindle.centerColor, generator.color2);
        }
    }
}

TEST(ElementKinds, AnUnknownKindFailsBeforeAnyDraw)
{
    for (const int kind : {-1, 7})
    {
        Random random{Seed(15)};
        CraftStyleGenerator generator(random, kindsDescription());
        // messageOf returns an empty string when nothing is thrown, so a kind that is quietly
        // accepted fails this comparison too.
        EXPECT_EQ(messageOf<std::invalid_argument>([&generator, kind]
                                                   { elements::makeKindElement(generator, kind, Direction()); }),
                  "Unknown ship element kind: " + std::to_string(kind));
        EXPECT_TRUE(generator.nodes.empty());
        expectDrawn(random, 15, 0);
    }
}
