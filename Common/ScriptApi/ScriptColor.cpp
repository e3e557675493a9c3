/*
 * Lets scripts create, read and change colors by channel, by hue, saturation and value, or as one
 * integer. The HSV setters take the color apart with toHSV, replace one component and rebuild it
 * through setHSV, so the Color base part is what they change. Bindings on an object find it at
 * stack position 1, while the global functions further down have no object and read their first
 * argument there.
 */
#include "ScriptColor.h"

#include "Persistence/ColorEncoding.h"
#include "Scripting/ArgumentChecks.h"
#include "Scripting/ConstructorGuard.h"
#include "Scripting/NativePush.h"
#include "Scripting/NumberArguments.h"
#include "Scripting/PropertyDispatch.h"
#include "Scripting/ScriptAPIContents.h"
#include "Scripting/ScriptGetterRegistrar.h"
#include "Scripting/ScriptMethodRegistrar.h"
#include "Scripting/ScriptSetterRegistrar.h"
#include "Scripting/UserObjectMaker.h"
#include "Utilities/ColorHSV.h"

#include <lua.hpp>
#include <sstream>

using namespace Scripting;

void ScriptColor::setHSV(float hue, float saturation, float value)
{
    static_cast<Color&>(*this) = ColorHSV(hue, saturation, value);
}

// With saturation 0 a color is grey whatever its hue, so setting the hue of a grey shows no
// effect.
void ScriptColor::setHue(float hue)
{
    float ignored = 0.0f, saturation = 0.0f, value = 0.0f;
    toHSV(ignored, saturation, value);
    setHSV(hue, saturation, value);
}

// A grey has no hue of its own; raising its saturation tints it with whatever hue toHSV reports
// for it.
void ScriptColor::setSaturation(float saturation)
{
    float hue = 0.0f, ignored = 0.0f, value = 0.0f;
    toHSV(hue, ignored, value);
    setHSV(hue, saturation, value);
}

// Value 0 is black for any hue and saturation, so brightening a black depends on what toHSV
// reports for those two.
void ScriptColor::setValue(float value)
{
    float hue = 0.0f, saturation = 0.0f, ignored = 0.0f;
    toHSV(hue, saturation, ignored);
    setHSV(hue, saturation, value);
}

// The cast picks the stream operator of Color, so only the base part is written. deserialize reads
// by the same route, and the two have to stay matched.
void ScriptColor::serialize(IOutDataStream& stream) const
{
    stream << static_cast<const Color&>(*this);
}

void ScriptColor::deserialize(IInDataStream& stream)
{
    stream >> static_cast<Color&>(*this);
}

int Scripting::push(lua_State* state, const Color& color)
{
    return pushNew<ScriptColor>(state, color);
}

