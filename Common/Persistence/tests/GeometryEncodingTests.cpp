/*
 * Checks how matrices and rectangles are laid out in a DataStream and what a reader gets back. A
 * matrix travels as seven floats, its position and then a rotation quaternion with w last; a
 * rectangle travels as its lower and upper corners. The tests either look at the raw floats
 * through floatsOf or send a matrix through roundTrip and compare it with what the format can
 * hold. Scale and projection have no place in it, so such matrices are expected to come back
 * without them.
 */
#include "Persistence/DataStream.h"
#include "Persistence/GeometryEncoding.h"
#include "Persistence/ValueEncoding.h"
#include "StreamTesting.h"
#include "Utilities/Transforms.h"
#include "Utilities/VectorMath.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

// The floats of a stream, in order.
static std::vector<float> floatsOf(DataStream stream)
{
    std::vector<float> floats;
    stream.resetPositions();
    // A rest of fewer than four bytes is left out: 30 bytes would still give seven floats.
    while (stream.getBytesLeft() >= 4)
    {
        float value = 0;
        stream >> value;
        floats.push_back(value);
    }
    return floats;
}

static Matrix roundTrip(const Matrix& matrix)
{
    DataStream stream;
    stream << matrix;
    EXPECT_EQ(stream.getBuffer().size(), 28u);
    // Starts from a matrix with 7 on its diagonal, so that an element the read fails to set shows
    // up in the caller's comparison.
    Matrix restored(glm::mat4(7.0f));
    stream >> restored;
    return restored;
}

static void expectNear(const Matrix& actual, const Matrix& expected, float epsilon)
{
    for (int column = 0; column < 4; ++column)
        EXPECT_TRUE(equalsEpsilon(actual[column], expected[column], epsilon))
            << "column " << column << " (" << actual[column].x << ", " << actual[column].y << ", " << actual[column].z
            << ", " << actual[column].w << ")";
}

TEST(GeometryEncoding, AMatrixIsItsPositionAndUnitRotation)
{
    Matrix identity;
    identity.setPosition(glm::vec3(1, 2, 3));
    DataStream stream;
    stream << identity;
    EXPECT_EQ(floatsOf(stream), (std::vector<float>{1, 2, 3, 0, 0, 0, 1}));
    EXPECT_EQ(roundTrip(identity), identity);
}

TEST(GeometryEncoding, AMatrixComesBackAsARigidTransform)
{
    // The scale of 2 must vanish while the position stays (4, 5, 6), neither doubled nor halved.
    const Matrix scaled = translate(scale(Matrix(), glm::vec3(2)), glm::vec3(4, 5, 6));
    Matrix expected;
    expected.setPosition(glm::vec3(4, 5, 6));
    EXPECT_EQ(roundTrip(scaled), expected);

    Matrix projective = scaled;
    // Column 0, row 3 lies in the bottom row, which is 0 there in a rigid transform.
    projective[0][3] = 0.5f;
    EXPECT_EQ(roundTrip(projective), expected);
}

TEST(GeometryEncoding, AZeroRotationPartIsWrittenAsTheIdentityQuaternion)
{
    // Its axes have length zero, so no rotation can be had by normalising them; the last float, w
    // = 1, makes the result a valid rotation.
    const Matrix zero(glm::mat4(0.0f));
    DataStream stream;
    stream << zero;
    EXPECT_EQ(floatsOf(stream), (std::vector<float>{0, 0, 0, 0, 0, 0, 1}));
}

TEST(GeometryEncoding, RotationsSurviveWhicheverQuaternionComponentIsLargest)
{
    // Half turns about x, y and z make x, y and z the largest component.
    const struct
    {
        float angle;
        glm::vec3 axis;
    } rotations[] = {
        {0.3f, {0, 0, 1}}, {3.1f, {1, 0, 0}}, {3.1f, {0, 1, 0}}, {3.1f, {0, 0, 1}}, {2.0f, {1, -2, 0.5f}},
    };
    // At 0.3 about z, w is cos(0.15), about 0.99, and the largest; at 3.1 it is cos(1.55), about
    // 0.02, and the axis component takes over. The last row makes y the largest with a negative
    // sign, about -0.73 against a w of 0.54.
    for (const auto& rotation : rotations)
    {
        const Matrix original = translate(rotate(Matrix(), rotation.angle, rotation.axis), glm::vec3(-1, 0, 8));
        expectNear(roundTrip(original), original, 1e-5f);
    }
}

TEST(GeometryEncoding, AFailedMatrixReadLeavesTheTargetUnchanged)
{
    DataStream stream;
    // These 16 of the 28 bytes hold a whole position but only one float of the rotation, so a
    // reader that stored the position before reading the rest would change the target.
    stream << glm::vec3(1, 2, 3) << 0.0f;
    Matrix target(glm::mat4(3.0f));
    EXPECT_THROW(stream >> target, std::out_of_range);
    EXPECT_EQ(target, Matrix(glm::mat4(3.0f)));
}

TEST(GeometryEncoding, ARectIsItsTwoCorners)
{
    Rect rect;
    rect.setBounds(glm::vec2(-1, 2), glm::vec2(3, 4.5f));
    DataStream stream;
    stream << rect;
    EXPECT_EQ(floatsOf(stream), (std::vector<float>{-1, 2, 3, 4.5f}));

    Rect restored;
    stream >> restored;
    EXPECT_EQ(restored.lower, rect.lower);
    EXPECT_EQ(restored.upper, rect.upper);
}
