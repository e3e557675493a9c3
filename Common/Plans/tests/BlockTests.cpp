/*
 * Pins down how a block gets its shape, worth, statistics and orientation from its id, size and
 * material, and how it survives the binary stream and the XML form. Small builders make blocks and
 * attribute trees, and each test compares the results with literal numbers. The two stored forms
 * follow different rules: the stream carries the shape and leaves the block alone on bad data,
 * while XML takes the shape from the id, fills gaps with defaults and may stop halfway. Most
 * comparisons are exact, so the order of the floating-point arithmetic behind them matters too.
 */
#include "Persistence/DataStream.h"
#include "Persistence/ValueEncoding.h"
#include "Persistence/tests/StreamTesting.h"
#include "Plans/Block.h"
#include "Plans/PlanValueEncoding.h"
#include "Plans/tests/GeometryTesting.h"
#include "Utilities/tests/TemporaryFolder.h"

#include <boost/property_tree/ptree.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using boost::property_tree::ptree;
using testing::StrEq;
using testing::ThrowsMessage;

namespace
{

// Block type ids used below.
enum
{
    Hull = 1,
    Engine = 3,
    CargoBay = 5,
    Thruster = 7,
    Armor = 8,
    Framework = 9,
    Hangar = 10,
    Dock = 11,
    Generator = 52,
    SolarPanel = 60,
    Edge = 100,
    EdgeArmor = 104,
    Hologram = 190,
};

// The shape comes from the id in the constructor and the centre stays at the origin, so only size
// and material vary between the blocks built here.
Block::Block makeBlock(int id, const glm::vec3& size, MaterialType material = MaterialType::Iron)
{
    Block::Block block(id);
    block.setSize(size);
    block.material = Material(material);
    return block;
}

// Attributes go below the "<xmlattr>" child, where Boost's XML parser puts them. The dot separates
// path steps, so a name must not contain one, and a repeated name overwrites the earlier value.
ptree elementWith(std::initializer_list<std::pair<const char*, const char*>> attributes)
{
    ptree element;
    for (const auto& [name, value] : attributes)
        element.put(std::string("<xmlattr>.") + name, value);
    return element;
}

// Same id, box, material and colour; centre and size within epsilon.
testing::AssertionResult sameBlock(const Block::Block& actual, const Block::Block& expected, float epsilon = 0.0f)
{
    const Box& a = actual.box;
    const Box& e = expected.box;
    if (actual.blockIndex != expected.blockIndex || a.type != e.type || a.look != e.look || a.up != e.up ||
        actual.material != expected.material || actual.color != expected.color)
        return testing::AssertionFailure() << "id, shape, orientation, material or colour differ";
    // Returning early keeps the two vector checks apart in the failure message; otherwise a wrong
    // centre would be reported as a wrong size.
    testing::AssertionResult centre = vectorsNear(a.position, e.position, epsilon);
    if (!centre)
        return centre << " (centre)";
    return vectorsNear(a.size, e.size, epsilon) << " (size)";
}

// Starts from a default block, so what the element doesn't set comes from fromXml or the
// constructor. Exceptions pass through to the test.
Block::Block fromElement(const ptree& element)
{
    Block::Block block;
    block.fromXml(element);
    return block;
}

} // namespace

TEST(Block, StartsAsAnEmptyWhiteIronHull)
{
    const Block::Block block;
    EXPECT_EQ(block.blockIndex, 0);
    // Id 0 is not in the type table, so the lookup falls back to the Hull record while blockIndex
    // itself stays 0.
    EXPECT_EQ(block.getType().name, "Hull");
    EXPECT_EQ(block.box.type, Box::Cube);
    EXPECT_EQ(block.box.position, glm::vec3(0.0f));
    EXPECT_EQ(block.box.size, glm::vec3(0.0f));
    EXPECT_EQ(block.box.look.value, 0);
    EXPECT_EQ(block.box.up.value, 0);
    EXPECT_EQ(block.material, Material(MaterialType::Iron));
    // White is only the constructor's colour; fromXml uses a colour that depends on the material
    // when the attribute is missing.
    EXPECT_EQ(block.color.toInt(), 0xFFFFFFFFu);
    EXPECT_EQ(block.getMoneyValue(), 0);
    EXPECT_EQ(block.getEffectiveVolume(), 0.0f);
}

