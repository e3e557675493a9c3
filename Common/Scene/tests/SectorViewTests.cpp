#include "Components/Entity.h"
#include "Components/EntityType.h"
#include "Components/Owner.h"
#include "Components/Title.h"
#include "Persistence/ContainerEncoding.h"
#include "Persistence/CoordinatesEncoding.h"
#include "Persistence/DataBase.h"
#include "Persistence/DataStream.h"
#include "Persistence/DataTable.h"
#include "Persistence/tests/StreamTesting.h"
#include "Scene/SectorView.h"
#include "Scene/tests/TestScene.h"

#include <boost/property_tree/ptree.hpp>
#include <boost/property_tree/xml_parser.hpp>
#include <glm/vec2.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sstream>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

namespace pt = boost::property_tree;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

namespace
{

constexpr int sectorViewTestShip = 1;
constexpr int sectorViewTestStation = 3;
constexpr int sectorViewTestAsteroid = 5;
constexpr int sectorViewTestWreck = 6;

// An entity of the type inserted into the scene (which owns it), with an
// owner of the faction unless it is -1 and a title unless it is empty.
Entity* insertSectorEntity(Scene& scene, int type, int faction = -1, const std::string& title = {})
{
    auto* made = new Entity(&scene);
    made->setIndex(TestScene::nextIndex());
    made->addComponent(cp::EntityType(type, nullptr));
    if (faction >= 0)
    {
        cp::Owner owner;
        owner.setFactionIndex(faction);
        made->addComponent(owner);
    }
    if (!title.empty())
    {
        cp::Title name;
        name.setTitle(title);
        made->addComponent(name);
    }
    scene.insertEntity(made);
    return made;
}

SectorView sectorViewStreamedBack(const SectorView& view)
{
    DataStream stream;
    stream << view;
    SectorView read(Coordinates(7, 7), 1, 1, 1, 1, 9);
    read.titles = {"stale"};
    read.shipNumbers = {{4, 4}};
    stream >> read;
    EXPECT_EQ(stream.getBytesLeft(), 0u);
    return read;
}

SectorView sectorViewFromXml(const std::string& text)
{
    std::istringstream input(text);
    pt::ptree document;
    pt::read_xml(input, document);
    SectorView view;
    view.titles = {"stale"};
    view.note = "stale";
    view.fromXml(document.front().second);
    return view;
}

pt::ptree sectorViewXmlOf(const SectorView& view)
{
    pt::ptree element;
    view.toXml(element);
    return element;
}

SectorView fullSectorView()
{
    SectorView view(Coordinates(12, -34), 3, 2, 40, 1, 5);
    view.influence = 9.517f;
    view.titles = {"Shipyard", "Trading Post"};
    view.wormholeDestinations = {Coordinates(500, -499), Coordinates(0, 3)};
    view.shipNumbers = {{2, 1}, {5, 2}};
    view.note = "rich in iron\nbeware";
    return view;
}

} // namespace

TEST(SectorView, DefaultsAndContentTests)
{
    const SectorView view;
    EXPECT_EQ(view.numCrafts, -1);
    EXPECT_EQ(view.numStations, -1);
    EXPECT_FALSE(view.hasCounts());
    EXPECT_FALSE(view.hasContent());

    SectorView counted(Coordinates(1, 2), 0, 0, 0, 0, 0);
    EXPECT_TRUE(counted.hasCounts());
    EXPECT_FALSE(counted.hasContent());
    counted.wormholeDestinations.push_back(Coordinates(3, 4));
    EXPECT_TRUE(counted.hasContent());
    EXPECT_TRUE(SectorView(Coordinates(), -1, -1, 1, -1, 0).hasContent());
}

