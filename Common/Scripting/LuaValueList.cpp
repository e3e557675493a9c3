#include "LuaValueList.h"

#include "Persistence/ContainerEncoding.h"
#include "ScriptValueDecoding.h"

#include <iterator>
#include <utility>

void LuaValueList::read(IInDataStream& stream)
{
    values.clear();
    valueObjects.clear();
    tableObjects.clear();
    uint32_t count = 0;
    stream >> count;
    // Each value takes at least its tag byte.
    const uint64_t believable = encoding::believableCount<char>(stream, count);
    values.reserve(believable);
    valueObjects.reserve(believable);
    for (uint32_t i = 0; i < count; ++i)
    {
        // Objects of a value that fails to read are referred to by nothing
        // and are freed as the failure leaves.
        std::vector<std::unique_ptr<UserObject>> created;
        LuaValue value;
        deserializeLuaValue(stream, value, created);
        // A user object value made exactly one object; a table any number.
        const bool isObject = !value.isTable() && Scripting::userObjectCast<UserObject>(value.plain()) != nullptr;
        valueObjects.push_back(isObject ? std::move(created.front()) : nullptr);
        if (!isObject)
            std::move(created.begin(), created.end(), std::back_inserter(tableObjects));
        values.push_back(std::move(value));
    }
}

std::unique_ptr<UserObject> LuaValueList::release(std::size_t position)
{
    if (position >= valueObjects.size())
        return nullptr;
    return std::move(valueObjects[position]);
}

IInDataStream& operator>>(IInDataStream& stream, LuaValueList& list)
{
    list.read(stream);
    return stream;
}
