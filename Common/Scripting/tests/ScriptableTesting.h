// Helpers for tests of objects that carry scripts: a working folder, an owner
// that records its hooks, and native functions through which test scripts
// leave notes and reach their owner.
#pragma once

#include "LuaTesting.h"

#include "Scripting/GameCallbackSender.h"
#include "Scripting/Scriptable.h"
#include "Utilities/tests/WorkingFolder.h"

#include <boost/filesystem.hpp>
#include <fstream>
#include <string>
#include <vector>

// Stand-ins for the game objects that the scripting core only points to; the
// only definitions of these classes in the test program.
class Entity
{
};

// A scene as the callback sender of its sector, named by its coordinates.
class Scene : public GameCallbackSender
{
public:
    Scene(int x, int y) : x(x), y(y) { scene = this; }

    // "(x:y)", the scene's name in messages.
    static std::string coordinatesText(const Scene& scene)
    {
        return "(" + std::to_string(scene.x) + ":" + std::to_string(scene.y) + ")";
    }

    int x;
    int y;
};

// The notes that test scripts leave with note(text), in order.
std::vector<std::string>& scriptNotes();

// The test types and functions, and for the scripts of an owner:
//   note(text)               appends the text to scriptNotes()
//   removeOwnScript(index)   Scriptable::removeScript on the script's owner
//   addOwnScript(path, index) Scriptable::addScript on the script's owner
class ScriptableTestAPI : public TestScriptAPI
{
public:
    void registerTo(Script& script) override;
};

// An owner whose hooks write "<hook> <file name without extension>" into `hooks`.
class TestScriptable : public Scriptable
{
public:
    ~TestScriptable() override { clearScripts(); }

    ScriptAPI& getScriptAPI() override { return api; }

    void onScriptCreated(Script* script) override { record("created", script); }
    void onScriptAdded(Script* script) override { record("added", script); }
    void onScriptRemoving(Script* script) override { record("removing", script); }
    void onScriptRemoved(Script* script) override { record("removed", script); }
    void onScriptTerminated(Script* script) override { record("terminated", script); }

    ScriptableTestAPI api;
    std::vector<std::string> hooks;

private:
    void record(const std::string& hook, Script* script) { hooks.push_back(hook + " " + script->path.stem().string()); }
};
