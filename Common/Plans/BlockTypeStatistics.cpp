/*
 * Works out what a block contributes because of its type, by a switch over the type id. Some cases
 * assign a total such as cargo space, some add an energy requirement to typeValues, and some do
 * both. Thrusters, cargo bays, hangars and solar panels are measured from the box size, the other
 * cases from the effective volume.
 */
#include "BlockTypeStatistics.h"

#include <algorithm>

namespace
{

// Block type ids with statistics of their own.
enum TypeId
{
    // The values must equal the ids in the block type table; they also index typeValues, up to 54.
    Hull = 1,
    BlankHull = 2,
    Engine = 3,
    CargoBay = 5,
    CrewQuarters = 6,
    Thruster = 7,
    Hangar = 10,
    ShieldGenerator = 50,
    EnergyContainer = 51,
    Generator = 52,
    IntegrityFieldGenerator = 53,
    ComputerCore = 54,
    SolarPanel = 60,
};

// The room inside a block's walls: its size shrunk by 0.5 per axis, never negative.
double innerVolume(const glm::vec3& size)
{
    // A 2 x 2 x 2 box has 1.5 * 1.5 * 1.5 = 3.375 inside, which makes 11.8125 of cargo space.
    const double inner = (double(size.x) - 0.5) * (double(size.y) - 0.5) * (double(size.z) - 0.5);
    return std::max(inner, 0.0);
}

// Thrust along each axis grows with the face across it.
void addThrusterStatistics(BlockStatistics& statistics, const glm::vec3& size, double efficiency)
{
    const glm::vec3 scaled = size * 10.0f;
    statistics.thrustX = 4.5f * scaled.y * scaled.z;
    statistics.thrustY = 4.5f * scaled.x * scaled.z;
    statistics.thrustZ = 4.5f * scaled.x * scaled.y;
    const double total = double(statistics.thrustX + statistics.thrustY + statistics.thrustZ) * 1000.0;
    // Size (1, 2, 3) gives thrusts 2700, 1350 and 900, so total is 4,950,000; with efficiency 1
    // the requirement is twice that.
    statistics.typeValues[Thruster] += total + total / efficiency;
}

} // namespace

void addBlockTypeStatistics(BlockStatistics& statistics, int blockIndex, float effectiveVolume, const glm::vec3& size,
                            const Material& material)
{
    const double volume = effectiveVolume;
    const double efficiency = material.efficiencyFactor();
    // Better materials make engines need less energy, shields more.
    switch (blockIndex)
    {
    case Hull:
    case BlankHull:
        statistics.typeValues[blockIndex] += volume * 500'000.0;
        break;
    case Engine:
    {
        const double thrust = volume * 4'500'000.0;
        statistics.thrust = thrust;
        // Only the second term shrinks with efficiency: at 2.0 the requirement is 1.5 times the
        // thrust.
        statistics.typeValues[Engine] += thrust + thrust / efficiency;
        break;
    }
    case CargoBay:
        statistics.cargoSpace = innerVolume(size) * 3.5;
        break;
    case CrewQuarters:
        statistics.typeValues[CrewQuarters] += volume * 5'000'000.0;
        break;
    case Thruster:
        addThrusterStatistics(statistics, size, efficiency);
        break;
    case Hangar:
        statistics.hangarSpace = innerVolume(size) * 0.5;
        break;
    case ShieldGenerator:
        // Durability follows the material's strength, the energy requirement below its efficiency.
        statistics.shieldDurability = volume * (double(material.strengthFactor()) * 70.0);
        statistics.typeValues[ShieldGenerator] += volume * (efficiency * 18'750'000.0);
        break;
    case EnergyContainer:
        statistics.energyStorage = volume * (efficiency * 187'500'000.0);
        break;
    case Generator:
        statistics.energyGeneration = volume * (efficiency * 75'000'000.0);
        break;
    case IntegrityFieldGenerator:
    case ComputerCore:
        statistics.typeValues[blockIndex] += volume * (efficiency * 9'375'000.0) / efficiency;
        break;
    case SolarPanel:
    {
        // The panel's surface, in single precision like the box it comes from.
        const float surface = ((size.y + size.x) * size.z + size.x * size.y) * 2.0f;
        // Size (1, 2, 3) has a surface of 22 and generates 22,000,000; the effective volume plays
        // no part.
        statistics.energyGeneration = double(surface) * 1'000'000.0;
        break;
    }
    default:
        break;
    }
}
