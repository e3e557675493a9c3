/*
 * Tests the six axis directions, numbered 0 to 5 as -x, x, -y, y, -z, z, so that the two
 * directions of one axis differ only in the lowest bit. Tables of expected results are run through
 * the conversions to and from text, vectors and enum values. Further cases cover comparison,
 * perpendiculars, turning by a matrix, and values outside 0 to 5, which arrive either through a
 * constructor or by writing the public field.
 */
#include "Plans/Direction.h"
#include "Utilities/Matrix.h"
#include "Utilities/Transforms.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using testing::StrEq;
using testing::ThrowsMessage;

namespace
{

std::vector<std::string> texts(const std::vector<Direction>& directions)
{
    std::vector<std::string> result;
    for (const Direction& direction : directions)
        result.push_back(direction.toString());
    return result;
}

} // namespace

TEST(Direction, ValuesCarryTheirTextsAndVectors)
{
    struct Row
    {
        const char* text;
        // The axis is the vector without its sign, and the plane mask has 1 where the axis has 0:
        // for -x they are (1, 0, 0) and (0, 1, 1).
        glm::vec3 vector, axis, planeMask;
        int32_t opposite;
    };
    const Row rows[] = {
        {"-x", {-1, 0, 0}, {1, 0, 0}, {0, 1, 1}, 1}, {"x", {1, 0, 0}, {1, 0, 0}, {0, 1, 1}, 0},
        {"-y", {0, -1, 0}, {0, 1, 0}, {1, 0, 1}, 3}, {"y", {0, 1, 0}, {0, 1, 0}, {1, 0, 1}, 2},
        {"-z", {0, 0, -1}, {0, 0, 1}, {1, 1, 0}, 5}, {"z", {0, 0, 1}, {0, 0, 1}, {1, 1, 0}, 4},
    };
    for (int32_t value = 0; value < 6; ++value)
    {
        const Row& row = rows[value];
        const Direction direction(value);
        SCOPED_TRACE(row.text);
        EXPECT_EQ(direction.toString(), row.text);
        EXPECT_EQ(direction.toVector(), row.vector);
        EXPECT_EQ(direction.getAxis(), row.axis);
        EXPECT_EQ(direction.getPlaneMask(), row.planeMask);
        EXPECT_EQ(direction.opposite().value, row.opposite);
        EXPECT_EQ(Direction(static_cast<DirectionType>(value)), direction);
        EXPECT_EQ(Direction::fromVector(row.vector * 0.25f), direction);
    }
    EXPECT_EQ(Direction().value, 0);
    // The list puts the positive direction of an axis first, so it does not follow the values,
    // where -x is 0 and x is 1.
    EXPECT_EQ(texts(Direction::all()), (std::vector<std::string>{"x", "-x", "y", "-y", "z", "-z"}));
}

TEST(Direction, SnapsVectorsToTheNearestAxis)
{
    // The component of largest magnitude decides, so (0.2, -3, 1) gives -y. If two share it, x
    // goes before y and y before z, and the winner keeps its sign: (0, -1, 1) gives -y. The rows
    // with three equal components give x, even (-1, -1, -1).
    const std::pair<glm::vec3, const char*> cases[] = {
        {{0, 0, 0}, "x"},         {{-1, -1, -1}, "x"},     {{-0.0f, 0, 0}, "x"},  {{0.5f, -0.5f, 0}, "x"},
        {{-0.5f, 0.5f, 0}, "-x"}, {{0, -1, 1}, "-y"},      {{1, 0, 1}, "x"},      {{0, 2, 2}, "y"},
        {{0.2f, -3, 1}, "-y"},    {{0.1f, 0.2f, -7}, "-z"}, {{-4, 1, 2}, "-x"},   {{0, 0, 1e-30f}, "z"},
    };
    for (const auto& [vector, text] : cases)
    {
        EXPECT_EQ(Direction::fromVector(vector).toString(), text) << vector.x << " " << vector.y << " " << vector.z;
        EXPECT_EQ(Direction(vector).toString(), text);
    }
}

TEST(Direction, ComparesParallelAndPerpendicular)
{
    const Direction x(DirectionType::PositiveX), minusX(DirectionType::NegativeX), y(DirectionType::PositiveY);
    EXPECT_TRUE(x.isParallel(x));
    EXPECT_TRUE(x.isParallel(minusX));
    EXPECT_FALSE(x.isParallel(y));
    EXPECT_TRUE(y.isPerpendicular(minusX));
    EXPECT_FALSE(minusX.isPerpendicular(x));
    // The order is that of the values: -x is 0, x is 1 and y is 3.
    EXPECT_TRUE(minusX < x);
    EXPECT_TRUE(y > x);
    EXPECT_NE(x, minusX);
}

