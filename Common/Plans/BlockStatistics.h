// The totals that the game's systems derive from blocks: volume, mass,
// durability, thrust, shields, cargo and hangar space, energy, and counts,
// volumes and energy requirements per block type id.
//
// One block's statistics fill the block totals and the three maps; a plan's
// are the sum of its blocks' plus the plan-only values (extents, angular
// accelerations, average block size, centre of mass, inertia), which adding
// and subtracting leave alone. Volumes are effective volumes, energy values
// energy per second (generation, requirement) or energy (storage).
//
// A plain value without locking: one thread at a time per object.
#pragma once

#include <glm/vec3.hpp>
#include <map>

class BlockStatistics
{
public:
    // Plan only.
    double extentY = 0.0;
    double extentX = 0.0;
    double extentZ = 0.0;

    double volume = 0.0;
    double mass = 0.0;
    // Engine thrust.
    double thrust = 0.0;
    double durability = 0.0;
    double shieldDurability = 0.0;
    double cargoSpace = 0.0;

    // Plan only: angular accelerations about y, x and z.
    double yaw = 0.0;
    double pitch = 0.0;
    double roll = 0.0;

    // Thruster thrust along each axis.
    float thrustX = 0.0f;
    float thrustY = 0.0f;
    float thrustZ = 0.0f;

    double energyGeneration = 0.0;
    double energyStorage = 0.0;
    double hangarSpace = 0.0;

    // Plan only. Inertia: the moments about the x, y and z axes through the centre of mass.
    glm::vec3 averageBlockSize{0.0f};
    glm::vec3 centerOfMass{0.0f};
    glm::vec3 inertia{0.0f};

    // By block type id: the number of blocks, their effective volume, and the
    // energy the blocks of the type require.
    std::map<int, int> blockCounts;
    std::map<int, double> typeVolumes;
    std::map<int, double> typeValues;

    // Every total 0, the maps empty.
    void clear();

    // The map's value, 0 for an id it lacks; the maps stay unchanged.
    int getBlockCount(int id) const;
    double getTypeVolume(int id) const;
    double getTypeValue(int id) const;
    // The energy requirement of all types together.
    double getTypeValueSum() const;

    // The block totals and every map entry of the other, key by key. Keys are
    // never removed, even when a value returns to 0; the plan-only values stay.
    BlockStatistics& operator+=(const BlockStatistics& other);
    BlockStatistics& operator-=(const BlockStatistics& other);

    // Every field equal (exactly); in the maps a key stored with 0 equals an absent key.
    bool operator==(const BlockStatistics& other) const;
};

BlockStatistics operator+(const BlockStatistics& left, const BlockStatistics& right);
BlockStatistics operator-(const BlockStatistics& left, const BlockStatistics& right);
