// The components of one update step: the scene's every-step registrations
// with its awake updates merged in, grouped by component type id in
// ascending order and, within a type, in address order (the order of the
// scene's sets), each component once. Types whose merged set is empty are
// left out.
//
// The buffers are kept from one collection to the next, so collecting before
// every sub-step allocates nothing once they have grown to the scene's size.
// The owner numbers the states of its sets (a revision that it changes with
// every change of either); a collection of the revision already collected
// keeps what it has, so a frame walks the sets only after they changed.
//
// Threads: the owner's thread only; no lock.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <span>
#include <vector>

namespace cp
{
class BaseComponent;
}

class StepUpdates
{
public:
    using ComponentSet = std::set<cp::BaseComponent*>;
    using ComponentsByType = std::map<int, ComponentSet>;

    // The components of one type, a range of the collected list.
    struct Run
    {
        int type = 0;
        std::size_t begin = 0;
        std::size_t end = 0;
    };

    // Replaces what was collected before, unless it was collected at this revision.
    void collect(const ComponentsByType& everyStep, const ComponentsByType& awake, uint64_t revision);

    const std::vector<Run>& getRuns() const { return runs; }
    std::span<cp::BaseComponent* const> componentsOf(const Run& run) const
    {
        return std::span<cp::BaseComponent* const>(components).subspan(run.begin, run.end - run.begin);
    }

private:
    // Appends the union of the two sets (either may be null) as a run of the type.
    void appendRun(int type, const ComponentSet* first, const ComponentSet* second);

    std::vector<Run> runs;
    std::vector<cp::BaseComponent*> components;
    bool collected = false;
    uint64_t collectedRevision = 0;
};