TEST(Block, ShapeTypeFollowsTheBlockType)
{
    // 12345 is not registered and takes the Hull shape. The corner ids 101 to 103 each have a
    // shape of their own.
    const std::pair<int, int32_t> cases[] = {
        {Hull, Box::Cube},         {Dock, Box::OrientedCube}, {Hangar, Box::OrientedCube},
        {Edge, Box::Wedge},        {101, Box::TetraCorner},   {102, Box::InnerCorner},
        {103, Box::PyramidCorner}, {EdgeArmor, Box::Wedge},   {12345, Box::Cube},
    };
    for (const auto& [id, type] : cases)
    {
        SCOPED_TRACE(id);
        EXPECT_EQ(Block::Block(id).box.type, type);
        // Starting from a wedge shows that setBlockIndex replaces the old shape; for a cube id, a
        // leftover wedge would fail.
        Block::Block changed(Edge);
        changed.setBlockIndex(id);
        EXPECT_EQ(changed.blockIndex, id);
        EXPECT_EQ(changed.box.type, type);
    }
}

TEST(Block, ValuesInMoneyAndResources)
{
    struct Case
    {
        const char* name;
        Block::Block block;
        float effectiveVolume;
        int money;
        Resources resources;
    };
    // The amount sits in the slot of the block's material: iron first, titanium second, Devoriv
    // third. Fractions do not get lost downwards: the thruster's 15 x 2.5 x 7 = 262.5 gives 263
    // money, and 5 x 2.5 x 7 = 87.5 gives 88 iron. The edge has 4 units of volume, hence 4 x 15 =
    // 60 money and 4 x 5 = 20 iron.
    const Case cases[] = {
        {"Iron Hull", makeBlock(Hull, {1, 1, 1}), 1.0f, 15, Resources({5})},
        {"Titanium Armor", makeBlock(Armor, {2, 1, 1}, MaterialType::Titanium), 2.0f, 14, Resources({0, 16})},
        // Sized volume 1 + 6: a thruster adds its surface.
        {"Iron Thruster", makeBlock(Thruster, {1, 1, 1}), 1.0f, 263, Resources({88})},
        // 15 x 10 + 0.5 + 1 x 450 volume money.
        {"Iron Generator", makeBlock(Generator, {1, 1, 1}), 1.0f, 600, Resources({50})},
        // 0.25 x 8 x 1.8225 + 0.5; worth one unit although its resource factor is 0.
        {"Devoriv Hologram", makeBlock(Hologram, {4, 2, 1}, MaterialType::Devoriv), 0.0f, 4, Resources({0, 0, 1})},
        // A wedge fills half its box.
        {"Iron Edge", makeBlock(Edge, {2, 2, 2}), 4.0f, 60, Resources({20})},
        {"Iron Framework", makeBlock(Framework, {1, 1, 1}), 0.01f, 1, Resources({1})},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The hologram's effective volume is 0, yet it has a price, so money can't be derived from
        // this figure alone; it uses the box volume of 8.
        EXPECT_EQ(c.block.getEffectiveVolume(), c.effectiveVolume);
        EXPECT_EQ(c.block.getEffectiveVolumeScaled(), c.effectiveVolume * 1000.0f);
        EXPECT_EQ(c.block.getMoneyValue(), c.money);
        EXPECT_EQ(c.block.getResourceValue(), c.resources);
    }
    EXPECT_EQ(makeBlock(Armor, {2, 1, 1}, MaterialType::Titanium).getBaseValue(), 3.0);
    // Devoriv's factor 2.25, the thruster's 2.5 and the sized volume 1 + 6. The product 39.375 and
    // its steps are exact in binary, which allows the exact comparison.
    EXPECT_EQ(makeBlock(Thruster, {1, 1, 1}, MaterialType::Devoriv).getBaseValue(), 2.25 * 2.5 * 7.0);
}