TEST(SectorView, StreamFormRoundTripsAndKeepsTheFirstOfARepeatedFaction)
{
    DataStream stream;
    stream << SectorView();
    EXPECT_EQ(stream.getBuffer().size(), 44u);
    EXPECT_EQ(sectorViewStreamedBack(SectorView()), SectorView());
    EXPECT_EQ(sectorViewStreamedBack(fullSectorView()), fullSectorView());

    // Ship numbers (5, 2) then (5, 7): the count 2 and both pairs.
    DataStream repeated;
    repeated << Coordinates() << int32_t(-1) << int32_t(-1) << int32_t(-1) << int32_t(-1) << 0.0f << int32_t(0)
             << std::vector<std::string>() << std::vector<Coordinates>() << uint32_t(2) << int32_t(5) << int32_t(2)
             << int32_t(5) << int32_t(7) << std::string();
    SectorView read;
    repeated >> read;
    EXPECT_THAT(read.shipNumbers, ElementsAre(Pair(5, 2)));
    EXPECT_EQ(repeated.getBytesLeft(), 0u);
}

TEST(SectorView, StreamFormFailsOnEveryShortPrefix)
{
    DataStream full;
    full << fullSectorView();
    const std::vector<uint8_t> bytes = bytesOf(full);
    for (size_t length = 0; length < bytes.size(); ++length)
    {
        SCOPED_TRACE(length);
        DataStream prefix = streamOf(std::vector<uint8_t>(bytes.begin(), bytes.begin() + long(length)));
        SectorView read;
        EXPECT_NE(accessErrorOf([&] { prefix >> read; }), "");
    }
}

TEST(SectorView, XmlFormWritesTheNamedElementsAndAttributes)
{
    SectorView station(Coordinates(-3, 4), 1, 0, 0, 1, 2);
    station.influence = 9.517f;
    station.titles = {"Mine"};
    station.wormholeDestinations = {Coordinates(8, 9)};
    station.shipNumbers = {{2, 1}};
    station.note = "first\nsecond";
    const pt::ptree element = sectorViewXmlOf(station);

    EXPECT_EQ(element.get<std::string>("<xmlattr>.influence"), "9.5170002");
    EXPECT_EQ(element.get<std::string>("<xmlattr>.numCrafts"), "1");
    EXPECT_EQ(element.get<std::string>("<xmlattr>.factionIndex"), "2");
    EXPECT_EQ(element.get<int>("coordinates.<xmlattr>.x"), -3);
    EXPECT_EQ(element.get<std::string>("titles.title.<xmlattr>.str"), "Mine");
    EXPECT_EQ(element.get<int>("wormholes.coordinates.<xmlattr>.y"), 9);
    const pt::ptree& ships = element.get_child("shipNumbers.ships.<xmlattr>");
    std::vector<std::string> attributeOrder;
    for (const auto& [name, value] : ships)
        attributeOrder.push_back(name);
    EXPECT_THAT(attributeOrder, ElementsAre("n", "faction"));
    EXPECT_EQ(element.get_child("note").count("line"), 2u);

    SectorView read = sectorViewFromXml(
        [&]
        {
            pt::ptree document;
            document.add_child("view", element);
            std::ostringstream text;
            pt::write_xml(text, document);
            return text.str();
        }());
    EXPECT_EQ(read, station);
    EXPECT_EQ(read.note, "first\nsecond");

    const pt::ptree empty = sectorViewXmlOf(SectorView());
    EXPECT_EQ(empty.count("note"), 0u);
    EXPECT_EQ(empty.count("titles"), 1u);
    EXPECT_EQ(empty.count("wormholes"), 1u);
    EXPECT_EQ(empty.count("shipNumbers"), 1u);
}

