/*
 * Makes mails readable and writable from Lua: texts, money and the read flag as properties,
 * resources and attached items through methods. A property access arrives in readMailProperty or
 * writeMailProperty with the hash of its name; both ask mailText first and then handle the
 * remaining names themselves. Methods work directly on the ScriptMail object behind the handle at
 * position 1, so a change shows in the next read. Item indexes count from 0.
 */
#include "ScriptMail.h"

#include "Game/InventoryItemType.h"
#include "Game/InventoryTurret.h"
#include "Game/SystemUpgradeTemplate.h"
#include "Game/TurretTemplate.h"
#include "ScriptApi/ScriptSystemUpgradeTemplate.h"
#include "ScriptApi/ScriptTurretTemplate.h"
#include "Scripting/ArgumentChecks.h"
#include "Scripting/ConstructorGuard.h"
#include "Scripting/NumberArguments.h"
#include "Scripting/PropertyDispatch.h"
#include "Scripting/ScriptAPIContents.h"
#include "Scripting/ScriptGetterRegistrar.h"
#include "Scripting/ScriptMethodRegistrar.h"
#include "Scripting/ScriptSetterRegistrar.h"
#include "Scripting/TruthValue.h"
#include "Scripting/UserObjectMaker.h"

#include <cstdint>
#include <lua.hpp>
#include <memory>
#include <string>
#include <vector>

using namespace Scripting;

