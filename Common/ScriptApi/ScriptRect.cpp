/*
 * Gives scripts axis-aligned rectangles that keep two corners as their only state. The constructor
 * picks one of its forms by looking at the script values on the stack, and every form but the
 * empty one ends in the same corner-setting helper. Position, size, width, height and area are
 * computed from the corners at each read, and writes to all of these but area go back into the
 * corners through Rect. Property functions get the hash of the name and answer whether they
 * handled it.
 */
#include "ScriptRect.h"

#include "Persistence/GeometryEncoding.h"
#include "ScriptApi/ScriptVector.h"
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

#include <lua.hpp>

using namespace Scripting;

void ScriptRect::serialize(IOutDataStream& stream) const
{
    // The cast selects the stream operator of the Rect base, so just the rectangle's own data is
    // written.
    stream << static_cast<const Rect&>(*this);
}

void ScriptRect::deserialize(IInDataStream& stream)
{
    stream >> static_cast<Rect&>(*this);
}

int Scripting::push(lua_State* state, const Rect& rect)
{
    return pushNew<ScriptRect>(state, rect);
}

namespace
{

ScriptTypeInfo rectInfo("Rect", "Vantrel.ScriptRect", sizeof(ScriptRect), {"", guardedConstructor<ScriptRect>},
                        {"", collectUserObject<ScriptRect>});
UserObjectMaker<ScriptRect> rectMaker;

Rect rectOf(const glm::vec2& lower, const glm::vec2& upper)
{
    Rect rect;
    rect.setBounds(lower, upper);
    return rect;
}

// Positions 3, 4 and 5 compared with nil as script values, up to the first
// that is not nil: a number, boolean or string there cannot be converted from
// nil and throws, so Rect(vec2(1, 2), 5) fails instead of taking a form.
bool onlyNilAfterFirstCorner(lua_State* state)
{
    for (int position = 3; position <= 5; ++position)
    {
        // The loop stops at the first value that is not nil, so in Rect(a, b) with two vec2
        // corners positions 4 and 5 are not examined.
        if (!(getValue(state, position) == ScriptValue()))
            return false;
    }
    return true;
}

Rect rectFromNumbers(lua_State* state)
{
    // Four separate statements convert the values from left to right, so the first bad one decides
    // the error; inside a single call the order would not be fixed.
    const float x0 = toFloat(getValue(state, 2));
    const float y0 = toFloat(getValue(state, 3));
    const float x1 = toFloat(getValue(state, 4));
    const float y1 = toFloat(getValue(state, 5));
    return rectOf(glm::vec2(x0, y0), glm::vec2(x1, y1));
}

// Tries the forms in order: one vec2, two vec2 corners, then four numbers. The nil test must come
// before the second cast, since it also rejects a plain number after the first corner.
Rect rectFromArguments(lua_State* state)
{
    if (const vec2* first = userObjectCast<vec2>(getValue(state, 2)))
    {
        // A lone vec2 is the upper corner, with the origin as the lower: Rect(vec2(4, 2)) spans
        // (0, 0) to (4, 2).
        if (onlyNilAfterFirstCorner(state))
            return rectOf(glm::vec2(0.0f), *first);
        if (const vec2* second = userObjectCast<vec2>(getValue(state, 3)))
            return rectOf(*first, *second);
    }
    // A vec2 first corner with some other object second also falls through to here, and toFloat is
    // then given the vec2.
    return rectFromNumbers(state);
}

int newRect(lua_State* state)
{
    // Only a call without arguments gives the default rectangle; Rect(nil) fills position 2 and
    // goes through the forms.
    auto rect =
        lua_gettop(state) < 2 ? std::make_unique<ScriptRect>() : std::make_unique<ScriptRect>(rectFromArguments(state));
    pushUserObject(state, std::move(rect), rectInfo, PlacedBy::luaConstructor);
    return 1;
}

bool readRectProperty(lua_State* state, ScriptRect& rect, uint32_t key)
{
    // Signed difference, shared by four of the properties. Corners (1, 2) and (4, 8) give the size
    // (3, 6), the position (2.5, 5) and the area 18. An upper corner below the lower one gives
    // negative extents.
    const glm::vec2 extent = rect.upper - rect.lower;
    switch (key)
    {
    case stringHashOf("lower"):
        // The script receives a new vec2, so r.lower.x = 5 changes that copy and not the
        // rectangle; assign a whole vec2 to r.lower instead.
        push(state, rect.lower);
        return true;
    case stringHashOf("upper"):
        push(state, rect.upper);
        return true;
    case stringHashOf("position"):
        push(state, (rect.lower + rect.upper) * 0.5f);
        return true;
    case stringHashOf("size"):
        push(state, extent);
        return true;
    case stringHashOf("width"):
        lua_pushnumber(state, lua_Number(extent.x));
        return true;
    case stringHashOf("height"):
        lua_pushnumber(state, lua_Number(extent.y));
        return true;
    case stringHashOf("area"):
        lua_pushnumber(state, lua_Number(extent.y * extent.x));
        return true;
    default:
        return false;
    }
}

// The reference points into the script's own vec2 at position 3, so callers must copy from it at
// once and not keep it.
const glm::vec2& vectorToWrite(lua_State* state)
{
    return *checkUserObject<vec2>(state, 3);
}

bool writeRectProperty(lua_State* state, ScriptRect& rect, uint32_t key)
{
    switch (key)
    {
    case stringHashOf("lower"):
        // A corner is assigned as it is, without ordering it against the other one, which stays
        // put; the size and position read afterwards therefore change.
        rect.lower = vectorToWrite(state);
        return true;
    case stringHashOf("upper"):
        rect.upper = vectorToWrite(state);
        return true;
    case stringHashOf("position"):
        rect.setCenter(vectorToWrite(state));
        return true;
    case stringHashOf("size"):
        rect.setSize(vectorToWrite(state));
        return true;
    case stringHashOf("width"):
        rect.setWidth(getFloat(state, 3));
        return true;
    case stringHashOf("height"):
        rect.setHeight(getFloat(state, 3));
        return true;
    // Area ends up here too: it has no single matching pair of width and height, so it can be read
    // but not written.
    default:
        return false;
    }
}

const auto rectIndex = indexProperty<ScriptRect, readRectProperty>;
const auto rectNewIndex = newIndexProperty<ScriptRect, writeRectProperty>;

ScriptConstructorRegistrar rectConstructor(rectInfo, {"", guardedConstructor<ScriptRect, newRect>});
ScriptGetterRegistrar rectGetter(rectInfo, {"__index", rectIndex}, rectIndex);
ScriptSetterRegistrar rectSetter(rectInfo, {"__newindex", rectNewIndex}, rectNewIndex);
// Registrars run from top to bottom, so this end mark must stay after the getter and the setter.
ScriptMethodRegistrar rectEnd(rectInfo, scriptMethodsEnd);

ScriptAPITypeRegistrar<ScriptRect> rectInScripts(ScriptAPILayer::Default, 11);

} // namespace

template <> ScriptTypeInfo* scriptTypeInfo<ScriptRect>()
{
    return &rectInfo;
}
