/*
 * The tests fix the conventions that callers of Matrix and its helper functions rely on: the
 * columns are right, up, look and position, a product applies its left factor first, and a view
 * looks along negative z. Expected values are worked out by hand or built from simpler calls.
 * Results that are exact in floating point are compared with EXPECT_EQ, those that pass through
 * sines, roots or inverses mostly with nearlyEqual. The later tests build on the earlier ones: the
 * screen projection uses lookAt and perspective.
 */
#include "Utilities/Matrix.h"
#include "Utilities/ScreenProjection.h"
#include "Utilities/Transforms.h"
#include "Utilities/VectorMath.h"

#include <cmath>
#include <gtest/gtest.h>
#include <sstream>

// Half of pi as a float. Its cosine is not quite zero, so turned vectors are compared with a
// tolerance.
static constexpr float quarterTurn = 1.5707963f;

static bool nearlyEqual(const Matrix& a, const Matrix& b, float epsilon = 1e-5f)
{
    for (int column = 0; column < 4; ++column)
    {
        // Compares column by column and stops at the first one outside the tolerance.
        if (!equalsEpsilon(a[column], b[column], epsilon))
            return false;
    }
    return true;
}

static bool nearlyEqual(const glm::vec3& a, const glm::vec3& b, float epsilon = 1e-5f)
{
    return equalsEpsilon(a, b, epsilon);
}

TEST(Matrix, DefaultIsTheIdentity)
{
    const Matrix identity;
    EXPECT_EQ(static_cast<const glm::mat4&>(identity), glm::mat4(1.0f));
    EXPECT_EQ(identity.transformCoord(glm::vec3(3, -4, 5)), glm::vec3(3, -4, 5));
}

TEST(Matrix, ColumnsAreRightUpLookAndPosition)
{
    // The setters write three elements per column: the 9 in the last corner has to survive
    // setPosition.
    Matrix m(glm::mat4(9.0f));
    m.setRight(glm::vec3(1, 2, 3));
    m.setUp(glm::vec3(4, 5, 6));
    m.setLook(glm::vec3(7, 8, 9));
    m.setPosition(glm::vec3(10, 11, 12));
    // The elements lie column after column, so e[k] is m[k / 4][k % 4] and the position starts at
    // e[12].
    const float* e = &m[0][0];
    const float expected[16] = {1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0, 10, 11, 12, 9};
    for (int k = 0; k < 16; ++k)
        EXPECT_EQ(e[k], expected[k]) << "element " << k;
    EXPECT_EQ(m.getRight(), glm::vec3(1, 2, 3));
    EXPECT_EQ(m.getUp(), glm::vec3(4, 5, 6));
    EXPECT_EQ(m.getLook(), glm::vec3(7, 8, 9));
    EXPECT_EQ(m.getPosition(), glm::vec3(10, 11, 12));

    // p.x * right + p.y * up + p.z * look + position; the fourth row never divides.
    EXPECT_EQ(m.transformCoord(glm::vec3(1, 0, 2)), glm::vec3(25, 29, 33));
    // The same sum without the position: 1 * 1 + 2 * 7 = 15 for x, where transformCoord adds 10
    // and gets 25.
    EXPECT_EQ(m.transformNormal(glm::vec3(1, 0, 2)), glm::vec3(15, 18, 21));
    m[0][3] = 1;
    m[2][3] = 2;
    // transform leaves out the position as well but also returns the fourth row: 1 * 1 + 2 * 2 =
    // 5.
    EXPECT_EQ(m.transform(glm::vec3(1, 0, 2)), glm::vec4(15, 18, 21, 5));
}

