/*
 * Keeps the scripts attached to an owner and drives their life from attaching through scheduled
 * updates to saving and removal. scriptPaths records what is attached by index and outlives the
 * live objects in scripts, which indexOf mirrors; securedValues carries script state over a reset
 * or a load. Until initializeScripts has run, attaching only records a path. Script calls can
 * attach or remove scripts, so loops around them work on copies or step by key, and pointers are
 * checked with hasScript before further use.
 */
#include "Scriptable.h"

#include "GameScript.h"
#include "Persistence/ContainerEncoding.h"
#include "ScriptPathRules.h"
#include "ScriptValueColumns.h"
#include "TracedError.h"
#include "Utilities/Format.h"
#include "Utilities/Logger.h"

#include <algorithm>
#include <boost/algorithm/string/join.hpp>
#include <boost/filesystem/operations.hpp>
#include <cmath>
#include <stdexcept>

namespace
{

bool pathExists(const std::string& path)
{
    // With an error_code, a path that cannot be examined counts as missing instead of throwing.
    boost::system::error_code error;
    return !path.empty() && boost::filesystem::exists(path, error);
}

[[noreturn]] void reportMissingScript(const std::string& path, const std::vector<std::string>& candidates)
{
    throw std::invalid_argument(ut::format("script '%s' not found. Tried the following paths:\n%s", path,
                                           boost::algorithm::join(candidates, "\n")));
}

} // namespace

Scriptable::~Scriptable()
{
    removeAllScripts();
    // Nothing runs any more when the owner goes.
    retiredScripts.clear();
}

// The hooks do nothing here. Attaching a live script calls onScriptCreated, then the script's
// "initialize", then onScriptAdded; removeScript calls onScriptRemoving and onScriptRemoved.
// removeAllScripts calls neither of the removal hooks.
void Scriptable::onScriptTerminated(Script*)
{
}
void Scriptable::onScriptRemoving(Script*)
{
}
void Scriptable::onScriptRemoved(Script*)
{
}
void Scriptable::onScriptAdded(Script*)
{
}
void Scriptable::onScriptCreated(Script*)
{
}

// Attaching

void Scriptable::requireFreeIndex(int index) const
{
    // Only live scripts count: while none has been created, a path already recorded at the index
    // is replaced, not refused.
    if (scripts.count(index) != 0)
        throw std::invalid_argument("index is already taken");
}

int Scriptable::addScript(const std::string& path, const std::vector<ScriptValue>& arguments)
{
    const int index = getFreeIndex();
    requireFreeIndex(index);
    return attachScript(resolveConfinedScriptPath(path), index, arguments);
}

int Scriptable::addStoredScript(const std::string& path, int index)
{
    requireFreeIndex(index);
    return attachScript(resolveConfinedScriptPath(path), index, {});
}

// The arguments reach "initialize" only when the script is created at once. Before
// initializeScripts has run, the path alone is recorded, and "initialize" is later called without
// arguments. The index is returned even if the script removed itself while initialising.
int Scriptable::attachScript(const std::string& resolvedPath, int index, const std::vector<ScriptValue>& arguments)
{
    if (Script* script = recordScript(resolvedPath, index))
    {
        script->callIfExists("initialize", arguments);
        startScript(script);
    }
    return index;
}

Script* Scriptable::recordScript(const std::string& resolvedPath, int index)
{
    // Recorded first, because createScript reads the path from this map.
    scriptPaths[index] = resolvedPath;
    return scriptsInitialized ? createScript(index) : nullptr;
}

Script* Scriptable::createScript(int index)
{
    auto script = std::make_unique<GameScript>(scriptPaths.at(index), getScriptAPI());
    // The hook runs while the unique_ptr still owns the script, so a throwing hook frees it, and
    // before registration, so hasScript is still false. From the release on, the raw pointer in
    // scripts is the owning one and deleteScript must end it.
    onScriptCreated(script.get());
    Script* created = script.release();
    scripts[index] = created;
    indexOf[created] = index;
    created->terminationNotifier = this;
    return created;
}

void Scriptable::startScript(Script* script)
{
    // "initialize" may have removed the script again.
    if (!hasScript(script))
        return;
    scheduleUpdate(script);
    onScriptAdded(script);
}