namespace
{

ScriptTypeInfo mailInfo("Mail", "Vantrel.ScriptMail", sizeof(ScriptMail), {"", guardedConstructor<ScriptMail>},
                        {"", collectUserObject<ScriptMail>});
UserObjectMaker<ScriptMail> mailMaker;

int mailHasAttachments(lua_State* state)
{
    return pushTruth(state, checkUserObject<ScriptMail>(state, 1)->hasAttachments());
}

int mailSetResources(lua_State* state)
{
    ScriptMail& mail = *checkUserObject<ScriptMail>(state, 1);
    // Everything after the handle is one amount: setResources(100, 50) has a stack top of 3, so
    // positions 2 and 3 give {100, 50}. The mail is assigned only after all have been read, so a
    // failing argument leaves its old resources. With no amounts, the mail receives resources
    // built from an empty list.
    std::vector<int32_t> amounts;
    for (int position = 2; position <= lua_gettop(state); ++position)
        amounts.push_back(getInt(state, position));
    Resources resources(amounts);
    resources.clampNegative();
    mail.resources = resources;
    return 0;
}

int mailGetResources(lua_State* state)
{
    const ScriptMail& mail = *checkUserObject<ScriptMail>(state, 1);
    const std::vector<int32_t>& amounts = mail.resources.getAmounts();
    // Lua guarantees a native function only a small number of free stack slots, so room for all
    // amounts is requested before the first push; if it cannot be had, the call fails with this
    // text.
    luaL_checkstack(state, int(amounts.size()), "too many resource amounts");
    for (const int32_t amount : amounts)
        lua_pushinteger(state, lua_Integer(uint32_t(amount)));
    return int(amounts.size());
}

int mailGetNumItems(lua_State* state)
{
    lua_pushinteger(state, lua_Integer(checkUserObject<ScriptMail>(state, 1)->items.size()));
    return 1;
}

int mailAddTurret(lua_State* state)
{
    ScriptMail& mail = *checkUserObject<ScriptMail>(state, 1);
    const TurretTemplate& blueprint = *checkUserObject<ScriptTurretTemplate>(state, 2);
    // The mail shares ownership of a new InventoryTurret, not of the script's template object. It
    // goes to the end, so its index is the item count from before the call.
    mail.items.push_back(std::make_shared<InventoryTurret>(blueprint));
    return 0;
}

int mailRemoveItem(lua_State* state)
{
    ScriptMail& mail = *checkUserObject<ScriptMail>(state, 1);
    const uint32_t index = getUInt(state, 2);
    // An index past the end is ignored without an error, and so is -1, which reads as 4294967295.
    // Later items move down by one: after removing index 1 of three, the former item 2 is at 1. A
    // script removing several should go from the highest index down.
    if (index < mail.items.size())
        mail.items.erase(mail.items.begin() + std::ptrdiff_t(index));
    return 0;
}

// Turrets leave a mail as templates, upgrades as upgrades; anything else,
// and an index past the last item, as nil.
int mailGetItem(lua_State* state)
{
    const ScriptMail& mail = *checkUserObject<ScriptMail>(state, 1);
    const uint32_t index = getUInt(state, 2);
    // The range test must come before the element access. A null entry is treated like a missing
    // one.
    const IInventoryItem* item = index < mail.items.size() ? mail.items[index].get() : nullptr;
    if (item != nullptr)
    {
        // Both turret kinds are cast to TurretTemplate, and that static type picks the push
        // overload, so an attached turret reaches Lua as a template. The inventory's getters
        // differ here and hand out an InventoryTurret. The item itself stays in the mail until
        // removeItem.
        switch (InventoryItemType(item->getItemType()))
        {
        case InventoryItemType::Turret:
        case InventoryItemType::TurretTemplate:
            if (const auto* blueprint = dynamic_cast<const TurretTemplate*>(item))
                return push(state, *blueprint);
            break;
        case InventoryItemType::SystemUpgrade:
            if (const auto* upgrade = dynamic_cast<const SystemUpgradeTemplate*>(item))
                return push(state, *upgrade);
            break;
        }
    }
    // Out of range, null, unknown kind and failed cast all end here, so the script receives
    // exactly one value in every case.
    lua_pushnil(state);
    return 1;
}

// Shared by the reader and the writer, so a new text property needs only one more case here. The
// result points into the mail and is null for a name that is not a text.
std::string* mailText(ScriptMail& mail, uint32_t key)
{
    // The labels are hashes computed at compile time; two names with equal hashes in one switch
    // would not compile.
    switch (key)
    {
    case stringHashOf("sender"):
        return &mail.sender;
    case stringHashOf("receiver"):
        return &mail.receiver;
    case stringHashOf("header"):
        return &mail.header;
    case stringHashOf("text"):
        return &mail.text;
    default:
        return nullptr;
    }
}

bool readMailProperty(lua_State* state, ScriptMail& mail, uint32_t key)
{
    if (const std::string* text = mailText(mail, key))
    {
        // The explicit length keeps zero bytes inside the text, which a plain C string push would
        // cut off.
        lua_pushlstring(state, text->data(), text->size());
        return true;
    }
    switch (key)
    {
    case stringHashOf("money"):
        lua_pushinteger(state, lua_Integer(mail.money));
        return true;
    case stringHashOf("read"):
        // pushTruth returns the number of values it pushed, which is 1, so the comparison yields
        // the true that marks the property as handled.
        return pushTruth(state, mail.read) == 1;
    case stringHashOf("isEmpty"):
        return pushTruth(state, mail.isEmpty()) == 1;
    default:
        // Nothing has been pushed on this path; false tells the caller that the name is no
        // property of a mail.
        return false;
    }
}

bool writeMailProperty(lua_State* state, ScriptMail& mail, uint32_t key)
{
    // Lua passes __newindex the object, the key and the new value, which is why values are read
    // from position 3.
    if (std::string* text = mailText(mail, key))
    {
        *text = getString(state, 3);
        return true;
    }
    switch (key)
    {
    case stringHashOf("money"):
        mail.money = getInt(state, 3);
        return true;
    case stringHashOf("read"):
        mail.read = getBool(state, 3);
        return true;
    default:
        // isEmpty ends here too: it is worked out from the mail on each read and has no field to
        // write.
        return false;
    }
}

const auto mailIndex = indexProperty<ScriptMail, readMailProperty>;
const auto mailNewIndex = newIndexProperty<ScriptMail, writeMailProperty>;

ScriptMethodRegistrar mailHasAttachmentsMethod(mailInfo, {"hasAttachments", mailHasAttachments});
ScriptMethodRegistrar mailSetResourcesMethod(mailInfo, {"setResources", mailSetResources});
ScriptMethodRegistrar mailGetResourcesMethod(mailInfo, {"getResources", mailGetResources});
ScriptMethodRegistrar mailGetNumItemsMethod(mailInfo, {"getNumItems", mailGetNumItems});
ScriptMethodRegistrar mailAddTurretMethod(mailInfo, {"addTurret", mailAddTurret});
ScriptMethodRegistrar mailRemoveItemMethod(mailInfo, {"removeItem", mailRemoveItem});
ScriptMethodRegistrar mailGetItemMethod(mailInfo, {"getItem", mailGetItem});
ScriptGetterRegistrar mailGetter(mailInfo, {"__index", mailIndex}, mailIndex);
ScriptSetterRegistrar mailSetter(mailInfo, {"__newindex", mailNewIndex}, mailNewIndex);
// Closes the list and must remain the last registrar for mailInfo; new methods go above it.
ScriptMethodRegistrar mailEnd(mailInfo, scriptMethodsEnd);

ScriptAPITypeRegistrar<ScriptMail> mailInScripts(ScriptAPILayer::Common, 3);

} // namespace

template <> ScriptTypeInfo* scriptTypeInfo<ScriptMail>()
{
    return &mailInfo;
}
