// The installer of one kind of script's environment: the types and global
// functions that a script of that kind sees. Every script constructor calls
// registerTo after the standard libraries are open and before the script's
// main chunk runs, on the thread that creates the script.
#pragma once

class Script;

class ScriptAPI
{
public:
    virtual ~ScriptAPI() = default;

    virtual void registerTo(Script& script) = 0;
};