TEST(Direction, PerpendicularsComeInAFixedOrder)
{
    using Texts = std::vector<std::string>;
    // The sign of the direction itself plays no part, and the positive perpendiculars come before
    // the negative ones. For z the order is y before x.
    EXPECT_EQ(texts(Direction(DirectionType::PositiveX).getPerpendiculars()), (Texts{"y", "z", "-y", "-z"}));
    EXPECT_EQ(texts(Direction(DirectionType::NegativeX).getPerpendiculars()), (Texts{"y", "z", "-y", "-z"}));
    EXPECT_EQ(texts(Direction(DirectionType::NegativeY).getPerpendiculars()), (Texts{"x", "z", "-x", "-z"}));
    EXPECT_EQ(texts(Direction(DirectionType::PositiveZ).getPerpendiculars()), (Texts{"y", "x", "-y", "-x"}));
    EXPECT_EQ(texts(Direction(DirectionType::NegativeZ).getPerpendiculars()), (Texts{"y", "x", "-y", "-x"}));
}

TEST(Direction, MatchesTextsInAnyCase)
{
    const std::pair<const char*, int32_t> matches[] = {
        {"-x", 0}, {"x", 1}, {"-y", 2}, {"Y", 3}, {"-Z", 4}, {"z", 5},
    };
    for (const auto& [text, value] : matches)
    {
        Direction direction(DirectionType::PositiveY);
        EXPECT_TRUE(direction.fromString(text)) << text;
        EXPECT_EQ(direction.value, value) << text;
    }
    for (const char* text : {"", "w", "+x", " x", "xx"})
    {
        // Starts from a value other than the default, so that 4 afterwards shows a refused text
        // leaves the direction as it was.
        Direction direction(DirectionType::NegativeZ);
        EXPECT_FALSE(direction.fromString(text)) << text;
        EXPECT_EQ(direction.value, 4) << text;
    }
}

TEST(Direction, RefusesValuesOutOfRange)
{
    for (const int32_t value : {6, -1})
        EXPECT_THAT([value] { Direction{value}; },
                    ThrowsMessage<std::invalid_argument>(StrEq("Invalid direction type: " + std::to_string(value))));
    // The enum value is reported as an unsigned 32-bit number, so -1 reads as 2^32 - 1, while the
    // integer constructor above keeps the sign.
    EXPECT_THAT([] { Direction{static_cast<DirectionType>(-1)}; },
                ThrowsMessage<std::invalid_argument>(StrEq("Invalid direction type: 4294967295")));

    // Writing the field goes around the range check of the constructor, so each method meets the
    // bad value by itself. They answer differently: two messages, and an empty list from
    // getPerpendiculars.
    Direction raw;
    raw.value = 9;
    const auto invalid9 = ThrowsMessage<std::invalid_argument>(StrEq("Invalid direction type: 9"));
    EXPECT_THAT([&] { raw.toString(); }, invalid9);
    EXPECT_THAT([&] { raw.toVector(); }, invalid9);
    const auto bad = ThrowsMessage<std::invalid_argument>(StrEq("bad direction type"));
    EXPECT_THAT([&] { raw.getAxis(); }, bad);
    EXPECT_THAT([&] { raw.getPlaneMask(); }, bad);
    EXPECT_TRUE(raw.getPerpendiculars().empty());

    // The opposite of 7 would be 6, and that is what the message names.
    raw.value = 7;
    const auto invalid6 = ThrowsMessage<std::invalid_argument>(StrEq("Invalid direction type: 6"));
    EXPECT_THAT([&] { raw.opposite(); }, invalid6);
    // Equality is settled before the opposite is formed: 7 against 0 needs the opposite and
    // throws, while 7 against itself does not.
    EXPECT_THAT([&] { raw.isParallel(Direction()); }, invalid6);
    EXPECT_THAT([&] { raw.isPerpendicular(Direction()); }, invalid6);
    EXPECT_TRUE(raw.isParallel(raw));
}

TEST(Direction, TransformTurnsAndSnapsBack)
{
    // A quarter turn about x takes y to z and z to -y; the position plays no part.
    const Matrix quarterTurn = translate(rotate(Matrix(), 1.570795f, glm::vec3(2, 0, 0)), glm::vec3(5, -7, 9));
    // The angle is slightly less than pi / 2, so a turned y ends up just beside z and has to be
    // snapped to it.
    const std::pair<DirectionType, const char*> cases[] = {
        {DirectionType::PositiveY, "z"},
        {DirectionType::PositiveZ, "-y"},
        {DirectionType::NegativeX, "-x"},
    };
    for (const auto& [type, text] : cases)
    {
        Direction direction(type);
        EXPECT_EQ(direction.transform(quarterTurn).toString(), text);
        // The turned direction is a return value; the object itself keeps its own.
        EXPECT_EQ(direction.toString(), text);
    }
    // Scaling by -1 flips every direction.
    Direction down(DirectionType::NegativeY);
    EXPECT_EQ(down.transform(Matrix(glm::mat4(-1.0f))).toString(), "y");
}
