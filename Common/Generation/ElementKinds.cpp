/*
 * Turns a kind number into a ship element that is already generated, with sizes and colours taken
 * from the generator's settings and random source. makeKindElement checks the number and sends the
 * two cylinder kinds to helpers that call generateDisc or generateSpindle; the other kinds go
 * through makeUngenerated and then generate. The order of the random draws is part of the result,
 * so swapping two statements that draw changes the styles a given source produces.
 */
#include "Generation/ElementKinds.h"

#include "Generation/CraftStyleGenerator.h"
#include "Generation/CylindricalElement.h"
#include "Generation/ShipArm.h"
#include "Generation/ShipBodyElement.h"
#include "Generation/ShipEngineElement.h"
#include "Generation/ShortArmElement.h"
#include "Generation/SpikeElement.h"
#include "Utilities/Random.h"

#include <stdexcept>
#include <string>

namespace elements
{

namespace
{

std::unique_ptr<ShipElement> makeShortArm(CraftStyleGenerator& generator, Direction direction)
{
    const glm::vec3 size = generator.randomSize() * generator.armScale;
    // Drawn in its own statement after the size: as two arguments of one call, the draws would
    // have no fixed order in C++.
    const int maxSegments = generator.random.getInt(1, 5);
    return std::make_unique<ShortArmElement>(&generator, direction, size, maxSegments);
}

std::unique_ptr<ShipElement> makeDisc(CraftStyleGenerator& generator)
{
    const float p = generator.discScale;
    // A discScale of 2 gives a centre of radius 10 and length 1 and stacks of length 5, so
    // generateDisc makes 6 slices per stack.
    auto disc = std::make_unique<CylindricalElement>(&generator, Direction(DirectionType::PositiveY), 5.0f * p,
                                                     0.5f * p, 5.0f * p, 2.5f * p, generator.color1, generator.color1);
    disc->generateDisc();
    return disc;
}

std::unique_ptr<ShipElement> makeSpindle(CraftStyleGenerator& generator, Direction direction)
{
    Random& random = generator.random;
    const float length = generator.spindleScale * random.getFloat(2.0f, 10.0f);
    const float thickness = random.getFloat(0.1f, 0.4f);
    Color centerColor = generator.color1;
    float centerRadius = length;
    float centerLength = 0.0f;
    // The coin is spent even when the spindle is too long for the plain centre.
    const bool plainCenter = random.getBool();
    // In the else branch length is below 4, so the upper bound 20 - length stays above 16 and the
    // range cannot turn around.
    if (length >= 4.0f || !plainCenter)
    {
        centerRadius = length * random.getFloat(0.8f, 0.99f);
        centerLength = length * random.getFloat(0.05f, 0.4f);
        centerColor = generator.color2;
    }
    else
        centerLength = random.getFloat(1.0f, 20.0f - length);

    // The drawn length becomes the radius here, and the stack length is thickness times it: length
    // 10 and thickness 0.2 give slices of radius 10 in stacks of length 2.
    auto spindle = std::make_unique<CylindricalElement>(&generator, direction, centerRadius, centerLength, length,
                                                        thickness * length, centerColor, generator.color1);
    spindle->generateSpindle();
    return spindle;
}

std::unique_ptr<ShipElement> makeUngenerated(CraftStyleGenerator& generator, int kind, Direction direction)
{
    // makeKindElement lets just 0 to 4 through to here, so default means 4; a new kind without a
    // case of its own would become a spike.
    switch (kind)
    {
    case 0:
        return std::make_unique<ShipBodyElement>(&generator, direction, generator.randomSize() * generator.bodyScale);
    case 1:
        return std::make_unique<ShipArm>(&generator, direction, generator.randomSize() * generator.armScale,
                                         generator.armWeight);
    case 2:
        return makeShortArm(generator, direction);
    case 3:
        return std::make_unique<ShipEngineElement>(&generator, generator.randomSize() * generator.engineScale);
    default:
        return std::make_unique<SpikeElement>(&generator, direction, generator.spikeScale);
    }
}

} // namespace

std::unique_ptr<ShipElement> makeKindElement(CraftStyleGenerator& generator, int kind, Direction direction)
{
    if (kind < 0 || kind > 6)
        throw std::invalid_argument("Unknown ship element kind: " + std::to_string(kind));
    // Cylinders are built by one of their two shapes in place of generate.
    if (kind == 5)
        return makeDisc(generator);
    if (kind == 6)
        return makeSpindle(generator, direction);

    std::unique_ptr<ShipElement> element = makeUngenerated(generator, kind, direction);
    // Must not be reached by the cylinder kinds, whose generate throws.
    element->generate();
    return element;
}

} // namespace elements