void Scriptable::restoreSecuredValues(int index, Script* script)
{
    if (!hasScript(script))
        return;
    // A copy: "restore" may change the secured values (it may reset the owner).
    const OwnedScriptValues restored = securedValues[index];
    if (!restored.empty())
        script->callIfExists("restore", restored.get());
}

void Scriptable::initializeScripts()
{
    removeAllScripts();
    // Stepping by key keeps going when a script's "initialize" attaches or
    // detaches others.
    int index = 0;
    for (auto entry = scriptPaths.begin(); entry != scriptPaths.end(); entry = scriptPaths.upper_bound(index))
    {
        index = entry->first;
        // On a repeated initialisation scriptsInitialized is already true, so a script attached by
        // an earlier "initialize" is live by now and must not be created twice.
        if (scripts.count(index) != 0)
            continue;
        Script* script = createScript(index);
        script->callIfExists("initialize", {});
        startScript(script);
        // Comes after "initialize", so that secured values can replace the defaults set there.
        restoreSecuredValues(index, script);
    }
    // Set last: during a first initialisation, attaching a script only records its path, and the
    // loop creates it when it reaches that higher index.
    scriptsInitialized = true;
}

// Paths

std::vector<std::string> Scriptable::getScriptPathCandidates(const std::string& path) const
{
    // The order is the order of preference. "ai/patrol" gives "ai/patrol", "ai/patrol.lua",
    // "data/scripts/ai/patrol", "data/scripts/ai/patrol.lua" and two joined without a slash; those
    // last two serve paths that begin with one, such as "/ai/patrol".
    std::vector<std::string> candidates;
    for (const char* prefix : {"", "data/scripts/", "data/scripts"})
        for (const char* suffix : {"", ".lua"})
            candidates.push_back(prefix + path + suffix);
    return candidates;
}

// Attaching does not use this lookup but resolveConfinedScriptPath, which adds the script folder
// rules.
std::string Scriptable::resolveScriptPath(const std::string& path) const
{
    if (pathExists(path))
        return path;
    const std::vector<std::string> candidates = getScriptPathCandidates(path);
    for (const std::string& candidate : candidates)
        if (pathExists(candidate))
            return candidate;
    reportMissingScript(path, candidates);
}

std::string Scriptable::resolveConfinedScriptPath(const std::string& path) const
{
    if (!Scripting::isContainedPath(path))
        Scripting::refuseScriptPath(path);
    std::vector<std::string> allowed;
    if (Scripting::liesBelowScriptFolder(path))
        allowed.push_back(path);
    for (const std::string& candidate : getScriptPathCandidates(path))
        if (Scripting::liesBelowScriptFolder(candidate))
            allowed.push_back(candidate);
    // The first candidate that is a script file inside the real folder; a
    // link out of the folder, a FIFO or a device is never one, and naming
    // only such things is refused rather than reported missing.
    bool anyExists = false;
    for (const std::string& candidate : allowed)
    {
        if (Scripting::isConfinedScriptFile(candidate))
            return candidate;
        anyExists = anyExists || pathExists(candidate);
    }
    if (anyExists)
        Scripting::refuseScriptPath(path);
    reportMissingScript(path, allowed);
}

// Finding

Script* Scriptable::getScript(int index) const
{
    const auto found = scripts.find(index);
    return found != scripts.end() ? found->second : nullptr;
}

int Scriptable::getScriptIndex(const Script* script) const
{
    const auto found = indexOf.find(script);
    return found != indexOf.end() ? found->second : -1;
}

bool Scriptable::hasScript(const Script* script) const
{
    return indexOf.count(script) != 0;
}

// An exact path wins over a partial one, and within each pass the lowest index wins. With
// "data/scripts/ai/patrol.lua" at 0 and "data/scripts/ai.lua" at 1, the full second path finds 1,
// while "ai" finds 0.
Script* Scriptable::findScript(const std::string& path) const
{
    const boost::filesystem::path wanted(path);
    for (const auto& [index, script] : scripts)
        if (script->path == wanted)
            return script;
    for (const auto& [index, script] : scripts)
        if (script->path.string().find(path) != std::string::npos)
            return script;
    return nullptr;
}

bool Scriptable::hasScriptPath(const std::string& path) const
{
    for (const auto& [index, recorded] : scriptPaths)
        if (recorded == path)
            return true;
    return false;
}

