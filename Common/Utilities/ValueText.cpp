/*
 * Turns glm vectors, quaternions and doubles into text and reads a 3-vector back. The stream
 * operators all go through vectorText, which formats into a stream of its own and hands the target
 * one finished string; the quaternion operator first copies its parts into a vec4 to share that
 * path. parseVec3 takes the same format apart and answers with zeros instead of an error.
 */
#include "ValueText.h"

#include "NumberParsing.h"
#include "StringSplitting.h"

#include <glm/ext/quaternion_float.hpp>
#include <glm/glm.hpp>
#include <list>
#include <type_traits>

namespace
{

// Components joined by ", " between parentheses, written with a fresh stream:
// 15 significant digits for double components, 6 for the others.
template <glm::length_t Length, typename Component, glm::qualifier Q>
std::string vectorText(const glm::vec<Length, Component, Q>& vector)
{
    std::ostringstream text;
    // Under a global locale with a decimal comma or digit grouping, the numbers themselves could
    // contain commas, which parseVec3 takes for separators.
    text.imbue(std::locale::classic());
    // Trailing zeros are dropped and large values turn to exponents: vec3(1, 0.5, 1e6) gives "(1,
    // 0.5, 1e+06)".
    text.precision(std::is_same_v<Component, double> ? 15 : 6);
    text << '(';
    for (glm::length_t i = 0; i < Length; ++i)
        text << (i > 0 ? ", " : "") << vector[i];
    text << ')';
    return text.str();
}

} // namespace

namespace glm
{

std::ostream& operator<<(std::ostream& stream, const vec2& vector)
{
    return stream << vectorText(vector);
}

std::ostream& operator<<(std::ostream& stream, const vec3& vector)
{
    return stream << vectorText(vector);
}

std::ostream& operator<<(std::ostream& stream, const vec4& vector)
{
    return stream << vectorText(vector);
}

std::ostream& operator<<(std::ostream& stream, const dvec2& vector)
{
    return stream << vectorText(vector);
}

std::ostream& operator<<(std::ostream& stream, const dvec3& vector)
{
    return stream << vectorText(vector);
}

std::ostream& operator<<(std::ostream& stream, const dvec4& vector)
{
    return stream << vectorText(vector);
}

std::ostream& operator<<(std::ostream& stream, const ivec2& vector)
{
    return stream << vectorText(vector);
}

std::ostream& operator<<(std::ostream& stream, const ivec3& vector)
{
    return stream << vectorText(vector);
}

std::ostream& operator<<(std::ostream& stream, const ivec4& vector)
{
    return stream << vectorText(vector);
}

std::ostream& operator<<(std::ostream& stream, const quat& quaternion)
{
    // The real part w comes last, as it is stored.
    return stream << vectorText(vec4(quaternion.x, quaternion.y, quaternion.z, quaternion.w));
}

} // namespace glm

std::string doubleToString(double value)
{
    std::ostringstream text;
    text.imbue(std::locale::classic());
    // One digit short of what every double needs to survive a round trip: 0.1 + 0.2 gives "0.3",
    // which reads back as a slightly different value.
    text.precision(16);
    text << value;
    return text.str();
}

glm::vec3 parseVec3(const std::string& text)
{
    const glm::vec3 none(0.0f);
    std::string remaining = text;

    const size_t open = remaining.find('(');
    if (open == std::string::npos)
        return none;
    remaining.erase(open, 1);

    const size_t close = remaining.find(')');
    if (close == std::string::npos)
        return none;
    // Text outside the parentheses stays in place: "p(1, 2, 3)" has now become "p1, 2, 3".
    remaining.erase(close, 1);

    std::list<std::string> pieces;
    split(remaining, ",", pieces);
    if (pieces.size() != 3)
        return none;

    auto piece = pieces.begin();
    const float x = parseFloat(*piece++);
    const float y = parseFloat(*piece++);
    const float z = parseFloat(*piece);
    return glm::vec3(x, y, z);
}
