// The statistics panel of building mode, which evaluates the craft and the
// brushes' ghost plans.
//
// For now a placeholder under its final name that counts the requests to
// drop the ghost plans (clearGhostPlans) and keeps the ghost plans handed
// over last (setGhostPlans) with their count.
//
// Threads: the main thread only.
#pragma once

#include <memory>
#include <vector>

class BlockPlan;

class BuildingStats
{
public:
    void setGhostPlans(const std::vector<std::shared_ptr<BlockPlan>>& plans)
    {
        ghostPlans = plans;
        ++ghostPlanHandovers;
    }
    void clearGhostPlans()
    {
        ghostPlans.clear();
        ++ghostPlanClears;
    }
    int getGhostPlanClears() const { return ghostPlanClears; }
    int getGhostPlanHandovers() const { return ghostPlanHandovers; }
    const std::vector<std::shared_ptr<BlockPlan>>& getGhostPlans() const { return ghostPlans; }

private:
    int ghostPlanClears = 0;
    int ghostPlanHandovers = 0;
    std::vector<std::shared_ptr<BlockPlan>> ghostPlans;
};
