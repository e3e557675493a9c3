/*
 * Pairs a multimap ordered by due time with a script-to-iterator index; every change must update
 * both.
 */
#include "UpdateSchedule.h"

void UpdateSchedule::add(const Entry& entry)
{
    if (contains(entry.script))
        return;
    entryOf.emplace(entry.script, entries.emplace(entry.dueTime, entry));
}

bool UpdateSchedule::isDue(double scriptTime) const
{
    return !entries.empty() && scriptTime >= entries.begin()->first;
}

UpdateSchedule::Entry UpdateSchedule::takeFirst()
{
    // Copied because the erasure below destroys the stored entry.
    const Entry entry = entries.begin()->second;
    entryOf.erase(entry.script);
    entries.erase(entries.begin());
    return entry;
}

void UpdateSchedule::remove(const Script* script)
{
    const auto found = entryOf.find(script);
    if (found == entryOf.end())
        return;
    // Erasing by iterator spares other scripts' entries with the same due time; found must still
    // be valid here.
    entries.erase(found->second);
    entryOf.erase(found);
}

void UpdateSchedule::clear()
{
    entries.clear();
    entryOf.clear();
}
