/*
 * Checks how an entity's position is stored, rebuilt and turned into its cached transform. The
 * translation is kept in double precision and marks where the centre of rotation lies in the
 * world; the cache is a float matrix that moves local points by minus the centre, rotates them and
 * then adds the translation. Changing the centre therefore has to shift the translation too, or
 * the entity would jump. The right axis is not stored, so reading derives it from up and look.
 */
#include "Components/EntityPosition.h"
#include "GeometryTesting.h"
#include "Persistence/DataStream.h"
#include "Persistence/ValueEncoding.h"
#include "Persistence/tests/StreamTesting.h"
#include "Utilities/Transforms.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace
{

const glm::vec3 zero(0.0f);

// A quarter turn about y: the entity's x axis points to world -z.
Matrix quarterTurnAboutY()
{
    return rotate(Matrix(), glm::radians(90.0f), glm::vec3(0, 1, 0));
}

// Writes the raw fields in the order in which a position reads them, so tests can supply scaled,
// parallel or zero axes.
DataStream storedForm(const glm::dvec3& translation, const glm::vec3& up, const glm::vec3& look,
                      const glm::vec3& center)
{
    DataStream stream;
    stream << translation << up << look << center;
    return stream;
}

} // namespace

TEST(EntityPosition, WritesTranslationUpLookAndCentreInSixtyBytes)
{
    // The arguments are translation, centre, look, right and up, an order unlike that of the
    // record. Each vector has its own axis and length, so a swapped or normalised field would
    // show. 1e9 + 0.25 needs a double: floats of that size are 64 apart.
    const EntityPosition position(glm::dvec3(1.5, -2.0, 1e9 + 0.25), glm::vec3(0.5f, 0, 0), glm::vec3(0, 0, 2),
                                  glm::vec3(3, 0, 0), glm::vec3(0, 4, 0));
    DataStream stream;
    stream << position;
    // Three doubles and nine floats: 24 + 36.
    ASSERT_EQ(bytesOf(stream).size(), 60u);

    glm::dvec3 translation;
    glm::vec3 up, look, center;
    stream >> translation >> up >> look >> center;
    EXPECT_EQ(translation, glm::dvec3(1.5, -2.0, 1e9 + 0.25));
    EXPECT_EQ(up, glm::vec3(0, 4, 0));
    EXPECT_EQ(look, glm::vec3(0, 0, 2));
    EXPECT_EQ(center, glm::vec3(0.5f, 0, 0));
}

