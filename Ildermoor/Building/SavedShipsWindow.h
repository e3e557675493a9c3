// The window of the player's saved ships, which also writes building mode's
// saves.
//
// For now a placeholder under its final name that records every saveShip
// call (name, a copy of the plan, the plan hash) and writes nothing.
//
// Threads: the main thread only.
#pragma once

#include "Plans/BlockPlan.h"

#include <cstdint>
#include <string>
#include <vector>

class SavedShipsWindow
{
public:
    struct SavedShip
    {
        std::string name;
        BlockPlan plan;
        uint64_t planHash = 0;
    };

    // The hash is that of the plan as last saved, by which the real window
    // decides whether anything changed.
    void saveShip(const std::string& name, const BlockPlan& plan, uint64_t planHash)
    {
        saves.push_back({name, plan, planHash});
    }

    const std::vector<SavedShip>& getSaves() const { return saves; }

private:
    std::vector<SavedShip> saves;
};
