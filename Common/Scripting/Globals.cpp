/*
 * Keeps named script values in one map behind a mutex and moves them to and from a database table.
 * File work runs on private copies, so the lock covers no more than a lookup, a change, a copy or
 * a swap. For that, save takes its snapshot through getAll, and load fills a separate map before
 * it touches the shared one.
 */
#include "Globals.h"

#include "Persistence/DataBase.h"
#include "ScriptValueColumns.h"
#include "Utilities/Logger.h"
#include "Utilities/TrackedMutex.h"

#include <stdexcept>

namespace
{

std::map<std::string, ScriptValue> readValues(DataTable& table)
{
    std::map<std::string, ScriptValue> values;
    for (const DataTable::Row& row : table.getRows())
    {
        // Made anew for each row, so a row that yields no value cannot inherit the previous row's.
        // When a name occurs twice, the later row wins.
        ScriptValue value;
        readScriptValue(value, row, "");
        const std::string name = row.get("name", "");
        if (!name.empty())
            values[name] = value;
    }
    return values;
}

} // namespace

Globals& Globals::instance()
{
    static Globals globals;
    return globals;
}

ScriptValue Globals::get(const std::string& name) const
{
    TrackedMutex lock(mutex, TRACKED_LOCK_SITE, "mutex");
    const auto found = values.find(name);
    return found != values.end() ? found->second : ScriptValue();
}

void Globals::set(const std::string& name, const ScriptValue& value)
{
    // Tested before the type, so that a user object value counting as nil erases the name instead
    // of being ignored.
    const bool nil = Scripting::isNil(value);
    if (!nil && std::holds_alternative<UserObject*>(value))
        return;
    TrackedMutex lock(mutex, TRACKED_LOCK_SITE, "mutex");
    if (nil)
        values.erase(name);
    else
        values[name] = value;
}

std::map<std::string, ScriptValue> Globals::getAll() const
{
    TrackedMutex lock(mutex, TRACKED_LOCK_SITE, "mutex");
    return values;
}

void Globals::load(const std::string& path)
{
    DataBase dataBase;
    if (dataBase.load(path) != 0)
        throw std::runtime_error("file not found: " + quotedPath(path));
    std::map<std::string, ScriptValue> loaded = readValues(*dataBase.getOrCreateTable("values"));

    TrackedMutex lock(mutex, TRACKED_LOCK_SITE, "mutex");
    // The old values move into loaded, which was declared before the lock and so is destroyed
    // after the mutex is released.
    values.swap(loaded);
}

void Globals::save(const std::string& path) const
{
    DataBase dataBase;
    DataTable& table = *dataBase.createTable("values");
    for (const auto& [name, value] : getAll())
    {
        DataTable::Row row = table.newRow();
        row.set("name", name);
        writeScriptValue(value, row, "");
    }
    dataBase.save(path);
}
