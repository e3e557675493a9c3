/*
 * Implements the six script vector types over glm: their stream form, their arithmetic and their
 * Lua metatables. The native operators and the Lua arithmetic metamethods both end in combine,
 * which turns the right operand into a full vector and applies one glm operation, so the two agree
 * on every result. Constructing a VectorType object registers all metamethods of one type, and
 * scriptTypeInfo hands out the descriptor inside it. Results are put in new user objects, while
 * the property setter changes the existing one.
 */
#include "ScriptVector.h"

#include "Persistence/ValueEncoding.h"
#include "Scripting/ArgumentChecks.h"
#include "Scripting/ConstructorGuard.h"
#include "Scripting/NativePush.h"
#include "Scripting/NumberArguments.h"
#include "Scripting/PropertyDispatch.h"
#include "Scripting/ScriptAPIContents.h"
#include "Scripting/ScriptConstructorRegistrar.h"
#include "Scripting/ScriptGetterRegistrar.h"
#include "Scripting/ScriptMethodRegistrar.h"
#include "Scripting/ScriptSetterRegistrar.h"
#include "Scripting/ScriptValue.h"
#include "Scripting/UserObjectMaker.h"

#include <functional>
#include <locale>
#include <lua.hpp>
#include <sstream>

using namespace Scripting;

// The cast selects the glm base, so the stream gets the components alone and not the object's
// UserObject or Serializable side.
template <typename Glm> void ScriptVector<Glm>::serialize(IOutDataStream& stream) const
{
    stream << static_cast<const Glm&>(*this);
}

// Overwrites the components in place, in the order in which serialize wrote them.
template <typename Glm> void ScriptVector<Glm>::deserialize(IInDataStream& stream)
{
    stream >> static_cast<Glm&>(*this);
}

// The header declares these instantiations extern, so other source files rely on the ones made
// here. A new vector type needs a line in both places or it fails to link.
template class ScriptVector<glm::vec2>;
template class ScriptVector<glm::vec3>;
template class ScriptVector<glm::vec4>;
template class ScriptVector<glm::dvec2>;
template class ScriptVector<glm::dvec3>;
template class ScriptVector<glm::dvec4>;

namespace
{

// The right operand as one value for every component.
template <typename Scalar> Scalar toScalar(const ScriptValue& value)
{
    if constexpr (std::is_same_v<Scalar, float>)
        return toFloat(value);
    else
        return toDouble(value);
}

// A right operand of the same class is used as it is. Anything else becomes one scalar that Glm's
// constructor copies into every component: for vec2(1, 2) + 3 the right side becomes (3, 3) and
// the result is (4, 5).
template <typename Glm, typename Operation>
ScriptVector<Glm> combine(const ScriptVector<Glm>& left, const ScriptValue& right, Operation operation)
{
    const Glm& own = left;
    if (const auto* same = userObjectCast<ScriptVector<Glm>>(right))
        return ScriptVector<Glm>(operation(own, static_cast<const Glm&>(*same)));
    return ScriptVector<Glm>(operation(own, Glm(toScalar<typename Glm::value_type>(right))));
}

} // namespace

template <typename Glm> ScriptVector<Glm> operator+(const ScriptVector<Glm>& left, const ScriptValue& right)
{
    return combine(left, right, std::plus<Glm>());
}

template <typename Glm> ScriptVector<Glm> operator-(const ScriptVector<Glm>& left, const ScriptValue& right)
{
    return combine(left, right, std::minus<Glm>());
}

// Works component by component and is not a dot product: (2, 3) * (4, 5) gives (8, 15).
template <typename Glm> ScriptVector<Glm> operator*(const ScriptVector<Glm>& left, const ScriptValue& right)
{
    return combine(left, right, std::multiplies<Glm>());
}

// Floating-point rules apply to a zero divisor: 1 / 0 gives infinity and 0 / 0 gives NaN in that
// component, and the others are unaffected.
template <typename Glm> ScriptVector<Glm> operator/(const ScriptVector<Glm>& left, const ScriptValue& right)
{
    return combine(left, right, std::divides<Glm>());
}

// The operator templates are defined only in this source file, so callers elsewhere link against
// the instantiations made by this macro, four for each vector type.
#define VANTREL_VECTOR_OPERATORS(Glm)                                                                                  \
    template ScriptVector<Glm> operator+(const ScriptVector<Glm>&, const ScriptValue&);                                \
    template ScriptVector<Glm> operator-(const ScriptVector<Glm>&, const ScriptValue&);                                \
    template ScriptVector<Glm> operator*(const ScriptVector<Glm>&, const ScriptValue&);                                \
    template ScriptVector<Glm> operator/(const ScriptVector<Glm>&, const ScriptValue&);

