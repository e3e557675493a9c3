// The base of every native object that lives inside a Lua state.
//
// In Lua a user object is a full userdata the size of one pointer that holds
// one owning UserObject* (the base part of the object); the type's "__gc"
// frees it. Every access casts dynamically to the bound class.
#pragma once

class Script;

class UserObject
{
public:
    virtual ~UserObject() = default;

    // Whether the native thing behind the object still exists; the argument
    // checks refuse an object for which it is false.
    virtual bool valid() const { return true; }

    // Called with the owning script each time the object is placed into a
    // Lua state (by a push or a Lua constructor).
    virtual void setScript(Script* script) { (void)script; }
};
