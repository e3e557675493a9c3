// Vectors in scripts: the Lua types vec2, vec3, vec4 (float components) and
// dvec2, dvec3, dvec4 (double components). Each object owns its own vector;
// every operation makes a new object, so two variables share a vector only
// when they hold the same object.
//
// Lua names "vec2" ... "dvec4", metatables "Vantrel.vec2" ... "Vantrel.dvec4";
// every kind of script has them.
//   vec3()               all components 0
//   vec3(x, y, z)        the components from the arguments, converted as Lua
//                        converts numbers without a type check: "1.5" gives
//                        1.5, true, nil or a table 0; further arguments are
//                        ignored. Too few arguments log "error constructing
//                        vec3: not enough arguments, ..." and give nil.
//   a + b, a - b, a * b, a / b   a new vector; a must be of the type. A b of
//                        the same type works component by component, any other
//                        b is read as one number for every component (a string
//                        through std::stof, true as 1); another vector type or
//                        nil fails "tried converting user data to float" (or
//                        "double"). Float types compute in float; no check for
//                        a zero divisor.
//   -a                   a new vector with every sign flipped (0 becomes -0)
//   tostring(a)          "(1, 2.5, 1e+07)": each component as a double with 6
//                        significant digits
//   a.x, a.y, a.z, a.w (read, write; as far as the type has them)   written
//                        with the constructor's conversion, so "abc" stores 0
// No "__eq" or "__lt": two vectors are never ==, and < raises Lua's error.
//
// Stored form: the components x, y (z, w) one after another as raw
// little-endian floats or doubles, nothing else: 8, 12, 16 bytes for vec2,
// vec3, vec4 and 16, 24, 32 for dvec2, dvec3, dvec4.
// Threads: a plain value; the bindings run on the thread of their script.
#pragma once

#include "Persistence/Serializable.h"
#include "Scripting/UserObject.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

class ScriptTypeInfo;
class ScriptValue;
struct lua_State;

// The bound form of the glm vector Glm; it adds no data.
template <typename Glm> class ScriptVector final : public Glm, public UserObject, public Serializable
{
public:
    using Vector = Glm;
    using Scalar = typename Glm::value_type;

    ScriptVector() : Glm(Scalar(0)) {}
    ScriptVector(const Glm& vector) : Glm(vector) {}

    void serialize(IOutDataStream& stream) const override;
    void deserialize(IInDataStream& stream) override;
};

using vec2 = ScriptVector<glm::vec2>;
using vec3 = ScriptVector<glm::vec3>;
using vec4 = ScriptVector<glm::vec4>;
using dvec2 = ScriptVector<glm::dvec2>;
using dvec3 = ScriptVector<glm::dvec3>;
using dvec4 = ScriptVector<glm::dvec4>;

extern template class ScriptVector<glm::vec2>;
extern template class ScriptVector<glm::vec3>;
extern template class ScriptVector<glm::vec4>;
extern template class ScriptVector<glm::dvec2>;
extern template class ScriptVector<glm::dvec3>;
extern template class ScriptVector<glm::dvec4>;

// The arithmetic of the Lua operators for native code: a right value holding
// a vector of the same class works component by component, any other value is
// converted to the scalar (Scripting::toFloat or toDouble) and applied to
// every component. Throws what that conversion throws.
template <typename Glm> ScriptVector<Glm> operator+(const ScriptVector<Glm>& left, const ScriptValue& right);
template <typename Glm> ScriptVector<Glm> operator-(const ScriptVector<Glm>& left, const ScriptValue& right);
template <typename Glm> ScriptVector<Glm> operator*(const ScriptVector<Glm>& left, const ScriptValue& right);
template <typename Glm> ScriptVector<Glm> operator/(const ScriptVector<Glm>& left, const ScriptValue& right);

template <typename T> ScriptTypeInfo* scriptTypeInfo();
template <> ScriptTypeInfo* scriptTypeInfo<vec2>();
template <> ScriptTypeInfo* scriptTypeInfo<vec3>();
template <> ScriptTypeInfo* scriptTypeInfo<vec4>();
template <> ScriptTypeInfo* scriptTypeInfo<dvec2>();
template <> ScriptTypeInfo* scriptTypeInfo<dvec3>();
template <> ScriptTypeInfo* scriptTypeInfo<dvec4>();

namespace Scripting
{

// A new vector object of the matching Lua type holding the vector; returns 1.
int push(lua_State* state, const glm::vec2& vector);
int push(lua_State* state, const glm::vec3& vector);
int push(lua_State* state, const glm::vec4& vector);
int push(lua_State* state, const glm::dvec2& vector);
int push(lua_State* state, const glm::dvec3& vector);
int push(lua_State* state, const glm::dvec4& vector);

} // namespace Scripting
