// The statistics panel of building mode, which evaluates the craft and the
// brushes' ghost plans.
//
// For now a placeholder under its final name that counts the requests to
// drop the ghost plans (clearGhostPlans).
//
// Threads: the main thread only.
#pragma once

class BuildingStats
{
public:
    void clearGhostPlans() { ++ghostPlanClears; }
    int getGhostPlanClears() const { return ghostPlanClears; }

private:
    int ghostPlanClears = 0;
};