VANTREL_VECTOR_OPERATORS(glm::vec2)
VANTREL_VECTOR_OPERATORS(glm::vec3)
VANTREL_VECTOR_OPERATORS(glm::vec4)
VANTREL_VECTOR_OPERATORS(glm::dvec2)
VANTREL_VECTOR_OPERATORS(glm::dvec3)
VANTREL_VECTOR_OPERATORS(glm::dvec4)

#undef VANTREL_VECTOR_OPERATORS

int Scripting::push(lua_State* state, const glm::vec2& vector)
{
    // The overload decides the Lua type. A ScriptVector argument also fits, as it converts to its
    // glm base.
    return pushNew<vec2>(state, vector);
}

int Scripting::push(lua_State* state, const glm::vec3& vector)
{
    return pushNew<vec3>(state, vector);
}

int Scripting::push(lua_State* state, const glm::vec4& vector)
{
    return pushNew<vec4>(state, vector);
}

int Scripting::push(lua_State* state, const glm::dvec2& vector)
{
    return pushNew<dvec2>(state, vector);
}

int Scripting::push(lua_State* state, const glm::dvec3& vector)
{
    return pushNew<dvec3>(state, vector);
}

int Scripting::push(lua_State* state, const glm::dvec4& vector)
{
    return pushNew<dvec4>(state, vector);
}

