// Mail in scripts: the Lua type Mail, whose objects each own a Mail that
// scripts compose and read. Delivering it is no business of the binding.
//
// Lua name "Mail", metatable "Vantrel.ScriptMail"; game scripts have it.
//   Mail(), Mail:new()             an empty mail (empty texts, money 0, seven
//                                  zero resource amounts, no items, not read);
//                                  any arguments are ignored
// Properties:
//   m.sender, m.receiver, m.header, m.text (read, write "string")
//   m.money (read, write "int")
//   m.read (read, write)           1 or 0; written as a truth value (nil and 0
//                                  clear it, anything but a boolean, a number
//                                  or nil fails "invalid type '<type>' at stack
//                                  position 3, expected boolean")
//   m.isEmpty (read)               1 when header, text and every attachment
//                                  (money, resources, items, values) are empty
// Methods, in registration order:
//   m:hasAttachments()             1 or 0
//   m:setResources(a, b, ...)      ("int" each) the first seven amounts, missing
//                                  ones 0, negative ones 0
//   m:getResources()               the resource amounts, seven values, each
//                                  as an unsigned 32-bit number
//   m:getNumItems()                the number of attached items
//   m:addTurret(t)                 attaches a new InventoryTurret made from the
//                                  TurretTemplate t
//   m:removeItem(index)            ("unsigned int", from 0) removes that item;
//                                  an index past the last changes nothing
//   m:getItem(index)               ("unsigned int") a TurretTemplate copied
//                                  from a turret or template, a
//                                  SystemUpgradeTemplate from an upgrade, nil
//                                  past the last item or for another kind
// Copies of a mail share its item objects, as Mail's own copies do.
//
// Stored form: Mail's stream form.
// Threads: a plain value; the bindings run on the thread of their script.
#pragma once

#include "Game/Mail.h"
#include "Scripting/UserObject.h"

class ScriptTypeInfo;

class ScriptMail : public Mail, public UserObject
{
public:
    ScriptMail() = default;
    explicit ScriptMail(const Mail& mail) : Mail(mail) {}
};

template <typename T> ScriptTypeInfo* scriptTypeInfo();
template <> ScriptTypeInfo* scriptTypeInfo<ScriptMail>();
