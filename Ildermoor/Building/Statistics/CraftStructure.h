// What building mode's statistics panel remembers of a craft when it copies
// it, so that it can tell whether its copy still matches the craft without
// reading the copy (which may be in a job's hands on another thread): the
// entity index, the component types present, the number of blocks and of
// turrets, the used upgrade slots, the crew size and the energy consumption
// (energy per second).
//
// A craft without a plan or turrets component counts 0 blocks or 0 turrets.
//
// Threads: measure reads the craft, on the craft's thread; the record is a
// plain value.
#pragma once

#include "Components/ComponentType.h"

#include <cstddef>
#include <cstdint>
#include <set>

class Entity;

class CraftStructure
{
public:
    static CraftStructure measure(const Entity& craft);

    // Whether a copy made when the craft had the other structure can still
    // stand for it: the same index and none of the changes of structure that
    // alter the statistics (component set, blocks, turrets, upgrades, crew,
    // consumption), tested in that order.
    bool matches(const CraftStructure& other) const;

    bool has(cp::ComponentType type) const { return componentTypes.count(int(type)) != 0; }

    int index = 0;
    std::set<int> componentTypes;
    std::size_t blocks = 0;
    std::size_t turrets = 0;
    int usedUpgradeSlots = 0;
    uint32_t crewSize = 0;
    double consumption = 0.0;
};
