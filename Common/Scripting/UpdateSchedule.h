// The update schedule of one Scriptable: at most one entry per script, taken
// in ascending due time, entries with equal due times in the order in which
// they were made.
//
// Every operation is logarithmic in the number of entries (the entries stay
// ordered as they are made; nothing is re-sorted), because the owners update
// their scripts every frame. Not thread-safe: used by its owner's thread.
#pragma once

#include <cstddef>
#include <map>
#include <unordered_map>

class Script;

class UpdateSchedule
{
public:
    struct Entry
    {
        // Script time (seconds) at which the next update is due.
        double dueTime = 0;
        // Script time at which the entry was made.
        double scheduledAt = 0;
        Script* script = nullptr;
    };

    bool contains(const Script* script) const { return entryOf.count(script) != 0; }
    bool empty() const { return entries.empty(); }
    std::size_t size() const { return entries.size(); }

    // Enters the script behind every entry with the same due time; a script
    // that has an entry already keeps it. The due time must not be NaN.
    void add(const Entry& entry);
    // Whether the first entry is due at the given script time.
    bool isDue(double scriptTime) const;
    // Takes the first entry off; the schedule must not be empty.
    Entry takeFirst();
    // Drops the script's entry, if it has one.
    void remove(const Script* script);
    void clear();

private:
    // A multimap inserts behind the equal keys, which keeps the entries of one
    // due time in the order they were made.
    using Entries = std::multimap<double, Entry>;

    Entries entries;
    std::unordered_map<const Script*, Entries::iterator> entryOf;
};
