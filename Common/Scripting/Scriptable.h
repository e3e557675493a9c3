// The base of every game object that carries Lua scripts (scenes, factions,
// players, the entity script component).
//
// Scripts are kept under small integer indexes. What persists of a script is
// its index and its resolved path; while the scripts are initialized, each
// index also has a live GameScript with its own Lua state, made with the
// owner's ScriptAPI. Before a script is destroyed by a reset or a save, the
// values that its Lua function "secure" returns are kept, and handed back to
// its function "restore" when it is created again. The object also keeps
// named values for its scripts, updates them on a schedule and saves, loads
// and sends all of it.
//
// A script talks to its owner only through global Lua functions that it may
// or may not define: "initialize", "restore", "secure", "update",
// "getUpdateInterval" (and "updateClient" on client owners). A missing
// function is no error.
//
// Threads: no lock of its own. Every operation runs on the main thread; each
// call into a script takes that script's lock.
#pragma once

#include "OwnedScriptValues.h"
#include "Script.h"
#include "ScriptValue.h"
#include "UpdateSchedule.h"

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class DataTable;
class IInDataStream;
class IOutDataStream;
class ScriptAPI;

class Scriptable : public Script::TerminationNotifier
{
public:
    // The largest index that getFreeIndex gives.
    static constexpr int highestFreeIndex = 65024;

    Scriptable() = default;

    Scriptable(const Scriptable&) = delete;
    Scriptable& operator=(const Scriptable&) = delete;

    void onScriptTerminated(Script* script) override;
    // Deletes the live scripts.
    virtual ~Scriptable();

    // Creates a live script for every attached path, in ascending index
    // order, calls its "initialize", schedules it and calls its "restore"
    // with the values secured for its index, if any.
    virtual void initializeScripts();
    // Secures the values of the live scripts, deletes them and leaves the
    // scripts uninitialized; paths and secured values remain.
    virtual void resetScripts();
    // The paths tried for a script path that does not exist as given, in
    // order: the path under "", "data/scripts/" and "data/scripts", each
    // with no suffix and with ".lua". Owners put their own folders in front.
    virtual std::vector<std::string> getScriptPathCandidates(const std::string& path) const;

    // The index-to-path map: uint32 count, then per entry in ascending index
    // order an int32 index and the path (uint32 length and bytes).
    virtual void serialize(IOutDataStream& stream) const;
    // Replaces the paths by the map read (the first of two equal indexes
    // wins); creates and deletes no script. Every path must pass
    // Scripting::isAllowedScriptPath (below "data/scripts/", and a regular
    // file inside the real folder unless missing): otherwise the
    // std::invalid_argument of Scripting::refuseScriptPath, and nothing
    // changes.
    virtual void deserialize(IInDataStream& stream);
    // serializeScriptPaths, resp. syncScripts.
    virtual void serializeScripts(IOutDataStream& stream) const;
    virtual void deserializeScripts(IInDataStream& stream);
    virtual void serializeScriptPaths(IOutDataStream& stream) const;
    // Reads a path map; adds its entries whose index is not attached (in
    // ascending order, paths resolved only below "data/scripts/"), then
    // removes the attached indexes that it does not hold. An index on both
    // sides stays as it is. A stream error changes nothing.
    virtual void syncScripts(IInDataStream& stream);
    // Appends one row per attached script, in ascending index order, to
    // `scriptTable` ("script_index", "script_name", "script_values" and the
    // value columns "val_0"...), and one row per named value to `valueTable`
    // ("name" and the value columns without prefix). A live script's values
    // are what its "secure" returns now; otherwise the secured ones.
    virtual void saveScripts(DataTable& scriptTable, DataTable& valueTable);
    // clearScripts, then the named values, then every script row: attached
    // (at its stored index, or a free one when it has none; paths resolved
    // only below "data/scripts/"), its secured values read and, while the
    // scripts are initialized, handed to its "restore". A row without a path
    // is skipped. A path that does not resolve stops the loading there.
    virtual void loadScripts(const DataTable& scriptTable, const DataTable& valueTable);

