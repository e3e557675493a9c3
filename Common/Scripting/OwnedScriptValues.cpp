/*
 * Builds a list of script values whose user objects are private copies. Values from a vector or
 * another list enter through push_back, which puts a copied object in objects and a raw pointer to
 * it in values.
 */
#include "OwnedScriptValues.h"

#include "ScriptTypeRegistry.h"

#include <stdexcept>

OwnedScriptValues::OwnedScriptValues(const std::vector<ScriptValue>& values)
{
    this->values.reserve(values.size());
    for (const ScriptValue& value : values)
        push_back(value);
}

OwnedScriptValues::OwnedScriptValues(const OwnedScriptValues& other) : OwnedScriptValues(other.values)
{
}

OwnedScriptValues& OwnedScriptValues::operator=(const OwnedScriptValues& other)
{
    // The full copy is made before the move, so a failure while copying leaves this list
    // unchanged.
    if (this != &other)
        *this = OwnedScriptValues(other);
    return *this;
}

void OwnedScriptValues::push_back(const ScriptValue& value)
{
    const auto* object = std::get_if<UserObject*>(&value);
    if (object == nullptr || *object == nullptr)
    {
        values.push_back(value);
        return;
    }
    std::unique_ptr<UserObject> copy;
    try
    {
        copy = copyUserObject(**object);
    }
    catch (const std::out_of_range&)
    {
        // No maker for its class: it cannot be kept, like a user object in a saved table.
        values.push_back(ScriptValue());
        return;
    }
    // Taken before the move empties copy. The owner is stored first, so values never points at an
    // object that objects does not hold.
    UserObject* kept = copy.get();
    objects.push_back(std::move(copy));
    values.push_back(kept);
}
