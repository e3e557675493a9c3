/*
 * Checks how values become text through ut::toString, stream output and doubleToString, and how
 * parseVec3 reads a vector back. Number precision depends on the path: six significant digits for
 * float vectors and plain numbers, fifteen for double vectors, sixteen for doubleToString.
 * parseVec3 reports no error; bad input shows only as zeros or limited values.
 */
#include "Utilities/Color.h"
#include "Utilities/ValueText.h"

#include <glm/ext/quaternion_float.hpp>
#include <glm/glm.hpp>
#include <gtest/gtest.h>
#include <iomanip>
#include <limits>

TEST(ValueText, VectorsAreWrittenWithTheirOwnPrecision)
{
    EXPECT_EQ(ut::toString(glm::vec3(1, 2.5f, -3)), "(1, 2.5, -3)");
    EXPECT_EQ(ut::toString(glm::vec4(1e-05f, 0, -0.5f, 3)), "(1e-05, 0, -0.5, 3)");
    EXPECT_EQ(ut::toString(glm::vec2(0.1f, 1234567)), "(0.1, 1.23457e+06)");
    EXPECT_EQ(ut::toString(glm::dvec2(0.1, 1.0 / 3)), "(0.1, 0.333333333333333)");
    EXPECT_EQ(ut::toString(glm::dvec3(1, 2, 3)), "(1, 2, 3)");
    EXPECT_EQ(ut::toString(glm::dvec4(2.0 / 3, 0, 0, -1)), "(0.666666666666667, 0, 0, -1)");
    EXPECT_EQ(ut::toString(glm::ivec2(-1, 7)), "(-1, 7)");
    EXPECT_EQ(ut::toString(glm::ivec3(1, 2, 3)), "(1, 2, 3)");
    // Written as a subtraction because 2147483648 does not fit an int before the minus is applied.
    EXPECT_EQ(ut::toString(glm::ivec4(0, -2147483647 - 1, 5, 6)), "(0, -2147483648, 5, 6)");
    EXPECT_EQ(ut::toString(glm::quat(1, 0, 0, 0)), "(0, 0, 0, 1)");
    // The constructor takes w first, but the text puts it last: w = 4 ends up behind 1, 2, 3.
    EXPECT_EQ(ut::toString(glm::quat(4, 1, 2, 3)), "(1, 2, 3, 4)");
}

TEST(ValueText, TheTargetStreamOnlyPadsTheWholeText)
{
    std::ostringstream stream;
    // Precision and fixed notation set on the target must not reach the components, otherwise this
    // would read 1.23 and 2.00.
    stream << std::setprecision(2) << std::fixed << glm::vec2(1.2345f, 2);
    EXPECT_EQ(stream.str(), "(1.2345, 2)");

    std::ostringstream padded;
    // The width counts for the whole text: "(10, 11)" has 8 characters, so 12 blanks come first.
    // hex has no effect, or the text would be (a, b).
    padded << std::setw(20) << std::hex << glm::ivec2(10, 11) << '|';
    EXPECT_EQ(padded.str(), "            (10, 11)|");
}

TEST(ValueText, PlainValuesUseTheirStreamText)
{
    // The 8-bit integer types are character types to a stream, so 65 appears as "A" and not as a
    // number.
    EXPECT_EQ(ut::toString(uint8_t(65)), "A");
    EXPECT_EQ(ut::toString(int8_t(66)), "B");
    EXPECT_EQ(ut::toString(true), "1");
    EXPECT_EQ(ut::toString(-42), "-42");
    EXPECT_EQ(ut::toString(1234567.0), "1.23457e+06");
    EXPECT_EQ(ut::toString(0.1f), "0.1");
    EXPECT_EQ(ut::toString(0.0001), "0.0001");
    EXPECT_EQ(ut::toString(std::numeric_limits<uint64_t>::max()), "18446744073709551615");
    EXPECT_EQ(ut::toString(int16_t(-7)), "-7");
    EXPECT_EQ(ut::toString(Color()), "(a255r0g0b0)");
}

TEST(ValueText, DoubleTextCarriesSixteenDigits)
{
    EXPECT_EQ(doubleToString(0.1), "0.1");
    EXPECT_EQ(doubleToString(1.0 / 3), "0.3333333333333333");
    EXPECT_EQ(doubleToString(1e20), "1e+20");
    EXPECT_EQ(doubleToString(-2.5), "-2.5");
}

TEST(ValueText, ParseVec3NeverFails)
{
    // A missing parenthesis or a wrong number of parts gives the zero vector, but a single
    // unreadable or empty part becomes 0 and leaves the others. Numbers beyond float, such as
    // 1e39, are held at its largest value with their sign. Text before the opening parenthesis
    // costs the first number; text behind the closing one does no harm.
    const std::pair<const char*, glm::vec3> cases[] = {
        {"(1, 2, 3)", {1, 2, 3}},
        {"1, 2, 3", {0, 0, 0}},
        {"(1, 2)", {0, 0, 0}},
        {"(1, 2, 3, 4)", {0, 0, 0}},
        {"(1,,3)", {1, 0, 3}},
        {"(x, 2, 3)", {0, 2, 3}},
        {")1, 2, 3(", {1, 2, 3}},
        {"", {0, 0, 0}},
        {"(1, 2, 3", {0, 0, 0}},
        {"(1e39, -1e39, 1e-2)", {std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(), 0.01f}},
        {"(1.5, 2e+003 ,-3)b", {1.5f, 2000, -3}},
        {"a(1, 2, 3)", {0, 2, 3}},
    };
    for (const auto& [text, vector] : cases)
        EXPECT_EQ(parseVec3(text), vector) << text;
}

TEST(ValueText, Vec3TextReadsBack)
{
    // These values fit into six digits, so nothing is lost on the way. 1234567 would come back as
    // 1234570.
    const glm::vec3 vector(0.125f, -1024.5f, 3e-05f);
    EXPECT_EQ(parseVec3(ut::toString(vector)), vector);
}