int Scriptable::getFreeIndex() const
{
    // Recorded paths count as taken even without a live script. Indexes 0, 1 and 3 in use give 2;
    // when none is free the result is 0, which addScript then refuses if a live script holds it.
    for (int index = 0; index <= highestFreeIndex; ++index)
        if (scriptPaths.count(index) == 0)
            return index;
    return 0;
}

// Removing

void Scriptable::removeScript(int index)
{
    // The records go even when no live script exists; in that case no hook is called.
    scriptPaths.erase(index);
    securedValues.erase(index);
    Script* script = getScript(index);
    if (script == nullptr)
        return;
    // The order matters to the hooks: onScriptRemoving still finds the script registered,
    // onScriptRemoved no longer does but can still use the object, and deletion comes last.
    // Leaving the schedule first keeps updateScripts from reaching a deleted script.
    onScriptRemoving(script);
    updateSchedule.remove(script);
    scripts.erase(index);
    indexOf.erase(script);
    onScriptRemoved(script);
    deleteScript(script);
}

void Scriptable::removeScript(const Script* script)
{
    const int index = getScriptIndex(script);
    if (index != -1)
        removeScript(index);
}

void Scriptable::removeScriptByPath(const std::string& path)
{
    for (const auto& [index, recorded] : scriptPaths)
    {
        if (recorded == path)
        {
            // Erases the entry the loop stands on, so the loop must end here; only the lowest
            // matching index is removed.
            removeScript(index);
            return;
        }
    }
}

int Scriptable::removeTerminatedScripts()
{
    deleteRetiredScripts();
    // Collected first, because removeScript erases from the map being walked.
    std::vector<int> terminated;
    for (const auto& [index, script] : scripts)
        if (script->terminated)
            terminated.push_back(index);
    for (int index : terminated)
        removeScript(index);
    return int(terminated.size());
}

void Scriptable::removeAllScripts()
{
    // The maps and the schedule are emptied before the first deletion, so whatever a deletion sets
    // off finds no script registered. scriptPaths and securedValues stay, which lets
    // initializeScripts build the scripts again.
    const std::map<int, Script*> removed = std::exchange(scripts, {});
    indexOf.clear();
    updateSchedule.clear();
    for (const auto& [index, script] : removed)
        deleteScript(script);
}

void Scriptable::clearScripts()
{
    removeAllScripts();
    scriptPaths.clear();
    securedValues.clear();
    values.clear();
}

void Scriptable::deleteScript(Script* script)
{
    if (!script->isRunning())
    {
        delete script;
        return;
    }
    // Deleting it now would close the Lua state under the running call. It
    // hears nothing more and serves no further call; the next update or
    // removal pass deletes it.
    script->terminationNotifier = nullptr;
    script->terminated = true;
    script->notifyTermination();
    retiredScripts.emplace_back(script);
}

void Scriptable::deleteRetiredScripts()
{
    std::erase_if(retiredScripts, [](const std::unique_ptr<Script>& script) { return !script->isRunning(); });
}

// Securing

void Scriptable::secureScripts()
{
    // Without live scripts there is nothing to ask, and clearing would lose the values secured
    // earlier; a second resetScripts in a row therefore keeps those of the first.
    if (!scriptsInitialized)
        return;
    securedValues.clear();
    // A copy: "secure" may attach or detach scripts.
    const std::map<int, Script*> live = scripts;
    for (const auto& [index, script] : live)
    {
        if (!hasScript(script))
            continue;
        scriptPaths[index] = script->path.string();
        securedValues[index] = OwnedScriptValues(script->callIfExists("secure", {}));
    }
}

void Scriptable::resetScripts()
{
    // Securing needs the live scripts, so it comes before their removal. The paths and secured
    // values left behind are what the next initializeScripts starts from.
    secureScripts();
    removeAllScripts();
    scriptsInitialized = false;
}

// Named values

ScriptValue Scriptable::getValue(const std::string& name) const
{
    const auto found = values.find(name);
    return found != values.end() ? found->second : ScriptValue();
}

void Scriptable::setValue(const std::string& name, const ScriptValue& value)
{
    // Nil erases the name. Any other user object is ignored and the old value stays, since a
    // ScriptValue does not own the object it points at.
    if (Scripting::isNil(value))
        values.erase(name);
    else if (!std::holds_alternative<UserObject*>(value))
        values[name] = value;
}

