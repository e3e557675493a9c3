/*
 * Turns a block's box, material and block type record into volumes, worth and statistics, and
 * carries blocks to and from the binary stream and XML. The shape type inside the box has to
 * follow the id, so the constructor and setBlockIndex both end in updateShapeType; deserialize
 * instead keeps the shape type it read. Base value, money and resources start from the sized
 * volume, while mass and durability start from the effective volume.
 */
#include "Block.h"

#include "Int32Truncation.h"
#include "Persistence/ColorEncoding.h"
#include "Persistence/ValueEncoding.h"
#include "Plans/BlockTypeStatistics.h"
#include "Plans/PlanValueEncoding.h"
#include "Plans/XmlAttributes.h"
#include "Utilities/Format.h"
#include "Utilities/NumberParsing.h"

#include <algorithm>
#include <boost/optional.hpp>
#include <boost/property_tree/ptree.hpp>

namespace
{

constexpr int thrusterId = 7;
constexpr int hullId = 1;

// Box shape type by block type shape: the two cube kinds collapse into the oriented cube.
constexpr int shapeTypes[] = {0, 1, 1, 2, 3, 4, 5};

using plan_xml::attribute;
using plan_xml::floatText;

// Each coordinate falls back to 0 on its own, so an element with only the x attribute still gives
// (x, 0, 0).
glm::vec3 readCorner(const boost::property_tree::ptree& element, const char* x, const char* y, const char* z)
{
    return {attribute<float>(element, x).value_or(0.0f), attribute<float>(element, y).value_or(0.0f),
            attribute<float>(element, z).value_or(0.0f)};
}

// A direction value as read, unchecked: the parallel test checks look itself.
Direction rawDirection(int value)
{
    Direction direction;
    direction.value = value;
    return direction;
}

} // namespace

