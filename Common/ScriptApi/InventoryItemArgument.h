// Inventory items as arguments of native functions: every bound item type
// (turret templates, inventory turrets, system upgrades) derives from both
// UserObject and IInventoryItem, so one reader takes any of them.
//
//   Scripting::getUserObject<IInventoryItem>(state, position)
// The count check for "IInventoryItem"; any value that is not a user object,
// nil included, fails "invalid type '<type text>' at stack position <n>,
// expected 'IInventoryItem'" (type texts of Scripting::detail::typeText); an
// object of another class writes "actual type: <class>" and "couldn't be
// casted to: IInventoryItem" to the console and fails "error: std::bad_cast
// invalid type '<Lua type>' at stack position <n>, expected 'IInventoryItem'".
// The item is the object itself, not a copy; never null.
//
// Runs on the thread that runs the state; no state of its own.
#pragma once

#include "Scripting/ArgumentChecks.h"

class IInventoryItem;
struct lua_State;

namespace Scripting
{

template <> IInventoryItem* getUserObject<IInventoryItem>(lua_State* state, int position);

} // namespace Scripting
