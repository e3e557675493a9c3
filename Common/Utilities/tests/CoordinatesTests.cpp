/*
 * Tests a pair of integers that is held within -499 to 500 on both axes. Constructors, set and the
 * arithmetic operators clamp their results, while the public fields can be written freely and need
 * a call to clamp afterwards. The remaining tests cover the order, the distances and the two text
 * forms, which rely on the plain x and y values.
 */
#include "Utilities/Coordinates.h"

#include <cmath>
#include <glm/vec2.hpp>
#include <gtest/gtest.h>
#include <limits>
#include <sstream>
#include <string>

namespace
{

// Goes through the stream operator, so the tests compare exactly what would be printed.
std::string textOf(const Coordinates& coordinates)
{
    std::ostringstream text;
    text << coordinates;
    return text.str();
}

} // namespace

TEST(Coordinates, ConstructorsClampEachValueIntoTheGalaxy)
{
    struct Case
    {
        const char* what;
        Coordinates made;
        Coordinates expected; // built from in-range values, so unclamped
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Converting a float outside the int range is undefined in C++, so 1e30 and the infinities
    // must be limited before the cast. NaN has no nearer bound and becomes 0. In-range fractions
    // are cut toward zero, so -2.9 gives -2.
    const Case cases[] = {
        {"default", Coordinates(), {0, 0}},
        {"ints beyond both bounds", Coordinates(-500, 501), {-499, 500}},
        {"ints on both bounds", Coordinates(-499, 500), {-499, 500}},
        {"ints far out", Coordinates(INT32_MIN, INT32_MAX), {-499, 500}},
        {"floats truncate toward zero", Coordinates(2.9f, -2.9f), {2, -2}},
        {"float below the range", Coordinates(-1000.5f, 0.0f), {-499, 0}},
        {"float just inside the low bound", Coordinates(-499.9f, 500.9f), {-499, 500}},
        {"float beyond the int range, NaN", Coordinates(1e30f, nan), {500, 0}},
        {"float below the int range, infinity",
         Coordinates(-1e30f, std::numeric_limits<float>::infinity()),
         {-499, 500}},
        {"vector", Coordinates(glm::ivec2(-600, 7)), {-499, 7}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.made.x, c.expected.x);
        EXPECT_EQ(c.made.y, c.expected.y);
    }
}

TEST(Coordinates, SetClampAndArithmeticStayInRange)
{
    Coordinates moved(500, 0);
    moved += Coordinates(1, 0);
    EXPECT_EQ(moved, Coordinates(500, 0));

    moved = Coordinates(-499, 0);
    moved -= Coordinates(1, 0);
    EXPECT_EQ(moved, Coordinates(-499, 0));

    // Both operands are in range but the sums are not: 700 is cut to 500 and -700 to -499. Adding
    // and then subtracting the same value therefore need not lead back to the start.
    EXPECT_EQ(Coordinates(400, -400) + Coordinates(300, -300), Coordinates(500, -499));
    EXPECT_EQ(Coordinates(-400, 400) - Coordinates(300, -300), Coordinates(-499, 500));
    EXPECT_EQ(Coordinates(3, -12) + Coordinates(4, 2), Coordinates(7, -10));
    EXPECT_EQ(Coordinates(3, -12) - Coordinates(4, 2), Coordinates(-1, -14));

    Coordinates set;
    set.set(1000, -1000);
    EXPECT_EQ(set, Coordinates(500, -499));

    // Fields written directly are brought back by clamp.
    Coordinates direct;
    direct.x = -7000;
    direct.y = 9000;
    direct.clamp();
    EXPECT_EQ(direct, Coordinates(-499, 500));
}

TEST(Coordinates, OrderIsByXThenY)
{
    // a has the larger y but the smaller x, so x must decide. b and c share x and are told apart
    // by y.
    const Coordinates a(1, 9), b(2, -5), c(2, 3);
    EXPECT_TRUE(a < b);
    EXPECT_TRUE(b < c);
    EXPECT_TRUE(a < c);
    EXPECT_TRUE(c > b);
    EXPECT_FALSE(b > c);

    // An element must not be less than itself, or ordered containers could not treat equal keys as
    // one.
    EXPECT_FALSE(c < c);
    EXPECT_FALSE(c > c);
    EXPECT_TRUE(c <= c);
    EXPECT_TRUE(c >= c);
    EXPECT_TRUE(c == Coordinates(2, 3));
    EXPECT_TRUE(c != b);
    EXPECT_TRUE(Coordinates(2, 3) != Coordinates(3, 2));
}

TEST(Coordinates, Distances)
{
    EXPECT_EQ(Coordinates(0, 0).distance2(Coordinates(3, 4)), 25.0f);
    EXPECT_EQ(Coordinates(0, 0).distance(Coordinates(3, 4)), 5.0f);
    EXPECT_EQ(Coordinates(3, 4).distance2(Coordinates(0, 0)), 25.0f);
    // Across the whole galaxy: 999 * 999 twice.
    EXPECT_EQ(Coordinates(-499, -499).distance2(Coordinates(500, 500)), 1996002.0f);
    EXPECT_EQ(Coordinates(-499, -499).distance(Coordinates(500, 500)), std::sqrt(1996002.0f));
}

TEST(Coordinates, TextAndKeyForms)
{
    EXPECT_EQ(textOf(Coordinates()), "(0:0)");
    EXPECT_EQ(textOf(Coordinates(3, -12)), "(3:-12)");
    // The key uses an underscore as separator and keeps the minus sign, so x and y stay
    // distinguishable.
    EXPECT_EQ(Coordinates(3, -12).keyString(), "3_-12");
    EXPECT_EQ(Coordinates(-499, 500).keyString(), "-499_500");
}
