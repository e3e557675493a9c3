// The text forms of vectors, quaternions and plain values, for log lines,
// table cells and scripts, and the reader of 3-vectors written that way.
//
// Vector text: "(x, y, z)". Float components carry 6 significant digits,
// double components 15, integer components are plain decimals; a quaternion
// is written x, y, z, w. The text is built apart from the target stream and
// written as one string, so the stream's precision and number flags never
// change it and a field width pads the whole text.
// Everything here may run on any thread.
#pragma once

#include <glm/fwd.hpp>
#include <locale>
#include <ostream>
#include <sstream>
#include <string>

// Declared in glm's namespace, so that argument-dependent lookup finds them
// wherever a glm value is written to a stream.
namespace glm
{

std::ostream& operator<<(std::ostream& stream, const vec2& vector);
std::ostream& operator<<(std::ostream& stream, const vec3& vector);
std::ostream& operator<<(std::ostream& stream, const vec4& vector);
std::ostream& operator<<(std::ostream& stream, const dvec2& vector);
std::ostream& operator<<(std::ostream& stream, const dvec3& vector);
std::ostream& operator<<(std::ostream& stream, const dvec4& vector);
std::ostream& operator<<(std::ostream& stream, const ivec2& vector);
std::ostream& operator<<(std::ostream& stream, const ivec3& vector);
std::ostream& operator<<(std::ostream& stream, const ivec4& vector);
std::ostream& operator<<(std::ostream& stream, const quat& quaternion);

} // namespace glm

namespace ut
{

// The text that the value's stream output operator writes to a fresh stream:
// numbers with 6 significant digits, bool as 1 or 0, 8-bit values as the
// character itself (65 gives "A").
template <typename Value> std::string toString(const Value& value)
{
    std::ostringstream text;
    text.imbue(std::locale::classic());
    text << value;
    return text.str();
}

} // namespace ut

// 16 significant digits: 1/3 gives "0.3333333333333333", 1e20 gives "1e+20".
std::string doubleToString(double value);

// Reads "(x, y, z)". Only the first "(" and the first ")" after it are taken
// out, wherever they stand; what remains must be three comma-separated pieces,
// each read as parseFloat reads. Never fails: a text that does not fit gives
// (0, 0, 0), an unreadable component gives 0.
glm::vec3 parseVec3(const std::string& text);
