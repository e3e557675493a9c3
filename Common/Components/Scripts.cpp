/*
 * Runs an entity's Lua scripts as one of its components. The Scriptable base keeps the scripts and
 * reports their creation, start and removal through the onScript hooks, which this class passes on
 * to the sibling receivers. updateRegistration follows the base's update schedule, so the
 * component costs no frame time while no script is scheduled. Table storage uses two extra tables
 * whose names are built from the component id and the entity index.
 */
#include "Scripts.h"

#include "Components/Entity.h"
#include "Persistence/DataBase.h"
#include "Persistence/DataTable.h"
#include "Scripting/GameScript.h"
#include "Utilities/Format.h"

#include <map>
#include <stdexcept>

namespace cp
{

void Scripts::CallbackReceiver::onScriptAdded(Scripts&, Script*)
{
}

void Scripts::CallbackReceiver::onScriptCreated(Scripts&, Script*)
{
}

void Scripts::CallbackReceiver::onScriptRemoving(Scripts&, Script*)
{
}

void Scripts::CallbackReceiver::onScriptRemoved(Scripts&, Script*)
{
}

Scripts::Scripts(Entity* owner) : BaseComponent(owner, componentType)
{
}

// The sibling receivers may be deleted already when the entity goes; none
// is reached from here on.
Scripts::~Scripts()
{
    receivers.clear();
}

void Scripts::serialize(IOutDataStream& stream) const
{
    Scriptable::serialize(stream);
}

void Scripts::deserialize(IInDataStream& stream)
{
    Scriptable::deserialize(stream);
}

void Scripts::activate()
{
    initializeScripts();
    // Starting the scripts can fill the schedule, so the registration is settled afterwards.
    updateRegistration();
}

void Scripts::onSceneChanged(Scene*, Scene* current)
{
    updateRegistration();
    // Leaving a scene without entering another calls no script.
    if (current != nullptr)
        callInEveryScript("onSectorChanged", {});
}

void Scripts::onIndexChanged(int, int current)
{
    callInEveryScript("onIndexChanged", {ScriptValue(current)});
}

void Scripts::update(float timeStep)
{
    updateScripts(timeStep);
    // A script may end during the run above, so the removal comes after it; the count tells
    // whether the schedule could have shrunk.
    if (removeTerminatedScripts() > 0)
        updateRegistration();
}

void Scripts::serializeUpdate(IOutDataStream& stream) const
{
    serializeScripts(stream);
}

void Scripts::deserializeUpdate(IInDataStream& stream)
{
    syncScripts(stream);
}

std::string Scripts::scriptTableName(int entityIndex)
{
    // The index keeps the entities apart within one database: entity 7 gets "10_7_Scripts".
    return ut::format("%i_%i_Scripts", int(componentType), entityIndex);
}

std::string Scripts::valueTableName(int entityIndex)
{
    return ut::format("%i_%i_ScriptValues", int(componentType), entityIndex);
}

namespace
{

DataBase& databaseOfScriptsRow(const DataTable& table)
{
    if (table.getOwner() == nullptr)
        throw std::invalid_argument("table belongs to no database");
    return *table.getOwner();
}

} // namespace

void Scripts::saveToTable(DataTable& table) const
{
    if (getEntity() == nullptr)
        throw std::invalid_argument("scripts without an entity have no tables to be saved in");
    const int index = getEntity()->getIndex();
    DataBase& database = databaseOfScriptsRow(table);
    DataTable& scriptTable = *database.createTable(scriptTableName(index));
    DataTable& valueTable = *database.createTable(valueTableName(index));
    // Saving asks the live scripts for their "secure" values, which is no
    // change of the component's own state.
    const_cast<Scripts*>(this)->saveScripts(scriptTable, valueTable);
}

void Scripts::loadFromTable(const DataTable& table)
{
    // The key has to equal the entity index used by saveToTable, because the table names are
    // rebuilt from it.
    const int index = table.getKey<int>();
    const DataBase& database = databaseOfScriptsRow(table);
    const DataTable& scriptTable = *database.getTable(scriptTableName(index));
    const DataTable& valueTable = *database.getTable(valueTableName(index));
    loadScripts(scriptTable, valueTable);
}

bool Scripts::hasWeakUpdate() const
{
    return true;
}

std::vector<std::string> Scripts::getScriptPathCandidates(const std::string& path) const
{
    std::vector<std::string> candidates;
    // The prefixes without a closing slash serve paths that begin with one: "/a" becomes
    // "data/scripts/entity/a". The four prefixes and two suffixes give eight candidates.
    for (const char* prefix :
         {"data/scripts/entity/", "data/scripts/entity", "data/scripts/systems/", "data/scripts/systems"})
        for (const char* suffix : {"", ".lua"})
            candidates.push_back(prefix + path + suffix);
    // The common places come last, so an entity or system script of the same name wins over them.
    for (std::string& common : Scriptable::getScriptPathCandidates(path))
        candidates.push_back(std::move(common));
    return candidates;
}

void Scripts::onScriptRemoving(Script* script)
{
    for (CallbackReceiver* receiver : receivers)
        receiver->onScriptRemoving(*this, script);
    script->callIfExists("onDelete", {});
}

void Scripts::onScriptAdded(Script* script)
{
    for (CallbackReceiver* receiver : receivers)
        receiver->onScriptAdded(*this, script);
    updateRegistration();
}

void Scripts::onScriptCreated(Script* script)
{
    // Entity and scene are filled in before the receivers are told, so they already see a script
    // that knows its place. Other kinds of Script have no such fields and are left alone.
    if (auto* gameScript = dynamic_cast<GameScript*>(script))
    {
        gameScript->entity = getEntity();
        gameScript->scene = getScene();
    }
    for (CallbackReceiver* receiver : receivers)
        receiver->onScriptCreated(*this, script);
}

void Scripts::onScriptRemoved(Script* script)
{
    updateRegistration();
    for (CallbackReceiver* receiver : receivers)
        receiver->onScriptRemoved(*this, script);
}

void Scripts::updateRegistration()
{
    // Decides from the schedule alone and keeps no flag, so it can be called wherever the schedule
    // may have changed.
    if (getUpdateSchedule().empty())
        unregisterFromUpdate();
    else
        registerForUpdate();
}

void Scripts::callInEveryScript(const char* function, const std::vector<ScriptValue>& arguments)
{
    // A copy: a callback may attach or detach scripts.
    const std::map<int, Script*> live = getScripts();
    // The copy can hold pointers to scripts deleted since it was taken, which is why hasScript is
    // asked before each call. Scripts attached during the loop are not in the copy and miss this
    // event.
    for (const auto& [index, script] : live)
        if (hasScript(script))
            script->callIfExists(function, arguments);
}

} // namespace cp
