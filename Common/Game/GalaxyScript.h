// The galaxy script: "data/scripts/lib/galaxy.lua" (relative to the working
// folder), the one process-wide Lua state of the balancing functions, with
// the environment of common game scripts. It is loaded on the first call of
// any function here, never replaced, and closed at process exit. A missing
// or broken file leaves it invalid, and every function then throws its
// result-count error.
//
// The functions below ask it the questions of GalaxyBalancing.h.
//
// Threads: any thread. The first use is guarded, so concurrent first calls
// load the script once; the calls then run one at a time under its lock.
#pragma once

#include <utility>
#include <vector>

class Coordinates;
class GameScript;
class Material;

GameScript& galaxyScript();

double getShipVolumeDeviation();
double getMaterialBeltSizeRadius();
std::vector<float> getMaterialProbabilities(const Coordinates& sector);
double getCraftWeaponDPS(double value);
double getMaterialBeltRadius(const Material& material);
double getSectorRichnessFactor(const Coordinates& sector);
double getSectorMaterialStrength(const Coordinates& sector);
double getSectorShipVolume(const Coordinates& sector);
std::pair<double, int> getSectorWeaponDPS(const Coordinates& sector);
std::pair<double, int> getSectorMiningDPS(const Coordinates& sector);
