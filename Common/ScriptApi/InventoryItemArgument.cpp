#include "InventoryItemArgument.h"

#include "Game/IInventoryItem.h"
#include "Scripting/UserObjectStorage.h"
#include "Utilities/Format.h"

#include <lua.hpp>
#include <typeinfo>

namespace Scripting
{

template <> IInventoryItem* getUserObject<IInventoryItem>(lua_State* state, int position)
{
    // The interface is no bound type of its own, so it has no descriptor to name it.
    const std::string typeName = "IInventoryItem";
    checkArgumentCount(state, position, typeName);
    UserObject** slot = lua_type(state, position) == LUA_TUSERDATA ? findUserObjectSlot(state, position) : nullptr;
    if (slot == nullptr)
        throwError(state, ut::format("invalid type '%s' at stack position %i, expected '%s'",
                                     detail::typeText(state, position), position, typeName));
    // An object that "__gc" has freed is gone, whatever its class was.
    if (*slot == nullptr)
        throwError(state, ut::format("invalid userobject of type %s at stack position %i", typeName, position));
    auto* item = dynamic_cast<IInventoryItem*>(*slot);
    if (item == nullptr)
        detail::refuseClass(state, position, typeName, **slot, typeid(IInventoryItem), std::bad_cast().what());
    return item;
}

} // namespace Scripting
