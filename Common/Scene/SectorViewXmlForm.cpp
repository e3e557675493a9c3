// The XML form of SectorView. Views are read from a player's files, so the
// reader takes what it finds: unknown children are skipped and missing or
// unreadable values take their defaults.

#include "SectorView.h"

#include "Plans/XmlAttributes.h"

#include <boost/property_tree/ptree.hpp>

namespace pt = boost::property_tree;

namespace
{

// Puts x and y on the element itself, so one helper serves both the view's own position and each
// wormhole destination.
void writeSectorViewCoordinates(pt::ptree& element, const Coordinates& coordinates)
{
    element.put("<xmlattr>.x", coordinates.x);
    element.put("<xmlattr>.y", coordinates.y);
}

// 0 for a missing or unreadable x or y; the result is clamped.
Coordinates readSectorViewCoordinates(const pt::ptree& element)
{
    // Each axis falls back on its own: an element with only y="5" gives (0, 5).
    return Coordinates(plan_xml::attribute<int32_t>(element, "x").value_or(0),
                       plan_xml::attribute<int32_t>(element, "y").value_or(0));
}

} // namespace

// Expects an empty element. add_child appends even when a child of that name exists, so a second
// call on the same element would double the titles and wormholes on reading, while put merely
// replaces the attributes.
void SectorView::toXml(pt::ptree& element) const
{
    writeSectorViewCoordinates(element.add_child("coordinates", pt::ptree()), coordinates);

    element.put("<xmlattr>.numCrafts", numCrafts);
    element.put("<xmlattr>.numWrecks", numWrecks);
    element.put("<xmlattr>.numAsteroids", numAsteroids);
    element.put("<xmlattr>.numStations", numStations);
    element.put("<xmlattr>.influence", plan_xml::floatText(influence));
    element.put("<xmlattr>.factionIndex", factionIndex);

    pt::ptree& titleList = element.add_child("titles", pt::ptree());
    for (const std::string& title : titles)
        titleList.add_child("title", pt::ptree()).put("<xmlattr>.str", title);

    pt::ptree& wormholes = element.add_child("wormholes", pt::ptree());
    for (const Coordinates& destination : wormholeDestinations)
        writeSectorViewCoordinates(wormholes.add_child("coordinates", pt::ptree()), destination);

    pt::ptree& ships = element.add_child("shipNumbers", pt::ptree());
    for (const auto& [faction, number] : shipNumbers)
    {
        pt::ptree& entry = ships.add_child("ships", pt::ptree());
        entry.put("<xmlattr>.n", number);
        entry.put("<xmlattr>.faction", faction);
    }

    // An empty note gets no child; fromXml clears the note first, so the absence reads back as
    // empty.
    if (!note.empty())
        writeXmlLines(element.add_child("note", pt::ptree()), note);
}

void SectorView::fromXml(const pt::ptree& element)
{
    // The branches below append to the lists and set single keys of the map, so what a reused view
    // held before would otherwise mix with what is read.
    titles.clear();
    wormholeDestinations.clear();
    shipNumbers.clear();
    note.clear();

    // The children may come in any order. The attributes are a child here too, named "<xmlattr>",
    // which matches no branch and is read after the loop.
    for (const auto& [name, child] : element)
    {
        if (name == "coordinates")
        {
            coordinates = readSectorViewCoordinates(child);
        }
        else if (name == "titles")
        {
            for (const auto& [entryName, entry] : child)
                if (entryName == "title")
                    titles.push_back(entry.get<std::string>("<xmlattr>.str", ""));
        }
        else if (name == "wormholes")
        {
            for (const auto& [entryName, entry] : child)
                if (entryName == "coordinates")
                    wormholeDestinations.push_back(readSectorViewCoordinates(entry));
        }
        else if (name == "shipNumbers")
        {
            for (const auto& [entryName, entry] : child)
            {
                if (entryName != "ships")
                    continue;
                const int32_t number = plan_xml::attribute<int32_t>(entry, "n").value_or(0);
                const boost::optional<int32_t> faction = plan_xml::attribute<int32_t>(entry, "faction");
                // An entry counts only with a non-zero faction and a non-zero number: n="3"
                // faction="7" stores 3 under 7, while a missing n reads as 0 and is dropped. A
                // repeated faction keeps its last number.
                if (faction && *faction != 0 && number != 0)
                    shipNumbers[*faction] = number;
            }
        }
        else if (name == "note")
        {
            note = readXmlLines(child);
        }
    }

    // The counts default to -1 rather than 0, as in the table form, so a missing count stays
    // distinct from a sector counted as empty.
    numCrafts = plan_xml::attribute<int32_t>(element, "numCrafts").value_or(-1);
    numWrecks = plan_xml::attribute<int32_t>(element, "numWrecks").value_or(-1);
    numAsteroids = plan_xml::attribute<int32_t>(element, "numAsteroids").value_or(-1);
    numStations = plan_xml::attribute<int32_t>(element, "numStations").value_or(-1);
    influence = plan_xml::attribute<float>(element, "influence").value_or(0.0f);
    factionIndex = plan_xml::attribute<int32_t>(element, "factionIndex").value_or(0);
}
