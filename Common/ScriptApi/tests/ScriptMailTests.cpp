/*
 * Tests the mail type that scripts fill with texts, money, resources and items. Most cases are Lua
 * snippets that build a Mail, change it and join its state into one string, so a single comparison
 * covers several properties. Items are copied when a script attaches or fetches them, while
 * copying a whole mail between C++ and Lua shares the item objects. Two tests therefore look at
 * the C++ object behind the Lua value, where this sharing and the stored item type can be seen.
 */
#include "EntityScripting.h"
#include "ScriptApiTesting.h"

#include "Game/InventoryTurret.h"
#include "Game/SystemUpgradeTemplate.h"
#include "Game/TurretTemplate.h"
#include "ScriptApi/ScriptMail.h"
#include "Scripting/NativePush.h"

#include <gtest/gtest.h>
#include <lua.hpp>
#include <memory>
#include <string>
#include <vector>

TEST(ScriptMail, KeepsTextsMoneyAndTheReadFlag)
{
    // In "1000[]" the digits are isEmpty 1, no attachments 0, unread 0 and money 0, with four
    // empty texts in the brackets. Money counts as an attachment and a header does not, but either
    // one makes the mail no longer empty. The read flag follows Lua's truth for nil and booleans
    // and treats numbers as zero or not zero, while a table is refused. The refused value is at
    // position 3 because the mail and the property name come before it.
    expectCases({
        {"local m = Mail() return m.isEmpty .. m:hasAttachments() .. m.read .. m.money .. '[' .. m.sender .. "
         "m.receiver "
         ".. m.header .. m.text .. ']'",
         "string 1000[]"},
        {"local m = Mail() m.money = 5 return m.isEmpty .. m:hasAttachments() .. m.money", "string 015"},
        {"local m = Mail() m.header = 'Hi' return m.isEmpty .. m:hasAttachments()", "string 00"},
        {"local m = Mail() m.sender = 'a' m.receiver = 'b' m.header = 12 m.text = 'd' "
         "return m.sender .. m.receiver .. m.header .. m.text",
         "string ab12d"},
        {"local m = Mail() m.money = 'x' return m.money", "number 0"},
        {"local m = Mail() m.money = -3 return m.money", "number -3"},
        {"local m = Mail() m.read = 2 local set = m.read m.read = nil return set .. m.read", "string 10"},
        {"local m = Mail() m.read = true local set = m.read m.read = 0 return set .. m.read", "string 10"},
        {"local m = Mail() m.read = {}", "", "invalid type 'table' at stack position 3, expected boolean"},
        {"local m = Mail() m.text = nil", "", "invalid type 'nil' at stack position 3, expected string"},
        {"local m = Mail() m.foo = 1", "", "property not found or not writable: Mail.foo"},
        {"local m = Mail() m.isEmpty = 0", "", "property not found or not writable: Mail.isEmpty"},
        {"return Mail().foo", "", "property not found or not readable: Mail.foo"},
    });
}

TEST(ScriptMail, ReplacesItsResources)
{
    // Each call replaces all seven amounts: after (9, 9), a call without arguments leaves seven
    // zeros. A negative amount or a table becomes 0, the text '4' becomes 4 and an eighth argument
    // is ignored. The closing "10" of the second case is hasAttachments 1 and isEmpty 0.
    expectCases({
        {"return table.concat({Mail():getResources()}, ' ')", "string 0 0 0 0 0 0 0"},
        {"local m = Mail() m:setResources(1, -5, 3) return table.concat({m:getResources()}, ' ') .. ' ' .. "
         "m:hasAttachments() .. m.isEmpty",
         "string 1 0 3 0 0 0 0 10"},
        {"local m = Mail() m:setResources(1, 2, 3, 4, 5, 6, 7, 8) return table.concat({m:getResources()}, ' ')",
         "string 1 2 3 4 5 6 7"},
        {"local m = Mail() m:setResources(9, 9) m:setResources() return table.concat({m:getResources()}, ' ')",
         "string 0 0 0 0 0 0 0"},
        {"local m = Mail() m:setResources('4', {}) return table.concat({m:getResources()}, ' ')",
         "string 4 0 0 0 0 0 0"},
    });
}