TEST(Matrix, AProductAppliesItsLeftFactorFirst)
{
    const Matrix t = translate(Matrix(), glm::vec3(1, 0, 0));
    const Matrix r = rotate(Matrix(), quarterTurn, glm::vec3(0, 0, 1));
    // t * r moves the origin to (1, 0, 0) and then turns it to (0, 1, 0). In r * t the turn leaves
    // the origin in place and only the move shows. This is the reverse of the order in plain glm.
    EXPECT_TRUE(nearlyEqual((t * r).transformCoord(glm::vec3(0)), glm::vec3(0, 1, 0)));
    EXPECT_TRUE(nearlyEqual((r * t).transformCoord(glm::vec3(0)), glm::vec3(1, 0, 0)));

    const Matrix a = rotate(translate(Matrix(), glm::vec3(2, -1, 0.5f)), 0.7f, glm::vec3(1, 1, 0));
    const Matrix b = scale(rotate(Matrix(), -1.1f, glm::vec3(0, 1, 0)), glm::vec3(1, 2, 3));
    const glm::vec3 p(0.3f, -2, 5);
    EXPECT_TRUE(nearlyEqual((a * b).transformCoord(p), b.transformCoord(a.transformCoord(p))));

    Matrix c = a;
    c *= b;
    EXPECT_EQ(c, a * b);
}

TEST(Matrix, InverseUndoesRigidTransformsOnly)
{
    const Matrix rigid = translate(rotate(Matrix(), 0.9f, glm::vec3(1, 2, -1)), glm::vec3(3, -7, 2));
    EXPECT_TRUE(nearlyEqual(rigid * rigid.getInverse(), Matrix()));
    EXPECT_TRUE(nearlyEqual(rigid.getInverse() * rigid, Matrix()));

    // getInverse needs perpendicular axes of length one. A scale of 2 breaks that, and the result
    // is then no inverse.
    const Matrix scaled = translate(scale(Matrix(), glm::vec3(2)), glm::vec3(1, 0, 0));
    EXPECT_FALSE(nearlyEqual(scaled * scaled.getInverse(), Matrix()));
}

TEST(Matrix, TextFormIsOneLinePerColumn)
{
    Matrix m;
    m.setPosition(glm::vec3(1.5f, -2, 3));
    std::ostringstream text;
    text << m;
    EXPECT_EQ(text.str(), "1 0 0 0 \n0 1 0 0 \n0 0 1 0 \n1.5 -2 3 1 \n");
}

TEST(Transforms, LookUpBuildsOrthonormalAxesOrZeroOnes)
{
    EXPECT_EQ(MatrixLookUp(glm::vec3(0, 0, 1), glm::vec3(0, 1, 0)), Matrix());

    // The look is normalized and the slanted up is straightened: only its part perpendicular to
    // the look remains, (0, 1, 0).
    const Matrix tilted = MatrixLookUp(glm::vec3(0, 0, 2), glm::vec3(0, 1, 1));
    EXPECT_TRUE(nearlyEqual(tilted.getRight(), glm::vec3(1, 0, 0)));
    EXPECT_TRUE(nearlyEqual(tilted.getUp(), glm::vec3(0, 1, 0)));
    EXPECT_TRUE(nearlyEqual(tilted.getLook(), glm::vec3(0, 0, 1)));

    // With look and up parallel their cross product is zero, and right and up come out as zero
    // vectors instead of NaN.
    const Matrix parallel = MatrixLookUp(glm::vec3(0, 3, 0), glm::vec3(0, 1, 0));
    EXPECT_EQ(parallel.getRight(), glm::vec3(0));
    EXPECT_EQ(parallel.getUp(), glm::vec3(0));
    EXPECT_EQ(parallel.getLook(), glm::vec3(0, 1, 0));

    // A zero look leaves all three axes zero, but the last column stays (0, 0, 0, 1).
    const Matrix zero = MatrixLookUp(glm::vec3(0), glm::vec3(0, 1, 0));
    EXPECT_EQ(zero, Matrix(glm::mat4(glm::vec4(0), glm::vec4(0), glm::vec4(0), glm::vec4(0, 0, 0, 1))));

    const Matrix placed = MatrixLookUpPosition(glm::vec3(0, 0, 1), glm::vec3(0, 1, 0), glm::vec3(4, 5, 6));
    EXPECT_EQ(placed, translate(Matrix(), glm::vec3(4, 5, 6)));

    // Here the axes are only normalized, not made perpendicular: up keeps its 45 degrees to right.
    const Matrix skewed = MatrixLookUpRight(glm::vec3(0, 0, 3), glm::vec3(1, 1, 0), glm::vec3(2, 0, 0));
    EXPECT_TRUE(nearlyEqual(skewed.getUp(), glm::vec3(std::sqrt(0.5f), std::sqrt(0.5f), 0)));
    EXPECT_EQ(skewed.getRight(), glm::vec3(1, 0, 0));
    EXPECT_EQ(skewed.getLook(), glm::vec3(0, 0, 1));
}