namespace
{

// The number argument at the position in the vector's scalar, converted
// without a type check.
template <typename V> typename V::Scalar readComponent(lua_State* state, int position)
{
    if constexpr (std::is_same_v<typename V::Scalar, float>)
        return getFloat(state, position);
    else
        return getDouble(state, position);
}

// The components from positions 2 on; position 1 holds the class table.
template <typename V> int newVector(lua_State* state)
{
    auto vector = std::make_unique<V>();
    // Either no component is read or all of them are. vec3(1, 2) has a stack size of 3, so the
    // loop fails when it asks for position 4; the unique_ptr then releases the half-filled vector
    // and nothing has been pushed.
    if (lua_gettop(state) >= 2)
    {
        for (int i = 0; i < V::length(); ++i)
            (*vector)[i] = readComponent<V>(state, i + 2);
    }
    pushUserObject(state, std::move(vector), *scriptTypeInfo<V>(), PlacedBy::luaConstructor);
    return 1;
}

template <typename V, template <typename> class Operation> int vectorArithmetic(lua_State* state)
{
    // Lua also uses the right operand's metamethod when the left one has none, so 2 * v arrives
    // with 2 at position 1 and fails this check. A number can stand only on the right.
    const V& left = *checkUserObject<V>(state, 1);
    return pushNew<V>(state, combine(left, getValue(state, 2), Operation<typename V::Vector>()));
}

// Each sign flipped, so 0 becomes -0 (glm's four-component negation
// subtracts from zero, which keeps +0).
template <typename V> int negateVector(lua_State* state)
{
    // Copies the components first, so the operand keeps its values.
    typename V::Vector negated = *checkUserObject<V>(state, 1);
    for (int i = 0; i < V::length(); ++i)
        negated[i] = -negated[i];
    return pushNew<V>(state, negated);
}

// Every component widened to double, in the stream's default form (six
// significant digits): the log form of double vectors carries more.
template <typename V> int vectorText(lua_State* state)
{
    const V& vector = *checkUserObject<V>(state, 1);
    std::ostringstream text;
    // The classic locale fixes the decimal point. Under a global locale with a decimal comma, 2.5
    // would print as "2,5" and blur into the separators.
    text.imbue(std::locale::classic());
    text << '(';
    for (int i = 0; i < V::length(); ++i)
        text << (i == 0 ? "" : ", ") << double(vector[i]);
    text << ')';
    // Lua makes its own copy of the string, so the temporary may end with this statement.
    lua_pushstring(state, text.str().c_str());
    return 1;
}

// The index of the component that the key names, or -1.
int componentIndex(uint32_t key)
{
    // Knows nothing of the vector's size: "w" gives 3 even for a vec2. Callers must compare the
    // index with the length before they use it.
    switch (key)
    {
    case stringHashOf("x"):
        return 0;
    case stringHashOf("y"):
        return 1;
    case stringHashOf("z"):
        return 2;
    case stringHashOf("w"):
        return 3;
    default:
        return -1;
    }
}

template <typename V> bool readVectorProperty(lua_State* state, V& vector, uint32_t key)
{
    const int component = componentIndex(key);
    // For a vec2, "z" gives 2, which is not below the length 2, so the key counts as unknown.
    if (component < 0 || component >= V::length())
        return false;
    // Float components are widened here, so 0.1 stored in a vec2 reads back as about
    // 0.10000000149, while a dvec2 returns 0.1 unchanged.
    lua_pushnumber(state, lua_Number(vector[component]));
    return true;
}

template <typename V> bool writeVectorProperty(lua_State* state, V& vector, uint32_t key)
{
    const int component = componentIndex(key);
    if (component < 0 || component >= V::length())
        return false;
    // Position 3 is the assigned value. The component is changed in the object itself, so every
    // variable that holds this object sees it.
    vector[component] = readComponent<V>(state, 3);
    return true;
}

// One vector type: its descriptor, then its maker, then the registrars in
// the order in which the script sees its metatable filled.
template <typename V> struct VectorType
{
    VectorType(const char* name, const char* metatableName)
        : info(name, metatableName, sizeof(V), {"", guardedConstructor<V>}, {"", collectUserObject<V>})
    {
        // The registrars are temporaries that end with their statement, so all their work is done
        // in their constructors. This one puts newVector in place of the plain constructor given
        // to info above.
        ScriptConstructorRegistrar(info, {"", guardedConstructor<V, newVector<V>>});
        ScriptMethodRegistrar(info, {"__add", vectorArithmetic<V, std::plus>});
        ScriptMethodRegistrar(info, {"__sub", vectorArithmetic<V, std::minus>});
        ScriptMethodRegistrar(info, {"__mul", vectorArithmetic<V, std::multiplies>});
        ScriptMethodRegistrar(info, {"__div", vectorArithmetic<V, std::divides>});
        ScriptMethodRegistrar(info, {"__unm", negateVector<V>});
        ScriptMethodRegistrar(info, {"__tostring", vectorText<V>});
        const auto index = indexProperty<V, readVectorProperty<V>>;
        const auto newIndex = newIndexProperty<V, writeVectorProperty<V>>;
        ScriptGetterRegistrar(info, {"__index", index}, index);
        ScriptSetterRegistrar(info, {"__newindex", newIndex}, newIndex);
        // Must remain the last registrar, as it ends the method list.
        ScriptMethodRegistrar(info, scriptMethodsEnd);
    }

    // Members are constructed in declaration order and before the constructor body, so info is
    // complete when the registrars use it.
    ScriptTypeInfo info;
    UserObjectMaker<V> maker;
};

VectorType<vec2> vec2Type("vec2", "Vantrel.vec2");
VectorType<vec3> vec3Type("vec3", "Vantrel.vec3");
VectorType<vec4> vec4Type("vec4", "Vantrel.vec4");
VectorType<dvec2> dvec2Type("dvec2", "Vantrel.dvec2");
VectorType<dvec3> dvec3Type("dvec3", "Vantrel.dvec3");
VectorType<dvec4> dvec4Type("dvec4", "Vantrel.dvec4");

// A type is offered to scripts only through such a line; its VectorType object alone just builds
// the descriptor.
ScriptAPITypeRegistrar<vec2> vec2InScripts(ScriptAPILayer::Default, 1);
ScriptAPITypeRegistrar<vec3> vec3InScripts(ScriptAPILayer::Default, 2);
ScriptAPITypeRegistrar<vec4> vec4InScripts(ScriptAPILayer::Default, 3);
ScriptAPITypeRegistrar<dvec2> dvec2InScripts(ScriptAPILayer::Default, 4);
ScriptAPITypeRegistrar<dvec3> dvec3InScripts(ScriptAPILayer::Default, 5);
ScriptAPITypeRegistrar<dvec4> dvec4InScripts(ScriptAPILayer::Default, 6);

} // namespace

// Returns the descriptor inside the static object, so the pointer stays valid for the life of the
// program and nobody may delete it.
template <> ScriptTypeInfo* scriptTypeInfo<vec2>()
{
    return &vec2Type.info;
}

template <> ScriptTypeInfo* scriptTypeInfo<vec3>()
{
    return &vec3Type.info;
}

template <> ScriptTypeInfo* scriptTypeInfo<vec4>()
{
    return &vec4Type.info;
}

template <> ScriptTypeInfo* scriptTypeInfo<dvec2>()
{
    return &dvec2Type.info;
}

template <> ScriptTypeInfo* scriptTypeInfo<dvec3>()
{
    return &dvec3Type.info;
}

template <> ScriptTypeInfo* scriptTypeInfo<dvec4>()
{
    return &dvec4Type.info;
}
