/*
 * Stores finished trees in a ring and averages them by merging level by level: sections of the
 * same name under merged parents become one section holding their mean.
 */
#include "ProfilerHistory.h"

#include <map>
#include <string>

ProfilerHistory::ProfilerHistory() : sections(capacity)
{
}

void ProfilerHistory::add(const ProfilerSection& section)
{
    sections.push_back(section);
}

void ProfilerHistory::getAverage(std::ostream& stream) const
{
    if (sections.empty())
        return;

    // The roots are merged whatever their names; the oldest one names the result.
    ProfilerSection average(sections.front().name, 0.0);
    std::vector<const ProfilerSection*> all;
    for (const ProfilerSection& section : sections)
        all.push_back(&section);
    mergeInto(all, average);

    average.report(stream, 0, reportLimit, average.total);
}

void ProfilerHistory::mergeInto(const std::vector<const ProfilerSection*>& merged, ProfilerSection& target)
{
    double sum = 0.0;
    for (const ProfilerSection* section : merged)
        sum += section->total;
    target.start = 0.0;
    // merged is never empty here: getAverage returns early without trees, and a group exists only
    // once a child was put in it. A section taking 4 ms and 6 ms in two of 60 frames averages 5
    // ms.
    target.total = sum / double(merged.size());

    // Same-named children of all merged sections form one child, in byte order of the names.
    std::map<std::string, std::vector<const ProfilerSection*>> childrenByName;
    for (const ProfilerSection* section : merged)
        for (const ProfilerSection& child : section->children)
            childrenByName[child.name].push_back(&child);

    for (const auto& [name, group] : childrenByName)
        mergeInto(group, target.addChild(name, 0.0));
}
