// The named values that all scripts of the process share, whatever object
// carries them and whatever thread runs them. Scripts reach them through
// getGlobal and setGlobal. The table keeps ints, unsigned ints, doubles and
// strings; a user object is never kept, and nil means "absent" (only a loaded
// file can hold a name whose value is nil).
//
// File form: a DataBase with one table "values", one row per name in
// ascending order: the column "name" and the value columns of
// ScriptValueColumns.h with the empty prefix.
//
// Threads: every operation may run on any thread; one plain mutex guards the
// map. load and save do their file work outside the lock.
#pragma once

#include "ScriptValue.h"

#include <map>
#include <mutex>
#include <string>

class Globals
{
public:
    Globals() = default;

    Globals(const Globals&) = delete;
    Globals& operator=(const Globals&) = delete;

    // The one table of the process, made on first use, destroyed at exit.
    static Globals& instance();

    // Nil when the name is absent.
    ScriptValue get(const std::string& name) const;
    // Nil removes the name; a non-null user object changes nothing; any other
    // value replaces the stored one.
    void set(const std::string& name, const ScriptValue& value);
    // A copy of the whole table.
    std::map<std::string, ScriptValue> getAll() const;

    // Replaces the table by the file's content; rows without a name are
    // skipped. The table changes only when the whole file was read: a missing
    // file throws std::runtime_error "file not found: <quoted path>", and
    // every error of reading (a damaged file, a column of an unexpected
    // type) leaves the old content as well.
    void load(const std::string& path);
    // Writes the table to the file; errors of writing propagate.
    void save(const std::string& path) const;

private:
    mutable std::mutex mutex;
    std::map<std::string, ScriptValue> values;
};
