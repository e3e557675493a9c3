#include "ScriptValueDecoding.h"

#include "Persistence/Serializable.h"
#include "Persistence/ValueEncoding.h"
#include "ScriptTypeRegistry.h"
#include "Utilities/Format.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace
{

void readValue(IInDataStream& stream, LuaValue& value, std::vector<std::unique_ptr<UserObject>>& created, int depth);

// The payload of one plain value; value changes only once it is complete.
template <typename Payload> void readPlain(IInDataStream& stream, LuaValue& value)
{
    Payload payload{};
    stream >> payload;
    value = ScriptValue(std::move(payload));
}

// depth: the nesting level of this table, 1 for a table that no table holds.
void readTable(IInDataStream& stream, LuaValue& value, std::vector<std::unique_ptr<UserObject>>& created, int depth)
{
    if (depth > maximumLuaValueDepth)
        throw std::runtime_error(ut::format("lua value nested deeper than %i levels", maximumLuaValueDepth));
    uint32_t count = 0;
    stream >> count;
    // Every pair takes at least two bytes, so a damaged count runs into the
    // end of the stream long before the table grows large.
    ScriptTable table;
    for (uint32_t i = 0; i < count; ++i)
    {
        LuaValue key;
        LuaValue entry;
        readValue(stream, key, created, depth);
        readValue(stream, entry, created, depth);
        table.emplace(std::move(key), std::move(entry));
    }
    value = std::move(table);
}

void readUserObject(IInDataStream& stream, LuaValue& value, std::vector<std::unique_ptr<UserObject>>& created)
{
    int32_t scriptTypeId = 0;
    stream >> scriptTypeId;
    std::unique_ptr<UserObject> object = createUserObject(scriptTypeId);
    auto* serializable = dynamic_cast<Serializable*>(object.get());
    if (serializable == nullptr)
        throw std::runtime_error(ut::format("type %s is not (de)serializable", getScriptTypeName(*object)));
    UserObject* read = object.get();
    // Owned before it reads, so a failed read frees it with the others.
    created.push_back(std::move(object));
    serializable->deserialize(stream);
    value = ScriptValue(read);
}

void readValue(IInDataStream& stream, LuaValue& value, std::vector<std::unique_ptr<UserObject>>& created, int depth)
{
    char tag = 0;
    stream >> tag;
    switch (tag)
    {
    case 0:
        readPlain<int>(stream, value);
        break;
    case 1:
        readPlain<unsigned int>(stream, value);
        break;
    case 2:
        readPlain<double>(stream, value);
        break;
    case 3:
        readPlain<std::string>(stream, value);
        break;
    case 4:
        value = ScriptValue();
        break;
    case 5:
        readTable(stream, value, created, depth + 1);
        break;
    case 6:
        readUserObject(stream, value, created);
        break;
    default:
        // Tags of later kinds: what follows them cannot be known, so only
        // the tag is taken.
        break;
    }
}

} // namespace

void deserializeLuaValue(IInDataStream& stream, LuaValue& value, std::vector<std::unique_ptr<UserObject>>& created)
{
    readValue(stream, value, created, 0);
}