    // The API given to every new script.
    virtual ScriptAPI& getScriptAPI() = 0;

    // Hooks around the life of a live script; empty here.
    virtual void onScriptRemoving(Script* script);
    virtual void onScriptRemoved(Script* script);
    virtual void onScriptAdded(Script* script);
    // Right after a script is made, before its "initialize": the place to
    // set the GameScript's scene, entity or player.
    virtual void onScriptCreated(Script* script);

    // Deletes every live script (no hooks) and empties the update schedule;
    // paths, secured values, named values and the clock stay.
    virtual void removeAllScripts();
    // While initialized: the secured values become what each live script's
    // "secure" returns now, and each path the script's own.
    virtual void secureScripts();

    // One update: "update" with the elapsed time, when the script is valid,
    // not terminated and defines it.
    virtual void updateScript(Script* script, float timeStep);
    // Whether the script is to be scheduled at all: it defines "update".
    virtual bool hasUpdateFunction(Script* script);

    // Attaches the script file at the index: resolves the path below
    // "data/scripts/" and records it; while the scripts are initialized also
    // creates the script, calls its "initialize" with the arguments (pushed
    // by their types, see CallArguments.h) and schedules it. Returns the
    // index. Only a regular file inside the real script folder is attached:
    // the path may be given relative to the folder or below it, never
    // absolute or with "..", and the file it names must not lead out of the
    // folder through a link. Throws std::invalid_argument "index is already
    // taken" when a live script has the index, "script path '<path>'
    // refused: ..." (Scripting::refuseScriptPath) or the "not found" error of
    // resolveScriptPath (naming only the candidates below the folder);
    // nothing changes then. A script that fails to load is attached all the
    // same, invalid.
    template <typename... Arguments> int addScript(const std::string& path, int index, const Arguments&... arguments);
    // The same at getFreeIndex(), "initialize" getting the values.
    int addScript(const std::string& path, const std::vector<ScriptValue>& arguments);

    // The path unchanged when it exists (a folder counts), else the first
    // candidate that exists. Throws std::invalid_argument "script '<path>'
    // not found. Tried the following paths:\n" and the candidates, one a line.
    std::string resolveScriptPath(const std::string& path) const;

    // Null when no live script has the index.
    Script* getScript(int index) const;
    // -1 when the script is not a live script of this object.
    int getScriptIndex(const Script* script) const;
    // Among the live scripts in ascending index order: the first whose path
    // equals the path as a file-system path, else the first whose path
    // contains the text; null when none.
    Script* findScript(const std::string& path) const;
    bool hasScript(const Script* script) const;
    // Whether a recorded path equals the text exactly.
    bool hasScriptPath(const std::string& path) const;

    // Detaches the index: its path and secured values go, its live script is
    // deleted (between the hooks onScriptRemoving and onScriptRemoved). A
    // script whose call is running (one that removes itself) is deleted once
    // that call has ended.
    void removeScript(int index);
    void removeScript(const Script* script);
    // The first index, ascending, whose recorded path equals the text exactly.
    void removeScriptByPath(const std::string& path);
    // Removes every live script marked terminated; returns their number.
    int removeTerminatedScripts();
    // removeAllScripts, and the paths, secured values and named values go too.
    void clearScripts();
    // The smallest index from 0 to highestFreeIndex without a path; 0 when
    // all are taken.
    int getFreeIndex() const;

    // Gives a copy of the object, whose scripts are not initialized, the
    // attached paths, the named values and, per script, the values it is to
    // be restored with: what the live script's "secure" returns now, else the
    // values secured for its index. The copy's scripts then start as after a
    // load, "initialize" without arguments followed by "restore", and carry
    // on where these stand instead of missing what they were started with.
    void copyScriptsTo(Scriptable& copy);