TEST(SectorView, XmlReaderTakesDefaultsAndSkipsWhatItDoesNotKnow)
{
    const SectorView bare = sectorViewFromXml("<view><other/></view>");
    EXPECT_EQ(bare, SectorView());

    const SectorView read = sectorViewFromXml(R"(<view numStations="2" influence="x" factionIndex="4">
        <coordinates x="900" y="-7"/>
        <titles><title str="A"/><other str="B"/><title/></titles>
        <wormholes><coordinates x="-900"/></wormholes>
        <shipNumbers>
            <ships n="3" faction="0"/>
            <ships n="0" faction="2"/>
            <ships n="4"/>
            <ships n="2" faction="5"/>
            <ships n="7" faction="5"/>
            <other n="1" faction="6"/>
        </shipNumbers>
    </view>)");
    EXPECT_EQ(read.numCrafts, -1);
    EXPECT_EQ(read.numWrecks, -1);
    EXPECT_EQ(read.numAsteroids, -1);
    EXPECT_EQ(read.numStations, 2);
    EXPECT_EQ(read.influence, 0.0f);
    EXPECT_EQ(read.factionIndex, 4);
    EXPECT_EQ(read.coordinates, Coordinates(500, -7));
    EXPECT_THAT(read.titles, ElementsAre("A", ""));
    EXPECT_THAT(read.wormholeDestinations, ElementsAre(Coordinates(-499, 0)));
    EXPECT_THAT(read.shipNumbers, ElementsAre(Pair(5, 7)));
    EXPECT_THAT(read.note, IsEmpty());
}

TEST(SectorView, FromASceneCountsTypesShipsTitlesAndTheHoldingFaction)
{
    TestScene scene(nullptr, Coordinates(10, -20));
    insertSectorEntity(scene, sectorViewTestShip, 4);
    insertSectorEntity(scene, sectorViewTestShip, 4);
    insertSectorEntity(scene, sectorViewTestShip);
    insertSectorEntity(scene, sectorViewTestAsteroid);
    insertSectorEntity(scene, sectorViewTestWreck);
    insertSectorEntity(scene, sectorViewTestWreck);
    for (int faction : {3, 1, 3, 1})
        insertSectorEntity(scene, sectorViewTestStation, faction, "Station " + std::to_string(faction));

    const SectorView view(scene);
    EXPECT_EQ(view.coordinates, Coordinates(10, -20));
    EXPECT_EQ(view.numCrafts, 3);
    EXPECT_EQ(view.numStations, 4);
    EXPECT_EQ(view.numAsteroids, 1);
    EXPECT_EQ(view.numWrecks, 2);
    EXPECT_THAT(view.shipNumbers, ElementsAre(Pair(4, 2)));
    EXPECT_EQ(view.titles.size(), 4u);
    // Equal sums: the lower faction holds the sector.
    EXPECT_EQ(view.factionIndex, 1);
    EXPECT_EQ(view.influence, 19.034f);
    EXPECT_TRUE(view.wormholeDestinations.empty());
}

TEST(SectorView, InfluenceIsAFloatSumCappedAtItsMaximum)
{
    struct Case
    {
        int stations;
        float influence;
    };
    const Case cases[] = {{33, 314.06097f}, {34, 314.153f}, {50, 314.153f}};
    for (const Case& row : cases)
    {
        SCOPED_TRACE(row.stations);
        TestScene scene;
        for (int i = 0; i < row.stations; ++i)
            insertSectorEntity(scene, sectorViewTestStation, 6);
        const SectorView view(scene);
        EXPECT_EQ(view.factionIndex, 6);
        EXPECT_EQ(view.influence, row.influence);
    }
}

TEST(SectorView, WithoutStationsFactionAndInfluenceStay)
{
    TestScene scene;
    insertSectorEntity(scene, sectorViewTestShip, 8);
    const SectorView view(scene);
    EXPECT_EQ(view.factionIndex, 0);
    EXPECT_EQ(view.influence, 0.0f);
    EXPECT_EQ(view.numStations, 0);
    EXPECT_THAT(view.shipNumbers, ElementsAre(Pair(8, 1)));
}

TEST(SectorView, AStationWithoutOwnerThrows)
{
    TestScene scene;
    insertSectorEntity(scene, sectorViewTestStation, -1, "Lonely");
    EXPECT_EQ(errorOf<std::runtime_error>([&] { SectorView view(scene); }), "Component Owner not found");
}