// Updating

void Scriptable::scheduleUpdate(Script* script)
{
    if (!hasScript(script))
        throw std::invalid_argument("Script is not contained in the scriptable");
    // A script already in the schedule keeps its entry, so it is not entered twice.
    if (!hasUpdateFunction(script) || updateSchedule.contains(script))
        return;
    double interval = 0;
    if (!readUpdateInterval(*script, interval))
        return;
    // Due time, start of waiting, script. Scheduled at 10.0 with an interval of 0.5, it is due at
    // 10.5; if the clock then stands at 10.6, "update" receives 0.6, the time really passed, and
    // the next due time is 11.1.
    updateSchedule.add({scriptTime + interval, scriptTime, script});
}

bool Scriptable::readUpdateInterval(Script& script, double& interval)
{
    std::string problem;
    try
    {
        const std::vector<ScriptValue> results = script.callIfExists("getUpdateInterval", {});
        interval = results.empty() ? 0.0 : Scripting::toDouble(results.front());
        // NaN compares false with every number, so a due time made from it could not be ordered.
        if (!std::isnan(interval))
            return true;
        problem = "nan is no interval";
    }
    catch (const std::exception& error)
    {
        problem = error.what();
    }
    script.onError(ut::format("could not use the result of 'getUpdateInterval' in '%s' as an interval:\n%s",
                              quotedPath(script.path), problem));
    // The caller then leaves the script out of the schedule, so it stays attached but gets no
    // updates until it is scheduled again.
    return false;
}

void Scriptable::updateScripts(float timeStep)
{
    scriptTime += double(timeStep);
    std::vector<Script*> updated;
    // Taken entries are scheduled again only after the loop; doing it inside could make a script
    // with a zero or negative interval due again within the same call. Retired scripts are deleted
    // after each update, once their own call has returned.
    while (updateSchedule.isDue(scriptTime))
    {
        const UpdateSchedule::Entry entry = updateSchedule.takeFirst();
        updateScript(entry.script, float(scriptTime - entry.scheduledAt));
        updated.push_back(entry.script);
        deleteRetiredScripts();
    }
    // Some of these pointers may belong to scripts deleted meanwhile; hasScript looks up the
    // address without dereferencing it.
    for (Script* script : updated)
        if (hasScript(script))
            scheduleUpdate(script);
}

void Scriptable::updateScript(Script* script, float timeStep)
{
    if (!script->valid || script->terminated || !script->hasFunction("update"))
        return;
    try
    {
        script->call<std::vector<ScriptValue>>("update", timeStep);
    }
    catch (const Scripting::traced_error& error)
    {
        // Results that cannot be converted (a table, say) are a script error,
        // not an exception out of the owner's frame.
        script->onError(
            ut::format("could not execute function 'update' in '%s':\n%s", quotedPath(script->path), error.what()));
    }
}

bool Scriptable::hasUpdateFunction(Script* script)
{
    return script->hasFunction("update");
}

// Streams

void Scriptable::serialize(IOutDataStream& stream) const
{
    stream << scriptPaths;
}

void Scriptable::serializeScriptPaths(IOutDataStream& stream) const
{
    stream << scriptPaths;
}

void Scriptable::serializeScripts(IOutDataStream& stream) const
{
    serializeScriptPaths(stream);
}

void Scriptable::deserialize(IInDataStream& stream)
{
    // Read and checked in a local map, so a refused path or a stream that ends early leaves
    // scriptPaths as it was. Live scripts are not touched.
    std::map<int, std::string> paths;
    stream >> paths;
    for (const auto& [index, path] : paths)
        if (!Scripting::isAllowedScriptPath(path))
            Scripting::refuseScriptPath(path);
    scriptPaths = std::move(paths);
}

void Scriptable::deserializeScripts(IInDataStream& stream)
{
    syncScripts(stream);
}

// Matches by index alone. With a at 0 and b at 1, a stream holding c at 1 and d at 2 attaches d,
// removes a and keeps b.
void Scriptable::syncScripts(IInDataStream& stream)
{
    std::map<int, std::string> paths;
    stream >> paths;
    for (const auto& [index, path] : paths)
        if (scriptPaths.count(index) == 0)
            addStoredScript(path, index);
    std::vector<int> dropped;
    for (const auto& [index, path] : scriptPaths)
        if (paths.count(index) == 0)
            dropped.push_back(index);
    for (int index : dropped)
        removeScript(index);
}

