// A list of script values that owns its user objects: every user object in
// it is a copy made when the value entered the list, so the values outlive
// the Lua state they came from (a scriptable keeps a script's secured values
// across the script's destruction and re-creation).
//
// Copying the list copies the objects again. Used by one thread at a time.
#pragma once

#include "ScriptValue.h"
#include "UserObject.h"

#include <cstddef>
#include <memory>
#include <vector>

class OwnedScriptValues
{
public:
    OwnedScriptValues() = default;
    // Copies every user object of the values; one whose class has no maker
    // cannot be copied and becomes nil.
    explicit OwnedScriptValues(const std::vector<ScriptValue>& values);

    OwnedScriptValues(const OwnedScriptValues& other);
    OwnedScriptValues& operator=(const OwnedScriptValues& other);
    OwnedScriptValues(OwnedScriptValues&&) noexcept = default;
    OwnedScriptValues& operator=(OwnedScriptValues&&) noexcept = default;

    // The user objects in it live as long as this list.
    const std::vector<ScriptValue>& get() const { return values; }
    std::size_t size() const { return values.size(); }
    bool empty() const { return values.empty(); }
    const ScriptValue& operator[](std::size_t position) const { return values[position]; }

    void push_back(const ScriptValue& value);

private:
    std::vector<ScriptValue> values;
    std::vector<std::unique_ptr<UserObject>> objects;
};