    // Nil when the name is absent.
    ScriptValue getValue(const std::string& name) const;
    // Nil erases the name; a user object changes nothing; other values are stored.
    void setValue(const std::string& name, const ScriptValue& value);

    // Enters a live script into the update schedule when it qualifies
    // (hasUpdateFunction) and has no entry yet; its "getUpdateInterval"
    // (seconds; 0 when absent) gives the due time. A result that is no
    // number is a script error: the script becomes invalid and gets no
    // entry. Throws std::invalid_argument "Script is not contained in the
    // scriptable" for a script that is not a live script of this object.
    void scheduleUpdate(Script* script);
    // Advances the script clock by the step (seconds) and updates every
    // script that is due, each at most once, with the time since its entry
    // was made; then schedules those scripts again. A script removed during
    // the pass is not touched again.
    void updateScripts(float timeStep);

    const std::map<int, std::string>& getScriptPaths() const { return scriptPaths; }
    const std::map<int, OwnedScriptValues>& getSecuredValues() const { return securedValues; }
    const std::map<int, Script*>& getScripts() const { return scripts; }
    const std::map<std::string, ScriptValue>& getValues() const { return values; }
    const UpdateSchedule& getUpdateSchedule() const { return updateSchedule; }
    double getScriptTime() const { return scriptTime; }
    bool areScriptsInitialized() const { return scriptsInitialized; }

protected:
    // Index to the resolved path of each attached script.
    std::map<int, std::string> scriptPaths;
    // Index to the values for "restore"; they own their user objects.
    std::map<int, OwnedScriptValues> securedValues;
    // Index to the live script, owned.
    std::map<int, Script*> scripts;
    std::map<std::string, ScriptValue> values;
    UpdateSchedule updateSchedule;
    // Seconds, advanced only by updateScripts.
    double scriptTime = 0;
    bool scriptsInitialized = false;

private:
    void requireFreeIndex(int index) const;
    // Records the resolved path; while initialized also creates the live
    // script. Returns the new script, or null.
    Script* recordScript(const std::string& resolvedPath, int index);
    // Makes the live script of an attached index.
    Script* createScript(int index);
    // After "initialize": schedules the script and calls onScriptAdded,
    // unless "initialize" removed it.
    void startScript(Script* script);
    // Records the path and starts the script, "initialize" getting the values.
    int attachScript(const std::string& resolvedPath, int index, const std::vector<ScriptValue>& arguments);
    // Attaches a path that comes from stored or received data, without values.
    int addStoredScript(const std::string& path, int index);
    // As resolveScriptPath, but only below "data/scripts/": absolute paths
    // and ".." are refused, and the result is the first candidate that is a
    // regular file inside the real script folder (not a folder, a link out of
    // it, a FIFO or a device). Candidates that exist but are none such are
    // refused too; none at all is the "not found" error.
    std::string resolveConfinedScriptPath(const std::string& path) const;
    void restoreSecuredValues(int index, Script* script);
    // Deletes the script, or keeps it until its running call has ended.
    void deleteScript(Script* script);
    void deleteRetiredScripts();
    // The values that saving writes for an attached index.
    std::vector<ScriptValue> valuesToSave(int index);
    // The interval that "getUpdateInterval" gives; false after a script error.
    bool readUpdateInterval(Script& script, double& interval);

    // Live script to its index.
    std::unordered_map<const Script*, int> indexOf;
    // Removed scripts whose call was still running.
    std::vector<std::unique_ptr<Script>> retiredScripts;
};

template <typename... Arguments>
int Scriptable::addScript(const std::string& path, int index, const Arguments&... arguments)
{
    requireFreeIndex(index);
    Script* script = recordScript(resolveConfinedScriptPath(path), index);
    if (script != nullptr)
    {
        script->callIfExists<std::vector<ScriptValue>>("initialize", arguments...);
        startScript(script);
    }
    return index;
}
