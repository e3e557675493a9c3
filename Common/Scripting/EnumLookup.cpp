/*
 * Resolves an enum key by hashing its text and searching the enum's list in order.
 */
#include "EnumLookup.h"

#include "ScriptErrors.h"

#include <lua.hpp>

namespace Scripting
{

int lookUpEnumKey(lua_State* state, const std::string& enumName, std::span<const EnumKey> keys)
{
    std::size_t length = 0;
    const char* text = luaL_checklstring(state, 2, &length);
    const std::string_view key(text, length);
    if (!key.empty())
    {
        const uint32_t hash = stringHashOf(key);
        for (const EnumKey& known : keys)
        {
            // Only hashes are compared, as EnumKey keeps no name; the first entry with the hash
            // wins.
            if (known.hash == hash)
            {
                lua_pushinteger(state, lua_Integer(known.value));
                return 1;
            }
        }
    }
    // Does not return, so no result count follows.
    throwError(state, "Enum value doesn't exist: " + enumName + "." + std::string(key));
}

} // namespace Scripting