// Tables

std::vector<ScriptValue> Scriptable::valuesToSave(int index)
{
    // A live script is asked for its current state; otherwise the values secured last, or an empty
    // list, stand in for it.
    if (Script* script = scriptsInitialized ? getScript(index) : nullptr)
        return script->callIfExists("secure", {});
    const auto secured = securedValues.find(index);
    return secured != securedValues.end() ? secured->second.get() : std::vector<ScriptValue>();
}

void Scriptable::copyScriptsTo(Scriptable& copy)
{
    // Asked before the paths are copied: "secure" may attach or detach scripts.
    std::map<int, OwnedScriptValues> restored;
    const std::map<int, std::string> paths = scriptPaths;
    for (const auto& [index, path] : paths)
        restored[index] = OwnedScriptValues(valuesToSave(index));

    // Read again after the "secure" calls: a script detached by them is not copied, and one
    // attached by them is copied without secured values.
    copy.scriptPaths = scriptPaths;
    copy.values = values;
    copy.securedValues.clear();
    for (const auto& [index, path] : copy.scriptPaths)
        if (const auto found = restored.find(index); found != restored.end())
            copy.securedValues[index] = std::move(found->second);
}

void Scriptable::saveScripts(DataTable& scriptTable, DataTable& valueTable)
{
    // A copy: "secure" may attach or detach scripts.
    const std::map<int, std::string> paths = scriptPaths;
    for (const auto& [index, path] : paths)
    {
        // User objects among them are written as their kind alone, never read.
        const std::vector<ScriptValue> saved = valuesToSave(index);
        DataTable::Row row = scriptTable.newRow();
        row.set<int>("script_index", index);
        row.set<std::string>("script_name", path);
        row.set<unsigned int>("script_values", unsigned(saved.size()));
        // The int 7 and the text "x" give script_values 2, then val_0type 0, val_0typei 7,
        // val_1type 3 and val_1types "x".
        for (std::size_t k = 0; k < saved.size(); ++k)
            writeScriptValue(saved[k], row, ut::format("val_%i", k));
    }
    for (const auto& [name, value] : values)
    {
        DataTable::Row row = valueTable.newRow();
        row.set<std::string>("name", name);
        writeScriptValue(value, row, "");
    }
}

void Scriptable::loadScripts(const DataTable& scriptTable, const DataTable& valueTable)
{
    clearScripts();
    // Reading moves a table's current row, its cursor; the content stays as it is.
    auto& valueRows = const_cast<DataTable&>(valueTable);
    auto& scriptRows = const_cast<DataTable&>(scriptTable);

    for (const DataTable::Row& row : valueRows.getRows())
    {
        ScriptValue value;
        readScriptValue(value, row, "");
        const std::string name = row.get<std::string>("name", std::string());
        if (!name.empty())
            values[name] = value;
    }

    // Each value needs a kind column of its own: a larger count is damaged
    // data and would only make a list of zeros.
    const std::size_t columnCount = scriptRows.getColumnNames().size();
    for (const DataTable::Row& row : scriptRows.getRows())
    {
        int index = row.get<int>("script_index", -1);
        const std::string path = row.get<std::string>("script_name", std::string());
        const std::size_t count = std::min<std::size_t>(row.get<unsigned int>("script_values", 0u), columnCount);
        if (path.empty())
            continue;
        // A missing index column reads as -1 and takes the lowest free index.
        if (index == -1)
            index = getFreeIndex();
        addStoredScript(path, index);

        OwnedScriptValues loaded;
        for (std::size_t k = 0; k < count; ++k)
        {
            ScriptValue value;
            readScriptValue(value, row, ut::format("val_%i", k));
            loaded.push_back(value);
        }
        securedValues[index] = loaded;
        // addStoredScript has already run "initialize" if scripts are live, so "restore" follows
        // at once; the script is looked up again because it may have removed itself. Otherwise
        // initializeScripts passes on the values stored above.
        Script* script = scriptsInitialized ? getScript(index) : nullptr;
        if (script != nullptr && !loaded.empty())
            script->callIfExists("restore", loaded.get());
    }
}
