// What a sector looks like before anything in it runs: its name, three
// yes/no properties, how dusty its sky is (a level from 0 to 3 for the sky
// box), the path of its sector script and its background planets.
//
// Everything but the planets comes from the data script of the thread
// (SectorSpecificsScript.h), called in this order: "initialize" (the sector
// seed and the galaxy seed as "Seed" objects, x and y as integers), "name",
// "regular", "offgrid", "dustyness", "getScript", "gates". A script that is
// missing, broken or fails in a call leaves the fields it did not answer at
// their defaults (empty texts, false, 0); a truth-value function that
// answers with another type (a table, a text) has that logged and its field
// false, and the later calls go on. Nothing of the script's failures reaches
// the caller.
//
// The planets come from a Random of the sector seed (makeSectorSeed) with
// 1500 raw values discarded, then Random::test(0.6): without a planet the
// list stays empty; else one PlanetSpecifics::generate, listed with its moon
// (if any) after it. Same coordinates and galaxy seed, same planets.
//
// A plain value; one record is filled by one thread at a time, and records on
// different threads never share a script.
#pragma once

#include "Generation/PlanetSpecifics.h"
#include "Utilities/Coordinates.h"
#include "Utilities/Seed.h"

#include <cstdint>
#include <string>
#include <vector>

class GameScript;

class SectorSpecifics
{
public:
    // Sector (0, 0), galaxy seed 0, empty texts, false flags, no planets.
    SectorSpecifics() = default;
    SectorSpecifics(const Coordinates& coordinates, const Seed& galaxySeed);

    // Fills every field anew for the sector; runs again on a filled record.
    void initialize(const Coordinates& sector, const Seed& galaxySeed);

    bool operator==(const SectorSpecifics&) const = default;

    Coordinates coordinates;
    Seed serverSeed = Seed(uint64_t(0));
    std::string name;
    bool regular = false;
    bool offgrid = false;
    int32_t dustyness = 0;
    std::string script;
    bool gates = false;
    // Flat: the planet first, then copies of its moons.
    std::vector<PlanetSpecifics> planets;

private:
    void askScript(GameScript& lua, const Seed& sectorSeed);
    void callInitialize(GameScript& lua, const Seed& sectorSeed);
    void drawPlanets(const Seed& sectorSeed);
};

// The sky box's seed: the sector seed of the record's coordinates with the
// galaxy seed's value plus 1 (wrapping at 2^64), so it differs from the
// sector seed.
Seed makeSkyBoxSeed(const SectorSpecifics& specifics);