TEST(ScriptMail, AttachesTurretsAndHandsOutCopies)
{
    // The template is copied at size 2, so the later change to 3 stays outside the mail, and
    // "1TurretTemplate210" reads as one item, its type, size 2, attachments 1 and empty 0.
    // Positions start at 0, and removing one that holds no item does nothing. Removing the first
    // of sizes 1, 2 and 3 moves the others down, giving count 2 and sizes 2 and 3.
    expectCases({
        {"local m = Mail() local t = TurretTemplate() t.size = 2 m:addTurret(t) t.size = 3 local i = m:getItem(0) "
         "return m:getNumItems() .. i.__vantreltype .. i.size .. m:hasAttachments() .. m.isEmpty",
         "string 1TurretTemplate210"},
        {"local m = Mail() m:addTurret(TurretTemplate()) m:getItem(0).size = 4 return m:getItem(0).size", "number 0"},
        {"local m = Mail() m:addTurret(TurretTemplate()) return m:getItem(m:getNumItems())", "nil nil"},
        {"local m = Mail() m:addTurret(TurretTemplate()) m:removeItem(m:getNumItems()) m:removeItem(-1) "
         "return m:getNumItems()",
         "number 1"},
        {"local m = Mail() for size = 1, 3 do local t = TurretTemplate() t.size = size m:addTurret(t) end "
         "m:removeItem(0) return m:getNumItems() .. m:getItem(0).size .. m:getItem(1).size",
         "string 223"},
        {"return Mail():getItem()", "",
         "not enough arguments, expected a value of type 'unsigned int' at stack position 2"},
        {"return Mail():addTurret(InventoryTurret())", "",
         "error: std::bad_cast invalid type 'InventoryTurret' at stack position 2, expected 'TurretTemplate'"},
        {"return Mail():addTurret()", "",
         "not enough arguments, expected a value of type 'TurretTemplate' at stack position 2"},
    });
}

TEST(ScriptMail, ReadsEachKindOfAttachedItem)
{
    ScriptMail mail;
    // Set from C++ because setResources turns negative amounts into 0. The stored -1 shows how
    // such an amount leaves the mail: as 4294967295, its unsigned 32-bit value.
    mail.resources = Resources({-1, 2});
    mail.items.push_back(std::make_shared<InventoryTurret>());
    mail.items.push_back(std::make_shared<TurretTemplate>());
    mail.items.push_back(std::make_shared<SystemUpgradeTemplate>());

    ApiScript script(CommonScriptAPI::shared());
    Scripting::push(script.luaState, mail);
    lua_setglobal(script.luaState, "m");
    const std::vector<ScriptValue> results =
        script.run("local kinds = {} for i = 0, m:getNumItems() do local item = m:getItem(i) "
                   "kinds[#kinds + 1] = item and item.__vantreltype or 'nil' end "
                   "return table.concat(kinds, ' '), (m:getResources()), m");
    ASSERT_TRUE(script.valid);
    ASSERT_EQ(results.size(), 3u);
    EXPECT_EQ(results[0], ScriptValue(std::string("TurretTemplate TurretTemplate SystemUpgradeTemplate nil")));
    EXPECT_EQ(results[1], ScriptValue(4294967295.0)); // amounts leave as unsigned numbers

    // What Lua holds is a copy that shares the item objects.
    const auto* copy = dynamic_cast<const ScriptMail*>(std::get<UserObject*>(results[2]));
    ASSERT_NE(copy, nullptr);
    // Shared pointers compare by address, so this holds only if both lists point to the very same
    // objects.
    EXPECT_EQ(copy->items, mail.items);
}

TEST(ScriptMail, AttachesATemplateAsATurretItem)
{
    ApiScript script(CommonScriptAPI::shared());
    // m is a global here, so Lua still holds the mail after the script has returned.
    const std::vector<ScriptValue> results = script.run("m = Mail() m:addTurret(TurretTemplate()) return m");
    ASSERT_EQ(results.size(), 1u);
    const auto* mail = dynamic_cast<const ScriptMail*>(std::get<UserObject*>(results[0]));
    ASSERT_NE(mail, nullptr);
    ASSERT_EQ(mail->items.size(), 1u);
    // Type 0 is what scripts know as InventoryItemType.Turret, while a template would be 1. The
    // mail thus stores a turret item even though getItem gives the script a template.
    EXPECT_EQ(mail->items[0]->getItemType(), 0);
}

TEST(ScriptMail, AddTurretOfAMailAndOfAnEntityAreTwoFunctions)
{
    CraftScene world;
    // Calling with a dot passes the object by hand, so each function can be given the other type's
    // object. Both check position 1 against their own type, which shows that sharing the name
    // addTurret does not mix them up.
    expectEntityCases(world.scene, {
                                       {"return Mail().addTurret(Entity(1), TurretTemplate())", "",
                                        "invalid type 'Entity' at stack position 1, expected 'Mail'"},
                                       {"return Entity(1).addTurret(Mail(), TurretTemplate())", "",
                                        "invalid type 'Mail' at stack position 1, expected 'Entity'"},
                                   });
}