TEST(Block, GeneratorEnergyScalesWithEfficiency)
{
    EXPECT_EQ(Block::Block::getGeneratorEnergy(1.0, Material(MaterialType::Iron)), 75'000'000.0);
    // Efficiency and material change together here. The result is four times the first one, so a
    // failure doesn't tell by itself which of the two factors moved.
    EXPECT_EQ(Block::Block::getGeneratorEnergy(2.0, Material(MaterialType::Divaroz)), 300'000'000.0);
}

TEST(Block, GroupKeyIsCategoryAndTier)
{
    // The 7 belongs to the armour edge's type and the 4 to Dizovo. The default block gets category
    // 0 through the Hull fallback.
    EXPECT_EQ(getBlockGroupKey(makeBlock(EdgeArmor, {1, 1, 1}, MaterialType::Dizovo)), std::make_pair(7, 4));
    EXPECT_EQ(getBlockGroupKey(Block::Block()), std::make_pair(0, 0));
}

TEST(Block, StatisticsOfOneBlock)
{
    const BlockStatistics hull = makeBlock(Hull, {1, 1, 1}).getStatistics();
    EXPECT_EQ(hull.volume, 1.0);
    EXPECT_EQ(hull.mass, 51.0);
    EXPECT_EQ(hull.durability, 4.0);
    EXPECT_EQ(hull.blockCounts, (std::map<int, int>{{Hull, 1}}));
    EXPECT_EQ(hull.typeVolumes, (std::map<int, double>{{Hull, 1.0}}));
    EXPECT_EQ(hull.typeValues, (std::map<int, double>{{Hull, 500'000.0}}));

    EXPECT_EQ(makeBlock(CargoBay, {1, 1, 1}).getStatistics().cargoSpace, 0.4375);
    const BlockStatistics engine = makeBlock(Engine, {1, 1, 1}).getStatistics();
    EXPECT_EQ(engine.thrust, 4'500'000.0);
    EXPECT_EQ(engine.getTypeValue(Engine), 9'000'000.0);
    // Thrust along an axis follows the face across it: the faces measure 2 x 3, 1 x 3 and 1 x 2,
    // and 450 per unit gives 2700, 1350 and 900. Three different edge lengths make swapped axes
    // show up.
    const BlockStatistics thruster = makeBlock(Thruster, {1, 2, 3}).getStatistics();
    EXPECT_EQ(thruster.thrustX, 2700.0f);
    EXPECT_EQ(thruster.thrustY, 1350.0f);
    EXPECT_EQ(thruster.thrustZ, 900.0f);
    EXPECT_EQ(makeBlock(SolarPanel, {2, 1, 1}, MaterialType::Doredir).getStatistics().energyGeneration, 10'000'000.0);

    // A wedge of armour: half the box, 50 x 1.7 mass and 15 durability per unit, no energy.
    const BlockStatistics edgeArmor = makeBlock(EdgeArmor, {2, 2, 2}).getStatistics();
    EXPECT_EQ(edgeArmor.volume, 4.0);
    // 4 x 50 x 1.7. The factor 1.7 has no exact binary form, so this one comparison allows a few
    // units in the last place.
    EXPECT_DOUBLE_EQ(edgeArmor.mass, 340.0);
    EXPECT_EQ(edgeArmor.durability, 60.0);
    EXPECT_EQ(edgeArmor.getBlockCount(EdgeArmor), 1);
    EXPECT_EQ(edgeArmor.getTypeVolume(EdgeArmor), 4.0);
    // A type without such a value gets no entry at all, rather than an entry of 0.
    EXPECT_TRUE(edgeArmor.typeValues.empty());

    // Durability grows with the strength factor.
    EXPECT_EQ(makeBlock(Hull, {1, 1, 1}, MaterialType::Devoriv).getStatistics().durability, 9.0);
}

TEST(Block, AddingAndSubtractingBlockStatisticsKeepsTheKeys)
{
    BlockStatistics statistics;
    const BlockStatistics thruster = makeBlock(Thruster, {1, 2, 3}).getStatistics();
    statistics += thruster;
    statistics -= thruster;
    // Equality holds although the maps still have a Thruster key with value 0, so comparing the
    // maps key by key would break this. The sums return to exactly 0 because they started from 0
    // and only one block was added.
    EXPECT_EQ(statistics, BlockStatistics());
    EXPECT_EQ(statistics.volume, 0.0);
    EXPECT_EQ(statistics.blockCounts, (std::map<int, int>{{Thruster, 0}}));
    EXPECT_EQ(statistics.typeValues, (std::map<int, double>{{Thruster, 0.0}}));
}

TEST(Block, BoxSettersKeepShapeAndOrientation)
{
    Block::Block block(Edge);
    block.setOrientation(Direction(DirectionType::PositiveX), Direction(DirectionType::NegativeY));
    // The box passed in has another shape and orientation on purpose: setBox may take over its
    // centre and size only, since the shape belongs to the block id.
    block.setBox(Box({1, 2, 3}, {4, 5, 6}, Box::PyramidCorner, Direction(DirectionType::PositiveZ),
                     Direction(DirectionType::PositiveY)));
    EXPECT_EQ(block.box.position, glm::vec3(1, 2, 3));
    EXPECT_EQ(block.box.size, glm::vec3(4, 5, 6));
    EXPECT_EQ(block.box.type, Box::Wedge);
    EXPECT_EQ(block.box.look.value, 1);
    EXPECT_EQ(block.box.up.value, 2);
    EXPECT_EQ(block.getOrientation().getLook(), glm::vec3(1, 0, 0));
    EXPECT_EQ(block.getOrientation().getUp(), glm::vec3(0, -1, 0));

    block.setPosition({7, 8, 9});
    EXPECT_EQ(block.box.position, glm::vec3(7, 8, 9));
    // An identity matrix looks along positive z (5) with positive y (3) up, the same pair that
    // fromXml falls back to.
    block.setOrientation(Matrix());
    EXPECT_EQ(block.box.look.value, 5);
    EXPECT_EQ(block.box.up.value, 3);

    EXPECT_THAT([&] { block.setOrientation(Direction(DirectionType::PositiveX), Direction(DirectionType::NegativeX)); },
                ThrowsMessage<std::runtime_error>(StrEq("invalid axis configuration")));
    // The refused pair must be checked before anything is stored; an early write would leave look
    // at 1.
    EXPECT_EQ(block.box.look.value, 5);
}

TEST(Block, StreamFormIsIdBoxMaterialColor)
{
    Block::Block block(Edge);
    block.setBox(Box({1, 2, 3}, {4, 5, 6}));
    block.setOrientation(Direction(DirectionType::PositiveZ), Direction(DirectionType::PositiveY));
    block.material = Material(MaterialType::Divaroz);
    block.color = Color(0xFF102030u);

    DataStream stream;
    block.serialize(stream);
    DataStream expected;
    // The cast fixes the id at four bytes. The box is written by its own operator, so this test
    // pins its length and place in the stream but not its inner layout.
    expected << int32_t(Edge) << block.box;
    const std::vector<uint8_t> boxBytes = bytesOf(expected);
    // Six floats make 24 bytes, look and up one each, and the shape type four: 30 after the id.
    ASSERT_EQ(boxBytes.size(), 4u + 30u);
    std::vector<uint8_t> expectedBytes = boxBytes;
    // Material 5 in one byte, then the colour 0xFF102030 with its lowest byte first. A whole block
    // takes 39 bytes.
    expectedBytes.insert(expectedBytes.end(), {0x05, 0x30, 0x20, 0x10, 0xFF});
    EXPECT_EQ(bytesOf(stream), expectedBytes);
    EXPECT_EQ(std::vector<uint8_t>(expectedBytes.begin(), expectedBytes.begin() + 4),
              (std::vector<uint8_t>{0x64, 0x00, 0x00, 0x00}));

    Block::Block restored;
    restored.deserialize(stream);
    EXPECT_TRUE(sameBlock(restored, block));
}

TEST(Block, StreamKeepsTheStoredShapeType)
{
    // A hull whose box was turned into an oriented cube stays one.
    Block::Block block(Hull);
    block.box.type = Box::OrientedCube;
    DataStream stream;
    block.serialize(stream);
    // An edge as the target shows that the shape is read from the stream: neither the old wedge
    // nor the cube that goes with the hull id may win.
    Block::Block restored(Edge);
    restored.deserialize(stream);
    EXPECT_EQ(restored.blockIndex, Hull);
    EXPECT_EQ(restored.box.type, Box::OrientedCube);
}

TEST(Block, StreamReaderRefusesBadDataAndKeepsTheBlock)
{
    // Writes the fields by hand in the order serialize uses, because a Block could not hold the
    // bad values. The casts decide how many bytes each field takes, so changing one shifts
    // everything behind it.
    const auto streamWith = [](int32_t type, int8_t up, uint8_t material)
    {
        DataStream stream;
        stream << int32_t(Engine) << glm::vec3(1.0f) << glm::vec3(2.0f) << int8_t(5) << up << type << material
               << uint32_t(0xFFFFFFFF);
        return stream;
    };
    struct Case
    {
        DataStream stream;
        std::string message;
    };
    // Each stream has a single bad field, so the message doesn't depend on which check runs first.
    Case cases[] = {
        {streamWith(Box::Cube, 3, 9), "Invalid material type: 9"},
        {streamWith(7, 3, 0), "unknown SAT shape type: 7"},
        {streamWith(Box::Cube, 6, 0), "Invalid direction type: 6"},
    };
    for (Case& c : cases)
    {
        SCOPED_TRACE(c.message);
        Block::Block block(Edge);
        block.material = Material(MaterialType::Dizovo);
        // Catches the base class because only the message is compared, whichever exception type
        // each check throws.
        try
        {
            block.deserialize(c.stream);
            ADD_FAILURE() << "no exception";
        }
        catch (const std::exception& error)
        {
            EXPECT_EQ(error.what(), c.message);
        }
        // The material follows the id and the box in the stream, so the reader must hold back what
        // it has read until the last check has passed.
        EXPECT_EQ(block.blockIndex, Edge);
        EXPECT_EQ(block.box.type, Box::Wedge);
        EXPECT_EQ(block.box.size, glm::vec3(0.0f));
        EXPECT_EQ(block.material, Material(MaterialType::Dizovo));
    }

    DataStream shortStream;
    Block::Block(Engine).serialize(shortStream);
    const std::vector<char>& buffer = shortStream.getBuffer();
    DataStream truncated;
    // Drops the last byte of the colour. All fields before it can be read in full, and still none
    // of them may reach the block.
    truncated.write(buffer.data(), uint32_t(buffer.size() - 1));
    Block::Block block(Edge);
    EXPECT_NE(accessErrorOf([&] { block.deserialize(truncated); }), "");
    EXPECT_EQ(block.blockIndex, Edge);
}

TEST(Block, XmlAttributesInOrder)
{
    Block::Block block(Edge);
    block.setBox(Box({0.5f, 1.0f, -2.0f}, {1.0f, 2.0f, 3.0f}));
    block.setOrientation(Direction(DirectionType::PositiveZ), Direction(DirectionType::PositiveY));
    block.material = Material(MaterialType::Devoriv);
    block.color = Color(0x0A808080u);

    ptree element;
    block.toXml(element);
    EXPECT_EQ(element.data(), "");
    ASSERT_EQ(element.size(), 1u);
    // A list of pairs rather than lookups by name, because the order of the attributes is part of
    // the check.
    std::vector<std::pair<std::string, std::string>> attributes;
    for (const auto& [name, value] : element.get_child("<xmlattr>"))
        attributes.emplace_back(name, value.data());
    // Corners are the centre plus and minus half the size: for z, -2 - 1.5 = -3.5 and -2 + 1.5 =
    // -0.5. The colour keeps its leading zero, giving eight hex digits.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"lowerX", "0"}, {"lowerY", "0"},    {"lowerZ", "-3.5"},    {"upperX", "1"},
        {"upperY", "2"}, {"upperZ", "-0.5"}, {"index", "100"},      {"material", "2"},
        {"look", "5"},   {"up", "3"},        {"color", "0a808080"},
    };
    EXPECT_EQ(attributes, expected);
}

TEST(Block, XmlWritesCubesAsLookingAlongX)
{
    Block::Block hull(Hull);
    hull.setSize({0.1f, 1.0f, 1.0f});
    ptree element;
    hull.toXml(element);
    // The block in memory has look 0 and up 0, which name the same direction twice; the written
    // pair is a valid one.
    EXPECT_EQ(element.get<std::string>("<xmlattr>.look"), "1");
    EXPECT_EQ(element.get<std::string>("<xmlattr>.up"), "3");
    EXPECT_EQ(element.get<std::string>("<xmlattr>.color"), "ffffffff");
    // Nine significant digits: the float comes back unchanged.
    EXPECT_EQ(element.get<std::string>("<xmlattr>.lowerX"), "-0.0500000007");
}

TEST(Block, XmlRoundTrip)
{
    Block::Block block(102);
    block.setBox(Box({0.1f, -7.25f, 1e6f}, {0.3f, 2.0f, 12.5f}));
    block.setOrientation(Direction(DirectionType::NegativeY), Direction(DirectionType::PositiveX));
    block.material = Material(MaterialType::Vantrel);
    block.color = Color(0xFF00FF7Fu);

    TemporaryFolder folder;
    block.save(folder / "block.xml", "block");
    Block::Block restored;
    // A load that succeeds returns false here.
    EXPECT_FALSE(restored.load(folder / "block.xml"));

    EXPECT_EQ(restored.box.type, Box::InnerCorner);
    // The file holds corners, so centre and size are computed anew and x may be off in the last
    // digits. The z corners 999993.75 and 1000006.25 fit a float exactly, which is why the small
    // epsilon holds even at a million.
    EXPECT_TRUE(sameBlock(restored, block, 1e-6f));
}

TEST(Block, XmlWithoutAttributesIsAnIronHullAtTheOrigin)
{
    // Starts from an edge with a filled box, so any value that fromXml failed to reset would show.
    Block::Block block(Edge);
    block.setBox(Box({1, 2, 3}, {4, 5, 6}));
    block.fromXml(ptree());
    EXPECT_EQ(block.blockIndex, Hull);
    EXPECT_EQ(block.box.type, Box::Cube);
    EXPECT_EQ(block.box.position, glm::vec3(0.0f));
    EXPECT_EQ(block.box.size, glm::vec3(0.0f));
    EXPECT_EQ(block.material, Material(MaterialType::Iron));
    // Without a colour attribute the colour follows the material, so this is iron's colour and not
    // the constructor's white.
    EXPECT_EQ(block.color.toInt(), 0xFFBFAEA3u);
    // The identity orientation: look "z", up "y".
    EXPECT_EQ(block.box.look.value, 5);
    EXPECT_EQ(block.box.up.value, 3);
}

TEST(Block, XmlDefaultsForMissingOrUnreadableAttributes)
{
    const Block::Block dizovo = fromElement(elementWith({{"material", "4"}, {"index", "11"}, {"look", "0"}}));
    EXPECT_EQ(dizovo.color.toInt(), 0xFFBFBFA3u);
    EXPECT_EQ(dizovo.blockIndex, Dock);
    EXPECT_EQ(dizovo.box.type, Box::OrientedCube);
    // A look without an up is no usable pair, so look 0 is dropped for the identity.
    EXPECT_EQ(dizovo.box.look.value, 5);

    const Block::Block unreadable = fromElement(elementWith(
        {{"lowerX", "abc"}, {"upperX", "2"}, {"upperY", "1.5x"}, {"index", "x"}, {"color", "zz"}, {"up", "y"}}));
    // Unreadable numbers count as 0: x runs from 0 to 2, which gives centre 1 and size 2. "1.5x"
    // is refused as a whole and not cut to 1.5.
    EXPECT_EQ(unreadable.box.position, glm::vec3(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(unreadable.box.size, glm::vec3(2.0f, 0.0f, 0.0f));
    EXPECT_EQ(unreadable.blockIndex, Hull);
    // An unreadable colour gives 0, unlike a missing one, which gives the material's colour.
    EXPECT_EQ(unreadable.color.toInt(), 0u);

    // Corners the wrong way round give a negative size, unchecked.
    const Block::Block inverted = fromElement(elementWith({{"lowerX", "2"}, {"upperX", "0"}}));
    EXPECT_EQ(inverted.box.position.x, 1.0f);
    EXPECT_EQ(inverted.box.size.x, -2.0f);
}

TEST(Block, XmlParallelDirectionsGiveTheIdentity)
{
    // Opposite directions differ in the lowest bit, as in 3 and 2 or 4 and 5. The pair 7 and 7
    // names no direction, but equal numbers are settled before a Direction is built, so nothing is
    // thrown.
    for (const auto& [look, up] : {std::pair("3", "2"), std::pair("3", "3"), std::pair("4", "5"), std::pair("7", "7")})
    {
        SCOPED_TRACE(std::string(look) + " " + up);
        const Block::Block block = fromElement(elementWith({{"index", "11"}, {"look", look}, {"up", up}}));
        EXPECT_EQ(block.box.look.value, 5);
        EXPECT_EQ(block.box.up.value, 3);
    }
    // Perpendicular directions are kept as given, so the fallback applies to parallel pairs only.
    const Block::Block turned = fromElement(elementWith({{"index", "11"}, {"look", "1"}, {"up", "4"}}));
    EXPECT_EQ(turned.box.look.value, 1);
    EXPECT_EQ(turned.box.up.value, 4);
}

TEST(Block, XmlRefusesBadMaterialsAndDirections)
{
    // In the third case the opposite of 7 is 6, and that number is reported. In the last one the
    // opposite of 1 is 0, a valid direction, so the error comes from up itself.
    const std::pair<ptree, std::string> cases[] = {
        {elementWith({{"material", "7"}}), "Invalid material type: 7"},
        {elementWith({{"material", "-1"}}), "Invalid material type: -1"},
        // The parallel test builds the opposite of look.
        {elementWith({{"look", "7"}, {"up", "1"}}), "Invalid direction type: 6"},
        {elementWith({{"look", "1"}, {"up", "9"}}), "Invalid direction type: 9"},
    };
    for (const auto& [element, message] : cases)
    {
        SCOPED_TRACE(message);
        Block::Block block;
        // Clang 14 cannot capture a structured binding in a lambda yet (C++20 allows it).
        const ptree& refused = element;
        EXPECT_THAT([&] { block.fromXml(refused); }, ThrowsMessage<std::invalid_argument>(StrEq(message)));
    }

    // What was read before the failing step stays; the corners come last.
    Block::Block block;
    EXPECT_THROW(
        block.fromXml(elementWith({{"material", "2"}, {"index", "100"}, {"look", "9"}, {"up", "2"}, {"upperX", "4"}})),
        std::invalid_argument);
    EXPECT_EQ(block.material, Material(MaterialType::Devoriv));
    EXPECT_EQ(block.blockIndex, Edge);
    // Devoriv's own colour: the missing attribute was already replaced when the direction failed.
    EXPECT_EQ(block.color.toInt(), 0xFFA3BFA3u);
    // upperX was 4, but the exception came before the corners were read. A caller that catches it
    // is left with a half-read block, unlike after a failed deserialize.
    EXPECT_EQ(block.box.size, glm::vec3(0.0f));
}