TEST(Transforms, QuaternionsAndRotationsAgree)
{
    glm::quat quarterAboutZ;
    quarterAboutZ.x = 0;
    quarterAboutZ.y = 0;
    // A quaternion holds the sine and cosine of half the angle. The axis (0, 0, 5) below gives the
    // same turn, so rotate normalizes its axis.
    quarterAboutZ.z = std::sin(quarterTurn / 2);
    quarterAboutZ.w = std::cos(quarterTurn / 2);
    EXPECT_TRUE(nearlyEqual(toMatrix(quarterAboutZ), rotate(Matrix(), quarterTurn, glm::vec3(0, 0, 5))));
    EXPECT_EQ(toMatrix(glm::quat(1, 0, 0, 0)), Matrix());
}

TEST(Transforms, TranslateRotateAndScaleFollowTheMatrix)
{
    Matrix m = rotate(Matrix(), quarterTurn, glm::vec3(1, 0, 0));
    m.setPosition(glm::vec3(1, 0, 0));

    // The move comes after m and in world axes: it is added to the position, (1, 0, 0) + (0, 2,
    // 0), and the axes stay. glm::translate would move along the turned axes instead.
    const Matrix moved = translate(m, glm::vec3(0, 2, 0));
    EXPECT_EQ(moved.getRight(), m.getRight());
    EXPECT_EQ(moved.getLook(), m.getLook());
    EXPECT_EQ(moved.getPosition(), glm::vec3(1, 2, 0));

    // Rotation and scaling also come after m, so they act on the position too: (1, 0, 0) turns to
    // (0, 1, 0) here and doubles to (2, 0, 0) below.
    const Matrix turned = rotate(m, quarterTurn, glm::vec3(0, 0, 1));
    EXPECT_TRUE(nearlyEqual(turned.getPosition(), glm::vec3(0, 1, 0)));

    const Matrix scaled = scale(m, glm::vec3(2, 3, 4));
    EXPECT_EQ(scaled.getPosition(), glm::vec3(2, 0, 0));
    // The quarter turn about x took the look to (0, -1, 0), which the y factor 3 stretches.
    EXPECT_TRUE(nearlyEqual(scaled.getLook(), glm::vec3(0, -3, 0)));

    // Roll about z first, then pitch about x, then yaw about y.
    EXPECT_EQ(rotateYawPitchRoll(Matrix(), 0, 0, 0.4f), rotate(Matrix(), 0.4f, glm::vec3(0, 0, 1)));
    const glm::vec3 p(1, 0, 0);
    const glm::vec3 rolled = rotate(Matrix(), quarterTurn, glm::vec3(0, 0, 1)).transformCoord(p);
    const glm::vec3 pitched = rotate(Matrix(), quarterTurn, glm::vec3(1, 0, 0)).transformCoord(rolled);
    const glm::vec3 yawed = rotate(Matrix(), quarterTurn, glm::vec3(0, 1, 0)).transformCoord(pitched);
    // The arguments are yaw, pitch, roll, but they apply from last to first. The point goes from
    // (1, 0, 0) to (0, 1, 0), then (0, 0, 1), and back to (1, 0, 0).
    EXPECT_TRUE(
        nearlyEqual(rotateYawPitchRoll(Matrix(), quarterTurn, quarterTurn, quarterTurn).transformCoord(p), yawed));
}

