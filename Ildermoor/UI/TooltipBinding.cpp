/*
 * Connects the tooltip classes to Lua through two type descriptions and a set of registrar objects
 * at namespace scope. A method call checks its object and arguments on the Lua stack and passes
 * them to the C++ class. A property access arrives as a hashed key, which the read and write
 * functions match against the known names, returning false for a key they do not know. Objects in
 * one source file are constructed in the order of their definition, so each type description must
 * stay above the registrars that use it, and each end entry below that type's methods.
 */
#include "TooltipBinding.h"

#include "Tooltip.h"
#include "TooltipLine.h"

#include "Ildermoor/Rendering/Text/FontCache.h"
#include "ScriptApi/ScriptColor.h"
#include "ScriptApi/ScriptVector.h"
#include "Scripting/ArgumentChecks.h"
#include "Scripting/ConstructorGuard.h"
#include "Scripting/NumberArguments.h"
#include "Scripting/PropertyDispatch.h"
#include "Scripting/ScriptAPIContents.h"
#include "Scripting/ScriptConstructorRegistrar.h"
#include "Scripting/ScriptErrors.h"
#include "Scripting/ScriptGetterRegistrar.h"
#include "Scripting/ScriptMethodRegistrar.h"
#include "Scripting/ScriptSetterRegistrar.h"
#include "Scripting/TruthValue.h"
#include "Scripting/UserObjectMaker.h"
#include "Utilities/Format.h"

#include <cmath>
#include <glm/vec2.hpp>
#include <lua.hpp>
#include <memory>
#include <string>

using namespace Scripting;

