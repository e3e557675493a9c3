// The docking and hyperspace methods of the Lua type Entity, on the entity's
// cp::DockingPositions and cp::HyperspaceEngine components. Each checks the
// handle at position 1; the registrars stand in ScriptEntity.cpp, which keeps
// the order of all the type's methods.
//   getRandomDockingPosition(size) ("float") a world point (vec3) beside the
//                                  station where a craft of the size fits; nil
//                                  without DockingPositions; fails "No free
//                                  docking positions found for station"
//   isDocked(other)                (Entity) 1 when either entity is a drone,
//                                  or lies in a dock of the other; else 0
//   getDockingPositions()          per dock its position and its direction
//                                  (vec3 each, plan frame): 2 x n values; no
//                                  value without DockingPositions
//   hyperspaceBlocked()            1 while the engine's block time runs, else
//                                  0; nil without a HyperspaceEngine
//   blockHyperspace(seconds)       ("float") jumps are refused until the
//                                  engine's updates have counted it down
#pragma once

struct lua_State;

namespace entityDocking
{

int getRandomDockingPosition(lua_State* state);
int isDocked(lua_State* state);
int getDockingPositions(lua_State* state);
int hyperspaceBlocked(lua_State* state);
int blockHyperspace(lua_State* state);

} // namespace entityDocking
