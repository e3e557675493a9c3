/*
 * Gives scripts a Box object with its own copy of the volume. Objects come either from native code
 * through push or from a script through newBox, and both kinds share the same property switches.
 * Position and size are the stored values; lower and upper are worked out from them on a read and
 * turned back into them on a write.
 */
#include "ScriptBox.h"

#include "ScriptApi/ScriptVector.h"
#include "Scripting/ArgumentChecks.h"
#include "Scripting/ConstructorGuard.h"
#include "Scripting/NativePush.h"
#include "Scripting/PropertyDispatch.h"
#include "Scripting/ScriptAPIContents.h"
#include "Scripting/ScriptConstructorRegistrar.h"
#include "Scripting/ScriptGetterRegistrar.h"
#include "Scripting/ScriptMethodRegistrar.h"
#include "Scripting/ScriptSetterRegistrar.h"
#include "Scripting/UserObjectMaker.h"

#include <lua.hpp>

using namespace Scripting;

int Scripting::push(lua_State* state, const Box& box)
{
    return pushNew<ScriptBox>(state, box);
}

namespace
{

ScriptTypeInfo boxInfo("Box", "Vantrel.ScriptBox", sizeof(ScriptBox), {"", guardedConstructor<ScriptBox>},
                       {"", collectUserObject<ScriptBox>});
UserObjectMaker<ScriptBox> boxMaker;

// Position 1 holds what the constructor was called on, so the vectors start at position 2.
Box boxFromArguments(lua_State* state)
{
    const glm::vec3 center = *checkUserObject<vec3>(state, 2);
    return Box(center, *checkUserObject<vec3>(state, 3));
}

int newBox(lua_State* state)
{
    // Box() arrives with one stack entry and gets the defaults. Box(center) arrives with two, so
    // it goes on to the check of position 3 and fails there. The arguments are checked before the
    // object is allocated.
    auto box =
        lua_gettop(state) < 2 ? std::make_unique<ScriptBox>() : std::make_unique<ScriptBox>(boxFromArguments(state));
    pushUserObject(state, std::move(box), boxInfo, PlacedBy::luaConstructor);
    return 1;
}

// With position (0, 0, 0) and size (2, 4, 6), lower reads (-1, -2, -3) and upper (1, 2, 3). The
// vectors are copies, so changing a component of one leaves the box as it was.
bool readBoxProperty(lua_State* state, ScriptBox& box, uint32_t key)
{
    switch (key)
    {
    case stringHashOf("position"):
    case stringHashOf("center"):
        push(state, box.position);
        return true;
    case stringHashOf("size"):
        push(state, box.size);
        return true;
    case stringHashOf("lower"):
        push(state, box.getLower());
        return true;
    case stringHashOf("upper"):
        push(state, box.getUpper());
        return true;
    default:
        return false;
    }
}

bool writeBoxProperty(lua_State* state, ScriptBox& box, uint32_t key)
{
    switch (key)
    {
    case stringHashOf("position"):
    case stringHashOf("center"):
        box.position = *checkUserObject<vec3>(state, 3);
        return true;
    case stringHashOf("size"):
        box.size = *checkUserObject<vec3>(state, 3);
        return true;
    case stringHashOf("lower"):
        // The kept corner is computed from the old values before setCorners runs. For position (0,
        // 0, 0) and size (2, 2, 2), writing lower (-3, -1, -1) keeps upper (1, 1, 1) and gives
        // position (-1, 0, 0) and size (4, 2, 2).
        box.setCorners(*checkUserObject<vec3>(state, 3), box.getUpper());
        return true;
    case stringHashOf("upper"):
        box.setCorners(box.getLower(), *checkUserObject<vec3>(state, 3));
        return true;
    default:
        return false;
    }
}

const auto boxIndex = indexProperty<ScriptBox, readBoxProperty>;
const auto boxNewIndex = newIndexProperty<ScriptBox, writeBoxProperty>;

ScriptConstructorRegistrar boxConstructor(boxInfo, {"", guardedConstructor<ScriptBox, newBox>});
ScriptGetterRegistrar boxGetter(boxInfo, {"__index", boxIndex}, boxIndex);
ScriptSetterRegistrar boxSetter(boxInfo, {"__newindex", boxNewIndex}, boxNewIndex);
ScriptMethodRegistrar boxEnd(boxInfo, scriptMethodsEnd);

ScriptAPITypeRegistrar<ScriptBox> boxInScripts(ScriptAPILayer::Default, 9);

} // namespace

template <> ScriptTypeInfo* scriptTypeInfo<ScriptBox>()
{
    return &boxInfo;
}
