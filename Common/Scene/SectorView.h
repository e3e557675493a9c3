// What a player knows about one sector: how many ships, wrecks, asteroids and
// stations were there, the titles of its stations, where its wormholes lead,
// how many ships each faction had there, which faction holds the sector and
// with how much influence, and a free note. A count of -1 means "never
// counted"; a view made from a running scene has all four.
//
// Influence: every station adds 9.517 to its owner's faction, summed in
// single precision; the faction with the largest sum holds the sector (the
// lowest index among equal sums) with that sum, at most 314.153.
//
// Stream form, in order: coordinates (two int16, reading clamps), numCrafts,
// numWrecks, numAsteroids, numStations (int32 each), influence (float32),
// factionIndex (int32), titles (uint32 count, strings), wormhole destinations
// (uint32 count, coordinates each), ship numbers (uint32 count, then per entry
// in ascending faction the int32 faction and the int32 number), note (string).
// A default view takes 44 bytes. Reading replaces the lists and the map; a
// faction repeated in a stream keeps its first number. A stream that ends
// early throws std::out_of_range and leaves what was read before.
//
// XML form (SectorViewXmlForm.cpp): a "coordinates" child (x, y), the count,
// influence and faction attributes, "titles"/"title" (str), "wormholes"/
// "coordinates" (x, y), "shipNumbers"/"ships" (n, faction) and, for a note
// that is not empty, "note" with one "line" child per line. The reader never
// fails: missing or unreadable values give -1 for the counts and 0 otherwise.
//
// Table form (SectorViewTableForm.cpp), name N: table N with one row per view
// (coords ivec2, ships, wrecks, asteroids, stations, faction int, influence
// float, note string), N + "_station_attributes" with one row per title
// (title, coords) and N + "_wormhole_destinations" with one row per wormhole
// (coords, destination). Ship numbers are not kept there.
//
// A plain value: copy it freely; one thread at a time per view.
#pragma once

#include "Persistence/Serializable.h"
#include "Persistence/ValueEncoding.h"
#include "Persistence/XmlSerializable.h"
#include "Utilities/Coordinates.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class DataBase;
class Scene;

class SectorView : public Serializable, public XmlSerializable
{
public:
    // The most influence a faction can hold in one sector.
    static constexpr float maximumInfluence = 314.153f;
    // What each station adds to its owner's influence.
    static constexpr float stationInfluence = 9.517f;

    // No counts, no influence, faction 0, sector (0, 0).
    SectorView() = default;
    explicit SectorView(const Coordinates& coordinates);
    SectorView(const Coordinates& coordinates, int32_t numCrafts, int32_t numWrecks, int32_t numAsteroids,
               int32_t numStations, int32_t factionIndex);
    // The scene's sector, its counts of ships, stations, asteroids and
    // wreckages, the ships per owning faction, the stations' titles and the
    // holding faction. Every station needs an owner: one without throws
    // std::runtime_error "Component Owner not found" after the counts, the
    // ship numbers and the titles were set.
    explicit SectorView(const Scene& scene);

    // A count above 0 or a wormhole.
    bool hasContent() const;
    // Any count other than -1.
    bool hasCounts() const;

    void serialize(IOutDataStream& stream) const override;
    void deserialize(IInDataStream& stream) override;

    void toXml(boost::property_tree::ptree& element) const override;
    void fromXml(const boost::property_tree::ptree& element) override;

    // Every field equal, influence exactly.
    bool operator==(const SectorView& other) const;

    int32_t numCrafts = -1;
    int32_t numWrecks = -1;
    int32_t numAsteroids = -1;
    int32_t numStations = -1;
    float influence = 0.0f;
    int32_t factionIndex = 0;
    std::vector<std::string> titles;
    std::vector<Coordinates> wormholeDestinations;
    // Ships per owning faction, by faction index.
    std::map<int32_t, int32_t> shipNumbers;
    // May hold line ends.
    std::string note;
    Coordinates coordinates;

private:
    void countEntities(const Scene& scene);
    void takeStationTitles(const Scene& scene);
    void takeHoldingFaction(const Scene& scene);
};

// Appends the views as rows of the three tables under name, each made when
// the database lacks it.
void saveSectorViews(const std::vector<SectorView>& views, DataBase& database, const std::string& name);
// Replaces views with those of the three tables under name. A missing table
// throws std::runtime_error with its name and " doesn't exist" (views is then
// empty); a column of another element type throws std::bad_cast. A missing
// column gives the default of its field, coordinates are clamped, and of two
// rows with the same coordinates the later one takes the titles and
// wormholes. A title or wormhole row of coordinates that no view has is
// skipped.
void loadSectorViews(std::vector<SectorView>& views, const DataBase& database, const std::string& name);

// The smallest view on a stream is 44 bytes: list readers believe no more
// views than the bytes left could hold.
template <> struct encoding::EncodedSize<SectorView>
{
    static constexpr uint64_t smallest = 44;
};
