// The enum table BlockType: the block type ids of the block type table under
// the names scripts use. It has no objects.
//
// Lua name "BlockType", metatable "Vantrel.ScriptBlockType"; game scripts have it.
//   Hull 1, BlankHull 2, Engine 3, Stone 4, CargoBay 5, CrewQuarters 6,
//   Thruster 7, Armor 8, Hangar 10, ShieldGenerator 50, EnergyContainer 51,
//   Generator 52, ComputerCore 54, SolarPanel 60, Light 61,
//   Edge 100, Corner1..3 101..103, EdgeArmor 104, CornerArmor1..3 105..107,
//   Glow 150, GlowEdge 151, GlowCorner1..3 152..154,
//   Glass 170, GlassEdge 171, GlassCorner1..3 172..174,
//   Reflector 180, ReflectorEdge 181, ReflectorCorner1..3 182..184,
//   StoneEdge 185, StoneCorner1..3 186..188.
// Ten ids answer to a second name as well: Quarters 6, EdgeHull 100,
//   CornerHull, CornerHull2, CornerHull3 101..103, CornerArmor 105,
//   GlowCorner 152, GlassCorner 172, ReflectorCorner 182, StoneCorner 186
//   (52 keys on 42 ids).
// Ids without a name (9, 11, 53, 190 to 194) are not reachable by key; an
// unknown key fails "Enum value doesn't exist: BlockType.<key>".
#pragma once

class ScriptTypeInfo;

struct ScriptBlockType;

template <typename T> ScriptTypeInfo* scriptTypeInfo();
template <> ScriptTypeInfo* scriptTypeInfo<ScriptBlockType>();