namespace Block
{

Block::Block() : Block(0)
{
}

Block::Block(int id) : blockIndex(id)
{
    updateShapeType();
}

const BlockType& Block::getType() const
{
    return getBlockType(blockIndex);
}

void Block::setBlockIndex(int id)
{
    // The id has to be stored first, since updateShapeType looks the record up through it.
    blockIndex = id;
    updateShapeType();
}

void Block::updateShapeType()
{
    // Shapes 1 and 2 both give box type 1, and shape 6 gives 5. The range check keeps a shape
    // outside the table from reading past its end; the box then keeps the type it had.
    const int shape = getType().shape;
    if (shape >= 0 && shape < int(std::size(shapeTypes)))
        box.type = shapeTypes[shape];
}

void Block::setBox(const Box& source)
{
    box.position = source.position;
    box.size = source.size;
}

void Block::setPosition(const glm::vec3& position)
{
    box.position = position;
}

void Block::setSize(const glm::vec3& size)
{
    box.size = size;
}

void Block::setOrientation(const Matrix& orientation)
{
    box.setOrientation(orientation);
}

void Block::setOrientation(Direction look, Direction up)
{
    box.setOrientation(look, up);
}

Matrix Block::getOrientation() const
{
    return box.getOrientation();
}

float Block::getEffectiveVolume() const
{
    // The product is formed in double and rounded to float once, at the end.
    return float(double(box.volume()) * getType().volumeFactor);
}

float Block::getEffectiveVolumeScaled() const
{
    return getEffectiveVolume() * 1000.0f;
}

double Block::getGeneratorEnergy(double effectiveVolume, const Material& material)
{
    // An effective volume of 2 with an efficiency factor of 1 gives 150,000,000.
    return material.efficiencyFactor() * (effectiveVolume * 75'000'000.0);
}

double Block::getSizedVolume() const
{
    const float volume = box.volume();
    if (blockIndex != thrusterId)
        return volume;
    // A thruster's worth grows with its nozzle surface, whatever its shape.
    const glm::vec3& s = box.size;
    const float faceXY = s.x * s.y * 2.0f;
    const float faceXZ = s.x * s.z * 2.0f;
    const float faceYZ = s.y * s.z * 2.0f;
    // A thruster of size 2 x 1 x 1 has face pairs of 4, 4 and 2, so 10 is added to its box volume.
    return (double(faceXY) + double(faceXZ)) + (double(faceYZ) + double(volume));
}

double Block::getBaseValue() const
{
    return double(material.strengthFactor()) * getType().valueFactor * getSizedVolume();
}

int Block::getMoneyValue() const
{
    const BlockType& type = getType();
    const double strength = material.strengthFactor();
    const double cost = material.costFactor();
    // The strength factor cancels up to rounding: money depends on the cost factor only.
    const double money = type.moneyFactor * (type.valueFactor * strength * getSizedVolume() * cost) / strength + 0.5 +
                         double(getEffectiveVolume()) * type.volumeMoney;
    // The sum already holds an extra 0.5, so a worth of 12.6 arrives as 13.1 and becomes 13.
    return truncateToInt32(money);
}

Resources Block::getResourceValue() const
{
    const BlockType& type = getType();
    const double strength = material.strengthFactor();
    const double amount =
        std::max(type.valueFactor * strength * getSizedVolume() * type.resourceFactor / strength, 1.0);
    Resources resources;
    // The lower limit of 1.0 is applied before the 0.5 is added: an amount of 0.2 is raised to
    // 1.0, becomes 1.5 and gives 1 unit, while 2.6 becomes 3.1 and gives 3.
    resources[material] = truncateToInt32(amount + 0.5);
    return resources;
}

BlockStatistics Block::getStatistics() const
{
    const BlockType& type = getType();
    const double volume = getEffectiveVolume();
    BlockStatistics statistics;
    // Count and volume are filed under the block's own id, even when that id has no record and its
    // factors come from "Hull".
    statistics.blockCounts[blockIndex] += 1;
    statistics.typeVolumes[blockIndex] = volume;
    statistics.volume = volume;
    statistics.durability = volume * type.durabilityFactor * double(material.strengthFactor());
    statistics.mass = volume * type.massFactor * material.density();
    addTypeStatistics(statistics);
    return statistics;
}

void Block::addTypeStatistics(BlockStatistics& statistics) const
{
    addBlockTypeStatistics(statistics, blockIndex, getEffectiveVolume(), box.size, material);
}

void Block::serialize(IOutDataStream& stream) const
{
    // The order of these four values is the stored format; deserialize has to read them in the
    // same order.
    stream << int32_t(blockIndex) << box << material << color;
}

void Block::deserialize(IInDataStream& stream)
{
    // Read apart, so that a failed read leaves the block as it was.
    int32_t id = 0;
    Box readBox;
    Material readMaterial;
    Color readColor;
    stream >> id;
    readCheckedBox(stream, readBox);
    stream >> readMaterial >> readColor;
    // The id is set directly, without updateShapeType, so the shape type stored with the box stays
    // even if this id would give another.
    blockIndex = id;
    box = readBox;
    material = readMaterial;
    color = readColor;
}

void Block::toXml(boost::property_tree::ptree& element) const
{
    // Corners are written rather than centre and size; fromXml turns them back with setCorners.
    const glm::vec3 lower = box.getLower();
    const glm::vec3 upper = box.getUpper();
    element.put("<xmlattr>.lowerX", floatText(lower.x));
    element.put("<xmlattr>.lowerY", floatText(lower.y));
    element.put("<xmlattr>.lowerZ", floatText(lower.z));
    element.put("<xmlattr>.upperX", floatText(upper.x));
    element.put("<xmlattr>.upperY", floatText(upper.y));
    element.put("<xmlattr>.upperZ", floatText(upper.z));
    element.put("<xmlattr>.index", blockIndex);
    element.put("<xmlattr>.material", material.tier);
    element.put("<xmlattr>.look", box.getLook().value);
    element.put("<xmlattr>.up", box.getUp().value);
    element.put("<xmlattr>.color", toHexString(int32_t(color.toInt())));
}

void Block::fromXml(const boost::property_tree::ptree& element)
{
    const glm::vec3 lower = readCorner(element, "lowerX", "lowerY", "lowerZ");
    const glm::vec3 upper = readCorner(element, "upperX", "upperY", "upperZ");
    // The -1 stands for a missing direction and leads to the identity orientation below. A stored
    // -1 is therefore read as missing too.
    const int look = attribute<int>(element, "look").value_or(-1);
    const int up = attribute<int>(element, "up").value_or(-1);

    // The material comes before the colour, because a missing colour is taken from the material
    // just read.
    material = Material(attribute<int>(element, "material").value_or(0));
    const boost::optional<std::string> colorText = attribute<std::string>(element, "color");
    color = colorText ? Color(parseHexInt(*colorText)) : material.getBlockColor();
    setBlockIndex(attribute<int>(element, "index").value_or(hullId));

    // One missing direction is enough to drop both. Parallel pairs, such as look and up both 0,
    // are caught here because setOrientation would throw for them, whereas a plan with such a
    // block should still load.
    if (look == -1 || up == -1 || rawDirection(look).isParallel(rawDirection(up)))
        box.setOrientation(Matrix());
    else
        box.setOrientation(Direction(look), Direction(up));
    box.setCorners(lower, upper);
}

} // namespace Block

std::pair<int, int> getBlockGroupKey(const Block::Block& block)
{
    // The category comes from the record, so an id without one is grouped with the "Hull" category
    // of the same tier.
    return {block.getType().category, block.material.tier};
}