TEST(EntityPosition, ReadingRebuildsOrthonormalAxesFromLookAndUp)
{
    struct Case
    {
        const char* name;
        glm::vec3 look, up;
        glm::vec3 right, rebuiltUp, rebuiltLook;
    };
    // Right is up x look, normalised: (0, 3, 0) x (0, 0, 2) = (6, 0, 0) gives (1, 0, 0). Up is
    // then rebuilt as look x right, which removes its lean. Parallel axes have a zero cross
    // product, and right and up must come out as zero, not as NaN.
    const Case cases[] = {
        {"scaled", {0, 0, 2}, {0, 3, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {"up leaning forward", {0, 0, 1}, {0, 1, 1}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {"parallel", {0, 0, 1}, {0, 0, -5}, zero, zero, {0, 0, 1}},
        {"no look", zero, {0, 1, 0}, zero, zero, zero},
    };
    for (const Case& stored : cases)
    {
        SCOPED_TRACE(stored.name);
        DataStream stream = storedForm({7, 8, 9}, stored.up, stored.look, {0, 1, 0});
        EntityPosition position;
        stream >> position;

        EXPECT_EQ(stream.getBytesLeft(), 0u);
        EXPECT_EQ(position.getTranslation(), glm::dvec3(7, 8, 9));
        EXPECT_EQ(position.getCenterOfRotation(), glm::vec3(0, 1, 0));
        EXPECT_TRUE(nearlyEqual(position.getRight(), stored.right));
        EXPECT_TRUE(nearlyEqual(position.getUp(), stored.rebuiltUp));
        EXPECT_TRUE(nearlyEqual(position.getLook(), stored.rebuiltLook));
        EXPECT_EQ(position.getTransform().getRight(), position.getRight());
        // The centre (0, 1, 0) rotates onto the up axis, so the cache lies one up axis below the
        // translation. Where up is zero, the two coincide.
        EXPECT_EQ(position.getTransform().getPosition(), glm::vec3(7, 8, 9) - position.getUp());
    }
}

TEST(EntityPosition, AReadThatEndsEarlyLeavesTheValue)
{
    const std::vector<uint8_t> bytes = bytesOf(storedForm({1, 2, 3}, {0, 1, 0}, {1, 0, 0}, {4, 5, 6}));
    for (size_t length = 0; length < bytes.size(); ++length)
    {
        SCOPED_TRACE(length);
        DataStream prefix = streamOf(std::vector<uint8_t>(bytes.begin(), bytes.begin() + long(length)));
        EntityPosition position;
        EXPECT_THROW(prefix >> position, std::out_of_range);
        // The translation is complete after 24 bytes but must still not be taken over: unlike the
        // descriptor, a position changes only once the whole record has been read.
        EXPECT_EQ(position.getTranslation(), glm::dvec3(0.0));
        EXPECT_EQ(position.getLook(), glm::vec3(0, 0, 1));
        EXPECT_EQ(position.getCenterOfRotation(), zero);
    }
}

TEST(EntityPosition, TheCacheTurnsLocalPointsAboutTheCentre)
{
    const Matrix turn = quarterTurnAboutY();
    EntityPosition position(glm::dvec3(10, 20, 30), turn);
    EXPECT_EQ(position.getCenterOfRotation(), zero);
    // toMatrix holds the rotation alone, so it equals the turn despite the translation of (10, 20,
    // 30).
    EXPECT_EQ(position.toMatrix(), turn);

    position = EntityPosition({10, 20, 30}, {1, 0, 0}, turn.getLook(), turn.getRight(), turn.getUp());

    // The centre lands on the translation; one unit further along x lands one unit towards world -z.
    EXPECT_TRUE(nearlyEqual(position.transformCoord({1, 0, 0}), glm::dvec3(10, 20, 30)));
    EXPECT_TRUE(nearlyEqual(position.transformCoord({2, 0, 0}), glm::dvec3(10, 20, 29)));
    // A direction takes the rotation only; neither centre nor translation moves it.
    EXPECT_TRUE(nearlyEqual(position.transformNormal({1, 0, 0}), glm::dvec3(0, 0, -1)));
    EXPECT_EQ(position.toMatrix().getPosition(), zero);
}

TEST(EntityPosition, ACentreOfRotationMovesTheTranslationButNotTheTransform)
{
    const Matrix rotations[] = {Matrix(), quarterTurnAboutY(),
                                rotate(Matrix(), 0.7f, glm::normalize(glm::vec3(1, 2, 3)))};
    const glm::vec3 center(1, -2, 3);
    for (const Matrix& rotation : rotations)
    {
        SCOPED_TRACE(testing::PrintToString(rotation.getLook()));
        EntityPosition position(glm::dvec3(40, -50, 60), rotation);
        const Matrix before = position.getTransform();

        position.setCenterOfRotation(center);

        // The entity stays where it was, because the translation moves by the rotated centre.
        // Without rotation it goes from (40, -50, 60) to (41, -52, 63). The tolerances allow for
        // float rounding on the way there and back.
        EXPECT_TRUE(nearlyEqual(position.getTransform(), before, 1e-4f));
        EXPECT_TRUE(nearlyEqual(position.getTranslation(),
                                glm::dvec3(40, -50, 60) + glm::dvec3(rotation.transformNormal(center)), 1e-5));
        EXPECT_EQ(position.getCenterOfRotation(), center);
    }
}

TEST(EntityPosition, ASetTransformIsTheCacheUntilAnotherChange)
{
    EntityPosition position;
    position.setCenterOfRotation({1, 0, 0});
    EXPECT_EQ(position.getTranslation(), glm::dvec3(1, 0, 0));

    const Matrix given = translate(quarterTurnAboutY(), {5, 0, 0});
    // The matrix becomes the cache as it is, and its position becomes the translation, without
    // allowing for the centre (1, 0, 0) that is still set.
    position.setTransform(given);
    EXPECT_EQ(position.getTransform(), given);
    EXPECT_EQ(position.getTranslation(), glm::dvec3(5, 0, 0));
    EXPECT_EQ(position.getRight(), given.getRight());

    // Setting the same up axis again rebuilds the cache, which now turns about the centre.
    position.setUp(glm::dvec3(given.getUp()));
    // Right is (0, 0, -1) after the quarter turn, so the position goes from (5, 0, 0) to (5, 0,
    // 1).
    EXPECT_TRUE(nearlyEqual(position.getTransform().getPosition(), glm::vec3(5, 0, 0) - given.getRight()));
}

TEST(EntityPosition, TheCacheIsTheProductOfCentreRotationAndTranslation)
{
    struct Case
    {
        const char* name;
        glm::dvec3 translation;
        glm::vec3 center;
        Matrix rotation;
    };
    const Case cases[] = {
        {"plain", {0, 0, 0}, {0, 0, 0}, Matrix()},
        {"turned about its centre", {1e9 + 0.5, -3.25, 7}, {0.5f, -1.25f, 3}, rotate(Matrix(), 0.7f, {0.3f, 1, -0.2f})},
        {"quarter turn", {-20, 40, 0.125}, {1, 2, 3}, quarterTurnAboutY()},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const EntityPosition position(c.translation, c.center, c.rotation.getLook(), c.rotation.getRight(),
                                      c.rotation.getUp());
        // The leftmost factor applies first: centre to the origin, then the turn, then the
        // translation. The comparison below is exact, so the cache must round just as this product
        // does, including the translation narrowed to float, where 1e9 + 0.5 becomes 1e9.
        const Matrix product = translate(translate(Matrix(), -c.center) * c.rotation, glm::vec3(c.translation));
        EXPECT_EQ(position.getTransform(), product);
    }
}
