// The record of one block type and the process-wide table of them.
//
// The table is filled by BlockTypeRegistrar objects during static
// initialisation, before main starts, and only read afterwards: lookups need
// no lock, but none may run after the exit handlers have destroyed it.
#pragma once

#include <string>
#include <unordered_map>

struct BlockType
{
    // 0 cube with a fixed orientation, 1 oriented cube, 2 hangar, 3 edge, 4..6 the three corner kinds.
    int shape = 0;
    // The kind of block shared by all shapes of one look or function (0 hull, 3 stone, 15 glow ...).
    int category = 0;
    std::string name;

    // Effective volume per unit of box volume.
    double volumeFactor = 0.0;
    // Mass per unit of effective volume, before the material's density.
    double massFactor = 0.0;
    // Durability per unit of effective volume, before the material's strength factor.
    double durabilityFactor = 0.0;
    // Base value per unit of volume; money and resource values start from it.
    double valueFactor = 0.0;
    // From the base value to the resource value.
    double resourceFactor = 0.0;
    // From the base value to the money value.
    double moneyFactor = 0.0;
    // Money added per unit of effective volume (system blocks only).
    double volumeMoney = 0.0;

    // False for blocks drawn as plain vertex data, without tessellation and ambient occlusion.
    bool shaded = true;
    // True for blocks left out of collisions and placement tests.
    bool intangible = false;
};

// The table by block type id, made on first use. Its order is unspecified:
// code that lists the types sorts them itself.
std::unordered_map<int, BlockType>& getBlockTypes();

// The record of the id; an id without a record reads as id 1, "Hull".
// Throws std::out_of_range when even "Hull" is missing.
const BlockType& getBlockType(int id);