namespace
{

// Tooltip

ScriptTypeInfo tooltipInfo("Tooltip", "Vantrel.Tooltip", sizeof(Tooltip), {"", guardedConstructor<Tooltip>},
                           {"", collectUserObject<Tooltip>});
UserObjectMaker<Tooltip> tooltipMaker;

// A position that is not finite is refused where it enters; finite ones
// far off screen are the drawing's business.
const glm::vec2& checkTooltipPosition(lua_State* state, int position, const char* function)
{
    const glm::vec2& point = *checkUserObject<vec2>(state, position);
    // Keeps NaN and infinity away from Tooltip::keepOnScreen, where no comparison with a NaN holds
    // and the overlap is converted to an int.
    if (!std::isfinite(point.x) || !std::isfinite(point.y))
        throwError(state, ut::format("%s: position at stack position %i is not finite", function, position));
    return point;
}

// The tooltip sits at stack position 1, as a colon call puts it there, and its argument follows at
// 2. The returned 0 tells Lua that there are no results.
int tooltipDraw(lua_State* state)
{
    Tooltip& tooltip = *checkUserObject<Tooltip>(state, 1);
    tooltip.draw(checkTooltipPosition(state, 2, "Tooltip:draw"));
    return 0;
}

int tooltipDrawMouseTooltip(lua_State* state)
{
    Tooltip& tooltip = *checkUserObject<Tooltip>(state, 1);
    tooltip.drawMouseTooltip(checkTooltipPosition(state, 2, "Tooltip:drawMouseTooltip"));
    return 0;
}

// As the tooltip stores a copy, a script can change one TooltipLine and add it again for the next
// row.
int tooltipAddLine(lua_State* state)
{
    Tooltip& tooltip = *checkUserObject<Tooltip>(state, 1);
    tooltip.addLine(*checkUserObject<TooltipLine>(state, 2));
    return 0;
}

bool readTooltipProperty(lua_State* state, Tooltip& tooltip, uint32_t key)
{
    if (key != stringHashOf("icon"))
        return false;
    // The length is passed along, so a path with a zero byte in it reaches the script whole.
    lua_pushlstring(state, tooltip.icon.data(), tooltip.icon.size());
    return true;
}

// Lua calls __newindex with the object, the key and the new value, hence position 3. The layout
// need not be marked stale, because the large icon has no part in the size.
bool writeTooltipProperty(lua_State* state, Tooltip& tooltip, uint32_t key)
{
    if (key != stringHashOf("icon"))
        return false;
    tooltip.icon = getString(state, 3);
    return true;
}

const auto tooltipIndex = indexProperty<Tooltip, readTooltipProperty>;
const auto tooltipNewIndex = newIndexProperty<Tooltip, writeTooltipProperty>;

ScriptMethodRegistrar tooltipDrawMethod(tooltipInfo, {"draw", tooltipDraw});
ScriptMethodRegistrar tooltipDrawMouseTooltipMethod(tooltipInfo, {"drawMouseTooltip", tooltipDrawMouseTooltip});
ScriptMethodRegistrar tooltipAddLineMethod(tooltipInfo, {"addLine", tooltipAddLine});
ScriptGetterRegistrar tooltipGetter(tooltipInfo, {"__index", tooltipIndex}, tooltipIndex);
ScriptSetterRegistrar tooltipSetter(tooltipInfo, {"__newindex", tooltipNewIndex}, tooltipNewIndex);
// The end entry has to be the last of this type's registrations.
ScriptMethodRegistrar tooltipEnd(tooltipInfo, scriptMethodsEnd);

// TooltipLine

ScriptTypeInfo tooltipLineInfo("TooltipLine", "Vantrel.TooltipLine", sizeof(TooltipLine),
                               {"", guardedConstructor<TooltipLine>}, {"", collectUserObject<TooltipLine>});
UserObjectMaker<TooltipLine> tooltipLineMaker;

// A font size outside the font cache's range would rasterise for tens of
// seconds or not at all: the script hears of it at once.
int checkTooltipFontSize(lua_State* state, int position, const char* function)
{
    const int size = getInt(state, position);
    // Both limits are allowed sizes. The default of 0 in a line made without arguments does not
    // pass through here; only sizes given by a script do.
    if (size < minimumFontSize || size > maximumFontSize)
        throwError(state, ut::format("%s: font size %i at stack position %i is out of range %i to %i", function, size,
                                     position, minimumFontSize, maximumFontSize));
    return size;
}

// Both sizes are required once one argument is given.
int newTooltipLine(lua_State* state)
{
    auto line = std::make_unique<TooltipLine>();
    // Arguments start at position 2, so a lower top means that none were given and the defaults
    // stay. TooltipLine(20) has a top of 2, enters this branch and fails at the missing font size.
    if (lua_gettop(state) >= 2)
    {
        line->height = getInt(state, 2);
        line->fontSize = checkTooltipFontSize(state, 3, "TooltipLine");
    }
    // The unique_ptr owns the line up to this point, and ownership moves on with the push. The
    // returned 1 is the number of results for Lua.
    pushUserObject(state, std::move(line), tooltipLineInfo, PlacedBy::luaConstructor);
    return 1;
}

// The line's fields by key, one kind of field at a time; null for a key that
// names no field of that kind.
bool TooltipLine::*tooltipLineFlag(uint32_t key)
{
    // The result is a pointer to member, which names a field without a line to hold it, so reading
    // and writing share one lookup. The hashes are case labels and therefore compile-time
    // constants: two names with equal hashes in one switch would not compile.
    switch (key)
    {
    case stringHashOf("leftBold"):
        return &TooltipLine::leftBold;
    case stringHashOf("leftItalic"):
        return &TooltipLine::leftItalic;
    case stringHashOf("rightBold"):
        return &TooltipLine::rightBold;
    case stringHashOf("rightItalic"):
        return &TooltipLine::rightItalic;
    case stringHashOf("centerBold"):
        return &TooltipLine::centerBold;
    case stringHashOf("centerItalic"):
        return &TooltipLine::centerItalic;
    default:
        return nullptr;
    }
}

// A colour added here becomes both readable and writable, since both property functions ask this
// lookup.
Color TooltipLine::*tooltipLineColor(uint32_t key)
{
    switch (key)
    {
    case stringHashOf("leftColor"):
        return &TooltipLine::leftColor;
    case stringHashOf("rightColor"):
        return &TooltipLine::rightColor;
    case stringHashOf("centerColor"):
        return &TooltipLine::centerColor;
    case stringHashOf("iconColor"):
        return &TooltipLine::iconColor;
    case stringHashOf("extraColor"):
        return &TooltipLine::extraColor;
    default:
        return nullptr;
    }
}

std::string TooltipLine::*tooltipLineText(uint32_t key)
{
    switch (key)
    {
    case stringHashOf("leftText"):
        return &TooltipLine::leftText;
    case stringHashOf("rightText"):
        return &TooltipLine::rightText;
    case stringHashOf("centerText"):
        return &TooltipLine::centerText;
    case stringHashOf("icon"):
        return &TooltipLine::icon;
    default:
        return nullptr;
    }
}

// The key fontSize is listed for reading; writeTooltipLineProperty catches it before it gets here.
int TooltipLine::*tooltipLineSize(uint32_t key)
{
    switch (key)
    {
    case stringHashOf("height"):
        return &TooltipLine::height;
    case stringHashOf("fontSize"):
        return &TooltipLine::fontSize;
    default:
        return nullptr;
    }
}

// Tries one kind of field after another, because each kind needs its own push. No name appears in
// two lookups, so the order of the kinds does not affect the result. True means that one value now
// lies on the stack.
bool readTooltipLineProperty(lua_State* state, TooltipLine& line, uint32_t key)
{
    if (const auto flag = tooltipLineFlag(key))
        return pushTruth(state, line.*flag) == 1;
    if (const auto color = tooltipLineColor(key))
        return push(state, line.*color) == 1;
    if (const auto text = tooltipLineText(key))
    {
        lua_pushlstring(state, (line.*text).data(), (line.*text).size());
        return true;
    }
    if (const auto size = tooltipLineSize(key))
    {
        lua_pushinteger(state, lua_Integer(line.*size));
        return true;
    }
    return false;
}

// The test for fontSize has to stay ahead of tooltipLineSize, which knows that key too and would
// store the number without the range check. A value that fails its check leaves the field as it
// was. Nothing has to be told to a tooltip, as it holds copies of its lines.
bool writeTooltipLineProperty(lua_State* state, TooltipLine& line, uint32_t key)
{
    if (const auto flag = tooltipLineFlag(key))
        line.*flag = getBool(state, 3);
    else if (const auto color = tooltipLineColor(key))
        line.*color = *checkUserObject<ScriptColor>(state, 3);
    else if (const auto text = tooltipLineText(key))
        line.*text = getString(state, 3);
    else if (key == stringHashOf("fontSize"))
        line.fontSize = checkTooltipFontSize(state, 3, "TooltipLine.fontSize");
    else if (const auto size = tooltipLineSize(key))
        line.*size = getInt(state, 3);
    else
        return false;
    return true;
}

const auto tooltipLineIndex = indexProperty<TooltipLine, readTooltipLineProperty>;
const auto tooltipLineNewIndex = newIndexProperty<TooltipLine, writeTooltipLineProperty>;

// This constructor reads the height and font size; Tooltip registers none like it because it takes
// no arguments.
ScriptConstructorRegistrar tooltipLineConstructor(tooltipLineInfo,
                                                  {"", guardedConstructor<TooltipLine, newTooltipLine>});
ScriptGetterRegistrar tooltipLineGetter(tooltipLineInfo, {"__index", tooltipLineIndex}, tooltipLineIndex);
ScriptSetterRegistrar tooltipLineSetter(tooltipLineInfo, {"__newindex", tooltipLineNewIndex}, tooltipLineNewIndex);
ScriptMethodRegistrar tooltipLineEnd(tooltipLineInfo, scriptMethodsEnd);

// Only client-side scripts draw, so only they get the types.
ScriptAPITypeRegistrar<Tooltip> tooltipInScripts(ScriptAPILayer::Client, 1);
ScriptAPITypeRegistrar<TooltipLine> tooltipLineInScripts(ScriptAPILayer::Client, 2);

} // namespace

// The descriptions are local to this file, and these specialisations are how other code gets at
// them. They stand outside the unnamed namespace because the header declares them for the whole
// program. The descriptions have static storage, so the pointers stay valid while the program
// runs.
template <> ScriptTypeInfo* scriptTypeInfo<Tooltip>()
{
    return &tooltipInfo;
}

template <> ScriptTypeInfo* scriptTypeInfo<TooltipLine>()
{
    return &tooltipLineInfo;
}