namespace
{

ScriptTypeInfo colorInfo("Color", "Vantrel.ScriptColor", sizeof(ScriptColor), {"", guardedConstructor<ScriptColor>},
                         {"", collectUserObject<ScriptColor>});
UserObjectMaker<ScriptColor> colorMaker;

int colorToInt(lua_State* state)
{
    // The cast to int32_t makes the result negative when the top bit is set: 0xFF000000 becomes
    // -16777216. ColorInt turns that number back into the same bits.
    lua_pushinteger(state, lua_Integer(int32_t(checkUserObject<ScriptColor>(state, 1)->toInt())));
    return 1;
}

int colorSetHSV(lua_State* state)
{
    ScriptColor& color = *checkUserObject<ScriptColor>(state, 1);
    // Arguments are read from the last to the first, so of several bad ones the last is reported.
    // The named locals fix this order, because C++ does not specify the order in which the
    // arguments of one call are evaluated.
    const float value = getFloat(state, 4);
    const float saturation = getFloat(state, 3);
    color.setHSV(getFloat(state, 2), saturation, value);
    return 0;
}

int colorToString(lua_State* state)
{
    std::ostringstream text;
    text << static_cast<const Color&>(*checkUserObject<ScriptColor>(state, 1));
    // Lua makes its own copy of the text, so the temporary string may end with this statement.
    lua_pushstring(state, text.str().c_str());
    return 1;
}

// A byte as a channel of 0..1, divided in single precision.
void pushChannel(lua_State* state, uint8_t byte)
{
    // Byte 51 gives the float nearest 0.2, which as a double is about 0.200000003, so a script
    // comparing it with 0.2 finds them unequal.
    lua_pushnumber(state, lua_Number(float(byte) / 255.0f));
}

bool readColorProperty(lua_State* state, ScriptColor& color, uint32_t key)
{
    switch (key)
    {
    case stringHashOf("red"):
        pushChannel(state, color.r);
        return true;
    case stringHashOf("green"):
        pushChannel(state, color.g);
        return true;
    case stringHashOf("blue"):
        pushChannel(state, color.b);
        return true;
    case stringHashOf("alpha"):
        pushChannel(state, color.a);
        return true;
    case stringHashOf("hue"):
        lua_pushnumber(state, lua_Number(color.getHue()));
        return true;
    case stringHashOf("saturation"):
        lua_pushnumber(state, lua_Number(color.getSaturation()));
        return true;
    case stringHashOf("value"):
        lua_pushnumber(state, lua_Number(color.getValue()));
        return true;
    default:
        return false;
    }
}

// Channels are kept as bytes, so a written channel reads back as a multiple of 1/255 and not
// always as the number given. The hue, saturation and value cases go through the rebuilding
// setters above.
bool writeColorProperty(lua_State* state, ScriptColor& color, uint32_t key)
{
    switch (key)
    {
    case stringHashOf("red"):
        color.setRed(getFloat(state, 3));
        return true;
    case stringHashOf("green"):
        color.setGreen(getFloat(state, 3));
        return true;
    case stringHashOf("blue"):
        color.setBlue(getFloat(state, 3));
        return true;
    case stringHashOf("alpha"):
        color.setAlpha(getFloat(state, 3));
        return true;
    case stringHashOf("hue"):
        color.setHue(getFloat(state, 3));
        return true;
    case stringHashOf("saturation"):
        color.setSaturation(getFloat(state, 3));
        return true;
    case stringHashOf("value"):
        color.setValue(getFloat(state, 3));
        return true;
    default:
        return false;
    }
}

const auto colorIndex = indexProperty<ScriptColor, readColorProperty>;
const auto colorNewIndex = newIndexProperty<ScriptColor, writeColorProperty>;

ScriptMethodRegistrar colorToIntMethod(colorInfo, {"toInt", colorToInt});
ScriptMethodRegistrar colorSetHSVMethod(colorInfo, {"setHSV", colorSetHSV});
ScriptMethodRegistrar colorToStringMethod(colorInfo, {"__tostring", colorToString});
ScriptGetterRegistrar colorGetter(colorInfo, {"__index", colorIndex}, colorIndex);
ScriptSetterRegistrar colorSetter(colorInfo, {"__newindex", colorNewIndex}, colorNewIndex);
// Static objects of one file are constructed from top to bottom, which puts this end marker after
// the methods registered above.
ScriptMethodRegistrar colorEnd(colorInfo, scriptMethodsEnd);

// Global functions. Not constructors: a bad argument fails the script call.

int newColorHSV(lua_State* state)
{
    const float value = getFloat(state, 3);
    const float saturation = getFloat(state, 2);
    return push(state, ColorHSV(getFloat(state, 1), saturation, value));
}

// Alpha comes first in the script's argument list and is therefore read last.
int newColorARGB(lua_State* state)
{
    const float blue = getFloat(state, 4);
    const float green = getFloat(state, 3);
    const float red = getFloat(state, 2);
    return push(state, ColorARGB(getFloat(state, 1), red, green, blue));
}

int newColorRGB(lua_State* state)
{
    const float blue = getFloat(state, 3);
    const float green = getFloat(state, 2);
    // Alpha is fixed at 1, so ColorRGB(1, 0, 0) equals ColorARGB(1, 1, 0, 0).
    return push(state, ColorARGB(1.0f, getFloat(state, 1), green, blue));
}

int newColorInt(lua_State* state)
{
    return push(state, Color(uint32_t(getInt(state, 1))));
}

// The list needs no closing null entry, as the vector knows its size. It must stay above the
// registrar that receives it, which is constructed right after it.
const std::vector<luaL_Reg> colorFunctions = {
    {"ColorHSV", newColorHSV}, {"ColorARGB", newColorARGB}, {"ColorRGB", newColorRGB}, {"ColorInt", newColorInt}};

ScriptAPITypeRegistrar<ScriptColor> colorInScripts(ScriptAPILayer::Default, 8);
ScriptAPIFunctionsRegistrar colorFunctionsInScripts(ScriptAPILayer::Default, 1, colorFunctions);

} // namespace

template <> ScriptTypeInfo* scriptTypeInfo<ScriptColor>()
{
    return &colorInfo;
}

// The reference stays valid until the program shuts down, but the list is filled during static
// initialization and must not be asked for earlier.
const std::vector<luaL_Reg>& colorScriptFunctions()
{
    return colorFunctions;
}