TEST(SectorViewTables, SaveAndLoadKeepEverythingButShipNumbers)
{
    SectorView far = fullSectorView();
    SectorView empty(Coordinates(-1, 1));
    std::vector<SectorView> views{far, empty};
    DataBase database;
    saveSectorViews(views, database, "known_sectors");
    EXPECT_EQ(database.getTable("known_sectors")->getRowCount(), 2u);
    EXPECT_EQ(database.getTable("known_sectors_station_attributes")->getRowCount(), 2u);
    EXPECT_EQ(database.getTable("known_sectors_wormhole_destinations")->getRowCount(), 2u);

    std::vector<SectorView> loaded{SectorView()};
    loadSectorViews(loaded, database, "known_sectors");
    far.shipNumbers.clear();
    EXPECT_THAT(loaded, ElementsAre(far, empty));
}

TEST(SectorViewTables, LoadingClampsDefaultsAndSkipsOrphanRows)
{
    DataBase database;
    DataTable& main = *database.createTable("views");
    main.newRow().set("coords", glm::ivec2(1, 1));
    main.newRow().set("coords", glm::ivec2(1, 1));
    main.getRow(1).set("stations", 3);
    DataTable& titles = *database.createTable("views_station_attributes");
    titles.newRow().set("coords", glm::ivec2(1, 1));
    const DataTable::Row orphan = titles.newRow();
    orphan.set("coords", glm::ivec2(2, 2));
    orphan.set("title", std::string("nowhere"));
    DataTable& wormholes = *database.createTable("views_wormhole_destinations");
    const DataTable::Row wormhole = wormholes.newRow();
    wormhole.set("coords", glm::ivec2(1, 1));
    wormhole.set("destination", glm::ivec2(-600, 700));
    wormholes.newRow().set("coords", glm::ivec2(9, 9));

    std::vector<SectorView> loaded;
    loadSectorViews(loaded, database, "views");
    ASSERT_EQ(loaded.size(), 2u);
    // A column made after the first row holds its default there, not a missing cell.
    EXPECT_EQ(loaded[0].numStations, 0);
    EXPECT_EQ(loaded[0].numCrafts, -1);
    EXPECT_THAT(loaded[0].titles, IsEmpty());
    // The later of two rows with the same coordinates takes the titles and wormholes.
    EXPECT_EQ(loaded[1].numStations, 3);
    EXPECT_EQ(loaded[1].numCrafts, -1);
    EXPECT_THAT(loaded[1].titles, ElementsAre(""));
    EXPECT_THAT(loaded[1].wormholeDestinations, ElementsAre(Coordinates(-499, 500)));
}

TEST(SectorViewTables, LoadingRefusesMissingTablesAndForeignColumns)
{
    struct Case
    {
        const char* missing;
        const char* error;
    };
    const Case cases[] = {
        {"v", "table v doesn't exist"},
        {"v_station_attributes", "table v_station_attributes doesn't exist"},
        {"v_wormhole_destinations", "table v_wormhole_destinations doesn't exist"},
    };
    for (const Case& row : cases)
    {
        SCOPED_TRACE(row.missing);
        DataBase database;
        for (const char* table : {"v", "v_station_attributes", "v_wormhole_destinations"})
            if (std::string(table) != row.missing)
                database.createTable(table);
        std::vector<SectorView> loaded{SectorView()};
        EXPECT_EQ(errorOf<std::runtime_error>([&] { loadSectorViews(loaded, database, "v"); }), row.error);
        EXPECT_THAT(loaded, IsEmpty());
    }

    DataBase database;
    database.createTable("v")->newRow().set("wrecks", std::string("many"));
    database.createTable("v_station_attributes");
    database.createTable("v_wormhole_destinations");
    std::vector<SectorView> loaded;
    EXPECT_THROW(loadSectorViews(loaded, database, "v"), std::bad_cast);
}