TEST(Transforms, ReflectMirrorsPointsInThePlane)
{
    // The normal comes first, then a point of the plane, which is y = 2. Mirroring turns y into 4
    // - y: 5 becomes -1 and 2 stays.
    const Plane plane(glm::vec3(0, 1, 0), glm::vec3(0, 2, 0));
    const Matrix mirror = reflect(Matrix(), plane);
    EXPECT_EQ(mirror.transformCoord(glm::vec3(1, 5, -1)), glm::vec3(1, -1, -1));
    EXPECT_EQ(mirror.transformCoord(glm::vec3(3, 2, 3)), glm::vec3(3, 2, 3));

    // The mirror applies last: the origin moves to y = 1 and is then mirrored to 3.
    const Matrix shiftedThenMirrored = reflect(translate(Matrix(), glm::vec3(0, 1, 0)), plane);
    EXPECT_EQ(shiftedThenMirrored.transformCoord(glm::vec3(0)), glm::vec3(0, 3, 0));
}

TEST(Transforms, LookAtAndPerspectiveAreRightHanded)
{
    const Matrix view = lookAt(glm::vec3(0, 0, 5), glm::vec3(0), glm::vec3(0, 1, 0));
    EXPECT_EQ(view, translate(Matrix(), glm::vec3(0, 0, -5)));
    const Matrix sideways = lookAt(glm::vec3(1, 2, 3), glm::vec3(2, 2, 3), glm::vec3(0, 1, 0));
    // The eye looks along x at a point 3 units ahead, which lands at z = -3 in view space.
    EXPECT_TRUE(nearlyEqual(sideways.transformCoord(glm::vec3(4, 2, 3)), glm::vec3(0, 0, -3)));

    const float fovy = 1.0f, aspect = 1.5f, zNear = 0.5f, zFar = 100.0f;
    const Matrix projection = perspective(fovy, aspect, zNear, zFar);
    const float* e = &projection[0][0];
    const float t = std::tan(fovy / 2);
    // Only five elements are not zero. Element 11 is the -1 that copies -z into w for the
    // perspective divide.
    for (int k = 0; k < 16; ++k)
    {
        float expected = 0;
        if (k == 0)
            expected = 1 / (aspect * t);
        else if (k == 5)
            expected = 1 / t;
        else if (k == 10)
            expected = (zFar + zNear) / (zNear - zFar);
        else if (k == 11)
            expected = -1;
        else if (k == 14)
            expected = 2 * zFar * zNear / (zNear - zFar);
        EXPECT_FLOAT_EQ(e[k], expected) << "element " << k;
    }

    // transformCoord takes the first three rows as they are.
    const glm::vec3 p(1, 2, -3);
    EXPECT_EQ(projection.transformCoord(p), glm::vec3(glm::mat4(projection) * glm::vec4(p, 1)));
}

TEST(ScreenProjection, ProjectsOntoTheViewportWithYDownward)
{
    const glm::vec4 viewport(10, 20, 800, 600);
    const Matrix projection = perspective(1.0f, 800.0f / 600.0f, 1.0f, 50.0f);
    const glm::vec3 centre = project(glm::vec3(0, 0, -1), Matrix(), projection, viewport);
    // The y axis is flipped within the viewport's height: 600 - (20 + 300) = 280. The depth is 0
    // because the point lies on the near plane.
    EXPECT_TRUE(nearlyEqual(centre, glm::vec3(10 + 400, 600 - 20 - 300, 0)));

    // Up in the world is up on the screen: a smaller y.
    const glm::vec3 above = project(glm::vec3(0, 0.1f, -1), Matrix(), projection, viewport);
    EXPECT_LT(above.y, centre.y);
}

TEST(ScreenProjection, UnProjectUndoesProject)
{
    const glm::vec4 viewport(10, 20, 800, 600);
    const Matrix view = lookAt(glm::vec3(3, 4, 10), glm::vec3(0, 1, 0), glm::vec3(0, 1, 0));
    const Matrix projection = perspective(0.9f, 800.0f / 600.0f, 0.5f, 200.0f);
    const glm::vec3 points[] = {{0, 0, 0}, {1, 2, -3}, {-4, 0.5f, 2}, {2, 6, 1}};
    for (const glm::vec3& point : points)
    {
        const glm::vec3 window = project(point, view, projection, viewport);
        // The way through the divide and back costs float precision, so the tolerance is wider
        // than the default.
        EXPECT_TRUE(nearlyEqual(unProject(window, view, projection, viewport), point, 1e-3f))
            << point.x << ", " << point.y << ", " << point.z;
    }
}
