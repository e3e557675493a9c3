/*
 * Merges two maps of component sets into one flat list, with a run of indices for each type that
 * has components.
 */
#include "StepUpdates.h"

#include <algorithm>
#include <iterator>

void StepUpdates::collect(const ComponentsByType& everyStep, const ComponentsByType& awake, uint64_t revision)
{
    // The flag matters for a first collection at revision 0, which equals the initial
    // collectedRevision.
    if (collected && revision == collectedRevision)
        return;
    collected = true;
    collectedRevision = revision;
    runs.clear();
    components.clear();
    auto a = everyStep.begin();
    auto b = awake.begin();
    // Both maps are walked together in ascending type id.
    while (a != everyStep.end() || b != awake.end())
    {
        // Types {1, 3} and {3, 4} give the runs 1, 3 and 4, with 3 united. The end tests come
        // first because an end iterator must not be dereferenced.
        if (b == awake.end() || (a != everyStep.end() && a->first < b->first))
        {
            appendRun(a->first, &a->second, nullptr);
            ++a;
        }
        else if (a == everyStep.end() || b->first < a->first)
        {
            appendRun(b->first, nullptr, &b->second);
            ++b;
        }
        else
        {
            appendRun(a->first, &a->second, &b->second);
            ++a;
            ++b;
        }
    }
}

void StepUpdates::appendRun(int type, const ComponentSet* first, const ComponentSet* second)
{
    const std::size_t begin = components.size();
    if (first != nullptr && second != nullptr)
        std::set_union(first->begin(), first->end(), second->begin(), second->end(), std::back_inserter(components),
                       ComponentSet::key_compare());
    else
    {
        // At least one pointer must be set.
        const ComponentSet& only = first != nullptr ? *first : *second;
        components.insert(components.end(), only.begin(), only.end());
    }
    if (components.size() > begin)
        runs.push_back({type, begin, components.size()});
}
