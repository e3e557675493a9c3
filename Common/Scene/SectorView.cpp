/*
 * Summarises a scene's sector into counts, titles and a holding faction, and moves such a summary
 * to and from streams. The scene constructor runs three steps that fill separate fields, with the
 * one that can throw last. It takes neither wormholes nor a note from the scene, so these stay
 * empty. Writing and reading walk the fields in the same order, and a new field has to enter both
 * as well as the comparison.
 */
#include "SectorView.h"

#include "Components/Entity.h"
#include "Components/Owner.h"
#include "Components/Title.h"
#include "Persistence/ContainerEncoding.h"
#include "Persistence/CoordinatesEncoding.h"
#include "Scene/Scene.h"

#include <algorithm>

namespace
{

// The entity type values that a view counts.
constexpr int sectorViewShipType = 1;
constexpr int sectorViewStationType = 3;
constexpr int sectorViewAsteroidType = 5;
constexpr int sectorViewWreckageType = 6;

} // namespace

SectorView::SectorView(const Coordinates& coordinates) : coordinates(coordinates)
{
}

// Influence stays 0 here, whichever faction is given.
SectorView::SectorView(const Coordinates& coordinates, int32_t numCrafts, int32_t numWrecks, int32_t numAsteroids,
                       int32_t numStations, int32_t factionIndex)
    : numCrafts(numCrafts), numWrecks(numWrecks), numAsteroids(numAsteroids), numStations(numStations),
      factionIndex(factionIndex), coordinates(coordinates)
{
}

SectorView::SectorView(const Scene& scene) : coordinates(scene.getSector())
{
    countEntities(scene);
    takeStationTitles(scene);
    takeHoldingFaction(scene);
}

// Ships without an owner count in numCrafts but not in shipNumbers: three ships with one unowned
// give 3 crafts and numbers that add up to 2.
void SectorView::countEntities(const Scene& scene)
{
    const std::vector<Entity*> ships = scene.getEntitiesByType(sectorViewShipType);
    numCrafts = int32_t(ships.size());
    numStations = int32_t(scene.getEntitiesByType(sectorViewStationType).size());
    numAsteroids = int32_t(scene.getEntitiesByType(sectorViewAsteroidType).size());
    numWrecks = int32_t(scene.getEntitiesByType(sectorViewWreckageType).size());

    shipNumbers.clear();
    for (const Entity* ship : ships)
        if (const auto* owner = ship->tryGet<cp::Owner>())
            ++shipNumbers[owner->getFactionIndex()];
}

// Untitled stations are skipped, so there may be fewer titles than numStations and a title's
// position does not identify a station.
void SectorView::takeStationTitles(const Scene& scene)
{
    titles.clear();
    for (const Entity* station : scene.getEntitiesByType(sectorViewStationType))
        if (const auto* title = station->tryGet<cp::Title>())
            titles.push_back(title->getTitle());
}

// Two stations each for factions 3 and 5 give both 19.034, and faction 3 holds the sector.
void SectorView::takeHoldingFaction(const Scene& scene)
{
    std::map<int32_t, float> influenceByFaction;
    for (const Entity* station : scene.getEntitiesByType(sectorViewStationType))
        influenceByFaction[station->get<cp::Owner>().getFactionIndex()] += stationInfluence;
    // Without stations the faction and the influence keep their defaults; the return also keeps
    // the code below from reading the first entry of an empty map.
    if (influenceByFaction.empty())
        return;

    // Ascending faction order and a strict comparison: the lowest faction
    // wins among equal sums.
    auto holder = influenceByFaction.begin();
    for (auto candidate = influenceByFaction.begin(); candidate != influenceByFaction.end(); ++candidate)
        if (candidate->second > holder->second)
            holder = candidate;
    factionIndex = holder->first;
    // Capped only after the choice, so sums above the cap still compare by their real size: 34
    // stations reach about 323.6 and beat 33 with about 314.1, then are stored as 314.153.
    influence = std::min(holder->second, maximumInfluence);
}

// Both 0 and -1 count as nothing here. A sector counted as empty therefore has counts but no
// content.
bool SectorView::hasContent() const
{
    return numCrafts > 0 || numWrecks > 0 || numAsteroids > 0 || numStations > 0 || !wormholeDestinations.empty();
}

bool SectorView::hasCounts() const
{
    return numCrafts != -1 || numWrecks != -1 || numAsteroids != -1 || numStations != -1;
}

void SectorView::serialize(IOutDataStream& stream) const
{
    stream << coordinates;
    stream << numCrafts << numWrecks << numAsteroids << numStations;
    stream << influence;
    stream << factionIndex;
    stream << titles;
    stream << wormholeDestinations;
    stream << shipNumbers;
    stream << note;
}

void SectorView::deserialize(IInDataStream& stream)
{
    stream >> coordinates;
    stream >> numCrafts >> numWrecks >> numAsteroids >> numStations;
    stream >> influence;
    stream >> factionIndex;
    stream >> titles;
    stream >> wormholeDestinations;
    stream >> shipNumbers;
    stream >> note;
}

// A count of -1 differs from 0, so a sector never counted is not equal to one counted as empty.
bool SectorView::operator==(const SectorView& other) const
{
    return numCrafts == other.numCrafts && numWrecks == other.numWrecks && numAsteroids == other.numAsteroids &&
           numStations == other.numStations && influence == other.influence && factionIndex == other.factionIndex &&
           titles == other.titles && wormholeDestinations == other.wormholeDestinations &&
           shipNumbers == other.shipNumbers && note == other.note && coordinates == other.coordinates;
}
