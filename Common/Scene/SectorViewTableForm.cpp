// The table form of sector views: a player's known sectors in its saved
// database. A save holds thousands of views, so loading finds the view of a
// title or wormhole row through a map by coordinates rather than a scan.

#include "SectorView.h"

#include "Persistence/DataBase.h"
#include "Persistence/DataTable.h"

#include <glm/vec2.hpp>
#include <map>

namespace
{

const std::string sectorViewTitlesSuffix = "_station_attributes";
const std::string sectorViewWormholesSuffix = "_wormhole_destinations";

glm::ivec2 sectorViewCell(const Coordinates& coordinates)
{
    return glm::ivec2(coordinates.x, coordinates.y);
}

void saveSectorViewRow(DataTable& table, const SectorView& view)
{
    const DataTable::Row row = table.newRow();
    row.set("coords", sectorViewCell(view.coordinates));
    row.set("ships", int(view.numCrafts));
    row.set("wrecks", int(view.numWrecks));
    row.set("asteroids", int(view.numAsteroids));
    row.set("stations", int(view.numStations));
    row.set("faction", int(view.factionIndex));
    row.set("influence", view.influence);
    row.set("note", view.note);
}

SectorView loadSectorViewRow(const DataTable::Row& row)
{
    SectorView view(Coordinates(row.get("coords", glm::ivec2(0))));
    view.numCrafts = row.get("ships", -1);
    view.numWrecks = row.get("wrecks", -1);
    view.numAsteroids = row.get("asteroids", -1);
    view.numStations = row.get("stations", -1);
    view.factionIndex = row.get("faction", 0);
    view.influence = row.get("influence", 0.0f);
    view.note = row.get("note", std::string());
    return view;
}

} // namespace

void saveSectorViews(const std::vector<SectorView>& views, DataBase& database, const std::string& name)
{
    DataTable& main = *database.getOrCreateTable(name);
    DataTable& stationAttributes = *database.getOrCreateTable(name + sectorViewTitlesSuffix);
    DataTable& wormholes = *database.getOrCreateTable(name + sectorViewWormholesSuffix);

    for (const SectorView& view : views)
    {
        saveSectorViewRow(main, view);
        const glm::ivec2 coords = sectorViewCell(view.coordinates);
        for (const std::string& title : view.titles)
        {
            const DataTable::Row row = stationAttributes.newRow();
            row.set("title", title);
            row.set("coords", coords);
        }
        for (const Coordinates& destination : view.wormholeDestinations)
        {
            const DataTable::Row row = wormholes.newRow();
            row.set("coords", coords);
            row.set("destination", sectorViewCell(destination));
        }
    }
}

void loadSectorViews(std::vector<SectorView>& views, const DataBase& database, const std::string& name)
{
    views.clear();
    DataTable& main = *database.getTable(name);
    DataTable& stationAttributes = *database.getTable(name + sectorViewTitlesSuffix);
    DataTable& wormholes = *database.getTable(name + sectorViewWormholesSuffix);

    // Positions rather than pointers: they stay valid however the vector grows.
    std::map<Coordinates, size_t> viewAt;
    views.reserve(main.getRowCount());
    for (uint32_t i = 0; i < main.getRowCount(); ++i)
    {
        views.push_back(loadSectorViewRow(main.getRow(i)));
        viewAt[views.back().coordinates] = views.size() - 1;
    }

    // Rows of coordinates that no view has are left out: only a damaged or
    // hand-made file has them, and they describe nothing the player knows.
    for (uint32_t i = 0; i < stationAttributes.getRowCount(); ++i)
    {
        const DataTable::Row row = stationAttributes.getRow(i);
        const auto found = viewAt.find(Coordinates(row.get("coords", glm::ivec2(0))));
        if (found != viewAt.end())
            views[found->second].titles.push_back(row.get("title", std::string()));
    }
    for (uint32_t i = 0; i < wormholes.getRowCount(); ++i)
    {
        const DataTable::Row row = wormholes.getRow(i);
        const auto found = viewAt.find(Coordinates(row.get("coords", glm::ivec2(0))));
        if (found != viewAt.end())
            views[found->second].wormholeDestinations.push_back(Coordinates(row.get("destination", glm::ivec2(0))));
    }
}
