/*
 * Answers a read such as BlockType.Engine by looking the key up in a constant table of names and
 * numbers. There is no constructor and no object: ScriptBlockType serves only as a tag that
 * selects the type info and registers it, and __index does all the work.
 */
#include "ScriptBlockType.h"

#include "Scripting/EnumLookup.h"
#include "Scripting/ScriptAPIContents.h"
#include "Scripting/ScriptMethodRegistrar.h"
#include "Scripting/ScriptTypeInfo.h"

using namespace Scripting;

namespace
{

// The tag type has no body in its header, so there is no sizeof to take, and the size is given as
// a plain 1.
ScriptTypeInfo blockTypeTableInfo("BlockType", "Vantrel.ScriptBlockType", 1);

// Ten ids answer to two names (CrewQuarters and Quarters, Edge and EdgeHull,
// Corner1 and CornerHull, ...): scripts are written with either spelling, and
// both keep working.
constexpr EnumKey blockTypeKeys[] = {
    {"Hull", 1},
    {"BlankHull", 2},
    {"Engine", 3},
    {"Stone", 4},
    {"CargoBay", 5},
    {"CrewQuarters", 6},
    {"Quarters", 6},
    {"Thruster", 7},
    {"Armor", 8},
    {"Hangar", 10},
    {"ShieldGenerator", 50},
    {"EnergyContainer", 51},
    {"Generator", 52},
    {"ComputerCore", 54},
    {"SolarPanel", 60},
    {"Light", 61},
    {"Edge", 100},
    {"EdgeHull", 100},
    {"Corner1", 101},
    {"CornerHull", 101},
    {"Corner2", 102},
    {"CornerHull2", 102},
    {"Corner3", 103},
    {"CornerHull3", 103},
    {"EdgeArmor", 104},
    {"CornerArmor1", 105},
    {"CornerArmor", 105},
    {"CornerArmor2", 106},
    {"CornerArmor3", 107},
    {"Glow", 150},
    {"GlowEdge", 151},
    {"GlowCorner1", 152},
    {"GlowCorner", 152},
    {"GlowCorner2", 153},
    {"GlowCorner3", 154},
    {"Glass", 170},
    {"GlassEdge", 171},
    {"GlassCorner1", 172},
    {"GlassCorner", 172},
    {"GlassCorner2", 173},
    {"GlassCorner3", 174},
    {"Reflector", 180},
    {"ReflectorEdge", 181},
    {"ReflectorCorner1", 182},
    {"ReflectorCorner", 182},
    {"ReflectorCorner2", 183},
    {"ReflectorCorner3", 184},
    {"StoneEdge", 185},
    {"StoneCorner1", 186},
    {"StoneCorner", 186},
    {"StoneCorner2", 187},
    {"StoneCorner3", 188},
};

// Quarters and CrewQuarters both yield 6, since the lookup goes from name to number and repeated
// numbers do no harm. The type name is passed along for the error about an unknown key.
int blockTypeIndex(lua_State* state)
{
    return lookUpEnumKey(state, blockTypeTableInfo.name, blockTypeKeys);
}

ScriptMethodRegistrar blockTypeIndexMethod(blockTypeTableInfo, {"__index", blockTypeIndex});
ScriptMethodRegistrar blockTypeEnd(blockTypeTableInfo, scriptMethodsEnd);

ScriptAPITypeRegistrar<ScriptBlockType> blockTypeInScripts(ScriptAPILayer::Common, 6);

} // namespace

template <> ScriptTypeInfo* scriptTypeInfo<ScriptBlockType>()
{
    return &blockTypeTableInfo;
}
