/*
 * Checks the rules of a faction in memory: relations, payment, appearance, generated styles,
 * turrets and the entities it owns. Much of it rests on repeatable randomness. The expected result
 * is rebuilt from a second Random with the same seed, by making the same draws in the same order,
 * and often the next value of both is compared to show that no draw was added or lost. Seeds for
 * named styles and for the appearance are hashes of the faction's identity, so index, name and
 * home sector must be set before the first style is created.
 */
#include "Components/Owner.h"
#include "Components/Weapons.h"
#include "Game/Faction.h"
#include "Game/GalaxyScript.h"
#include "Game/Inventory/Inventory.h"
#include "Game/TurretGenerator.h"
#include "Game/TurretTemplate.h"
#include "Game/Weapon.h"
#include "Game/WeaponType.h"
#include "Generation/CraftStyleDescription.h"
#include "Generation/CraftStyleDescriptions.h"
#include "Generation/CraftStyleGenerator.h"
#include "Generation/GenerateCraftStyle.h"
#include "Persistence/CoordinatesEncoding.h"
#include "Persistence/DataStream.h"
#include "Persistence/DataStreamHash.h"
#include "Persistence/tests/StreamTesting.h"
#include "Plans/Material.h"
#include "Plans/Resources.h"
#include "Scene/tests/TestScene.h"
#include "Scripting/ScriptValue.h"
#include "Utilities/Random.h"

#include <algorithm>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

// A faction whose appearance a test may set by hand.
class FactionWithAppearance : public Faction
{
public:
    using Faction::blockShape;
    using Faction::color1;
    using Faction::shipRings;
    using Faction::shipSpikes;
    using Faction::stationDisks;
    using Faction::stationRings;
    using Faction::stationSpikes;
};

// A faction that records which style generations reach its overloads with a
// Random, and keeps its turrets in an inventory of its own choosing.
class FactionRoutingCalls : public Faction
{
public:
    using Faction::createShipStyle;
    using Faction::createStationStyle;

    // Logs the call instead of generating a style. The first value drawn from the Random serves as
    // a fingerprint of its seed, so a test can tell where the seed came from.
    void createShipStyle(const std::string& name, Random& random) override
    {
        calls.push_back("ship " + name + " " + std::to_string(random.next()));
    }
    void createStationStyle(const std::string& name, Random& random) override
    {
        calls.push_back("station " + name + " " + std::to_string(random.next()));
    }
    // Points to a second inventory, so turrets added through this virtual call can be told apart
    // from those put straight into the base's own.
    Inventory* getInventory() override { return &elsewhere; }

    std::vector<std::string> calls;
    Inventory elsewhere;
};

// Sets the three values the seeds are derived from. Two factions given the same ones here draw the
// same appearance and the same named styles.
void identifyTestFaction(Faction& faction, int index, const std::string& name, const Coordinates& home = {})
{
    faction.setIndex(index);
    faction.setName(name);
    faction.setHomeSectorCoordinates(home);
}

// Turns the bytes of a stream into a Random, by taking their hash, started at 0, as the seed. The
// order and width of the values written matter: an int16 in place of an int32 gives other bytes
// and so another seed.
Random seededFactionTestRandom(const DataStream& stream)
{
    return Random(Seed(uint64_t(hashDataStream(stream, 0).value)));
}

bool descriptionHoldsKind(const CraftStyleDescription& description, int kind)
{
    return std::find(description.kinds.begin(), description.kinds.end(), kind) != description.kinds.end();
}

// The order follows the draws that decide the flags, with ship rings before ship spikes. The test
// of the first style compares this list directly with its own draws, so the two orders must stay
// equal.
std::vector<bool> factionFlagsOf(const Faction& faction)
{
    return {faction.getStationSpikes(), faction.getStationDisks(), faction.getStationRings(), faction.getShipRings(),
            faction.getShipSpikes()};
}

// The single turret template in a faction's inventory.
std::shared_ptr<TurretTemplate> onlyTurretOfFaction(Faction& faction)
{
    // The checks do not stop the test, so callers that read the turret's fields first assert that
    // the pointer is not null.
    const Inventory& inventory = *faction.getInventory();
    EXPECT_EQ(inventory.size(), 1u);
    EXPECT_EQ(inventory.amount(0), 1u);
    return inventory.get<TurretTemplate>(0);
}

} // namespace

TEST(Faction, KeepsRelationsClampedAndNeverTowardsItself)
{
    Faction faction;
    faction.setIndex(7);

    struct Case
    {
        int other;
        // Whether to set the level before asking.
        bool set;
        // Ignored when set is false; such a case only asks.
        int level;
        int expectedLevel;
        bool known;
    };
    // The cases run in order on one faction and build on each other: index 3 is first unknown,
    // then clamped to 100000, then replaced by 10.
    const Case cases[] = {
        {7, true, 50, 100000, true},          // the own index: always the highest level, never stored
        {3, false, 0, 0, false},              // unknown
        {3, true, 250000, 100000, true},      // clamped from above
        {4, true, -300000, -100000, true},    // clamped from below
        {5, true, -20, -20, true},
        {3, true, 10, 10, true},              // replaces the entry
        {0, true, 0, 0, true},                // an entry of level 0 is still known
        {-1, false, 0, 0, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.other) + " " + std::to_string(c.level));
        if (c.set)
            faction.setRelation(c.other, c.level);
        // Asked after the optional change, so the same two questions cover both stored and unknown
        // indices.
        EXPECT_EQ(faction.getRelation(c.other), c.expectedLevel);
        EXPECT_EQ(faction.knowsFaction(c.other), c.known);
    }

    // The own index 7 is missing although a level was set for it, and so is -1, which was merely
    // asked about: a question leaves no entry behind.
    const std::map<int, Relation> expected{
        {0, Relation(0, 0)}, {3, Relation(3, 10)}, {4, Relation(4, -100000)}, {5, Relation(5, -20)}};
    EXPECT_EQ(faction.getRelations(), expected);

    // A faction that becomes another index answers for its new self.
    faction.setIndex(3);
    // The stored level 10 for index 3 is now hidden, because 3 has become the faction itself.
    // Index 7 loses its special answer and, having no entry, reads as 0.
    EXPECT_EQ(faction.getRelation(3), 100000);
    EXPECT_EQ(faction.getRelation(7), 0);
}

TEST(Faction, PlainFactionHasInfiniteResourcesAndNoScriptApi)
{
    Faction faction;
    const Resources some{1, 2, 3, 4, 5, 6, 7};
    const Material titanium(1);
    // Payments, receipts, setters and the reserved hooks must all run without throwing and without
    // effect.
    const std::vector<std::function<void()>> changes = {
        [&] { faction.pay(100); },
        [&] { faction.pay(titanium, 100); },
        [&] { faction.pay(some); },
        [&] { faction.pay(100, some); },
        [&] { faction.receive(100); },
        [&] { faction.receive(titanium, 100); },
        [&] { faction.receive(some); },
        [&] { faction.receive(100, some); },
        [&] { faction.setMoney(500); },
        [&] { faction.setResources(some); },
        [&] { faction.setInfiniteResources(false); },
        [&] { faction.reservedHook1(); },
        [&] { faction.reservedHook2(); },
        [&] { faction.reservedHook3(); },
        [&] { faction.reservedHook4(); },
        [&] { faction.reservedHook5(); },
        [&] { faction.reservedHook6(); },
    };
    for (size_t i = 0; i < changes.size(); ++i)
    {
        SCOPED_TRACE(i);
        changes[i]();
        // Checked after each call and not once at the end, where a payment and a receipt of the
        // same amount could cancel out.
        EXPECT_EQ(faction.getMoney(), 0);
        EXPECT_EQ(faction.getResources(), Resources({0, 0, 0, 0, 0, 0, 0}));
        EXPECT_EQ(faction.getResources().getAmounts().size(), 7u);
        EXPECT_TRUE(faction.hasInfiniteResources());
    }
    // The faction can pay a million while its money reads 0, so canPay does not compare against
    // the balance.
    EXPECT_TRUE(faction.canPay(1000000));
    EXPECT_TRUE(faction.canPay(titanium, 1000000));
    EXPECT_TRUE(faction.canPay(some * 1000.0));
    EXPECT_TRUE(faction.canPay(1000000, some));
    EXPECT_FALSE(faction.isPlayer());
    EXPECT_TRUE(faction.getRelations().empty());
    EXPECT_TRUE(faction.getInventory()->empty());

    EXPECT_EQ(errorOf<std::runtime_error>([&] { faction.getScriptAPI(); }), "not implemented");
    // Starting the script side needs no script API, so this passes on a plain faction; adding a
    // script is the step that asks for one and throws.
    faction.initializeScripts();
    EXPECT_EQ(errorOf<std::runtime_error>(
                  [&] { faction.addScript("data/scripts/sector/drift.lua", std::vector<ScriptValue>{}); }),
              "not implemented");
}

TEST(Faction, NamedStylesComeFromNameIndexAndStyleName)
{
    Faction faction;
    identifyTestFaction(faction, 4, "Orsk", Coordinates(10, -3));
    faction.createShipStyle("A");
    CraftStyle first;
    ASSERT_TRUE(faction.getShipStyle("A", first));
    // Without this, the comparisons below could pass by matching empty styles with each other.
    EXPECT_NE(first, CraftStyle());
    // The first creation also drew the appearance and this one does not. The equal result shows
    // that the appearance uses a Random of its own and takes no draw from the style's.
    faction.createShipStyle("A");
    CraftStyle again;
    ASSERT_TRUE(faction.getShipStyle("A", again));
    EXPECT_EQ(again, first);

    // The seed is the hash of name (text), index (int32) and style name (text).
    Faction twin;
    // The home sector is not part of the style seed but has to match too, since it helps decide
    // the appearance, and with it the colours and features a style may use.
    identifyTestFaction(twin, 4, "Orsk", Coordinates(10, -3));
    DataStream identity;
    identity << std::string("Orsk") << int32_t(4) << std::string("A");
    Random random = seededFactionTestRandom(identity);
    twin.createShipStyle("A", random);
    EXPECT_EQ(twin.getShipStyles().at("A"), first);

    struct Case
    {
        int index;
        const char* name;
        const char* style;
    };
    // Each case changes one of the three seed values and leaves the other two as in the first
    // faction.
    const Case others[] = {{5, "Orsk", "A"}, {4, "Orska", "A"}, {4, "Orsk", "B"}};
    for (const Case& c : others)
    {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.index) + " " + c.style);
        Faction other;
        identifyTestFaction(other, c.index, c.name, Coordinates(10, -3));
        other.createShipStyle(c.style);
        EXPECT_NE(other.getShipStyles().at(c.style), first);
    }

    faction.createStationStyle("A");
    Faction stationTwin;
    identifyTestFaction(stationTwin, 4, "Orsk", Coordinates(10, -3));
    // A single ship style comes first here, against two creations in the other faction. The
    // station styles still agree, so a style does not depend on how many were made before it.
    stationTwin.createShipStyle("A");
    stationTwin.createStationStyle("A");
    EXPECT_EQ(stationTwin.getStationStyles().at("A"), faction.getStationStyles().at("A"));
}

TEST(Faction, FirstStyleFixesTheAppearanceFromTheIdentity)
{
    FactionWithAppearance faction;
    identifyTestFaction(faction, 12, "Vey", Coordinates(-40, 300));

    // Index (int32), name (text), home sector (x, y as int16).
    DataStream identity;
    // This is another seed than that of a named style: the index comes before the name, and the
    // home sector takes the place of the style name.
    identity << int32_t(12) << std::string("Vey") << int16_t(-40) << int16_t(300);
    Random random = seededFactionTestRandom(identity);
    CraftStyleDescription drawn;
    // The description has to be drawn before the flags, as both come from one Random and swapping
    // them would change every value.
    makeStationStyleDescription(drawn, random);
    // Braces guarantee evaluation from left to right, so the five draws happen in the order
    // written. As arguments of an ordinary function call they could run in any order.
    const std::vector<bool> flags = {random.test(0.6f), random.test(0.6f), random.test(0.6f), random.test(0.5f),
                                     random.test(0.5f)};
    // Protects the last part of this test: if this identity turned all flags on, a redraw that
    // overwrites flags would look the same as one that only adds them.
    ASSERT_THAT(flags, testing::Contains(false)) << "pick an identity that leaves a flag off";

    // An unrelated seed: the appearance must come from the identity, not from the Random handed in
    // for the style.
    Random styleSource{Seed(3)};
    faction.createShipStyle("first", styleSource);
    EXPECT_EQ(faction.getBlockShape(), drawn.baseSize);
    EXPECT_EQ(faction.getColor1(), drawn.color1);
    EXPECT_EQ(faction.getColor2(), drawn.color2);
    EXPECT_EQ(faction.getColor3(), drawn.color3);
    EXPECT_EQ(factionFlagsOf(faction), flags);

    // A second style leaves the appearance as it stands.
    faction.color1 = Color(1, 2, 3);
    faction.stationSpikes = !faction.stationSpikes;
    const std::vector<bool> changed = factionFlagsOf(faction);
    faction.createStationStyle("second", styleSource);
    EXPECT_EQ(faction.getColor1(), Color(1, 2, 3));
    EXPECT_EQ(factionFlagsOf(faction), changed);

    // Drawn again, the appearance only turns flags on.
    FactionWithAppearance allOn;
    identifyTestFaction(allOn, 12, "Vey", Coordinates(-40, 300));
    // The identity leaves at least one flag off, as asserted above. If initializeAppearance
    // assigned its draws, that flag would go from true to false here.
    allOn.stationSpikes = allOn.stationDisks = allOn.stationRings = allOn.shipRings = allOn.shipSpikes = true;
    allOn.initializeAppearance();
    EXPECT_EQ(factionFlagsOf(allOn), std::vector<bool>(5, true));
    // The colours, unlike the flags, are overwritten by the draw.
    EXPECT_EQ(allOn.getColor2(), drawn.color2);
}

TEST(Faction, DescriptionsLeaveOutWhatTheAppearanceForbids)
{
    FactionWithAppearance faction;
    identifyTestFaction(faction, 1, "Tam");
    // Set by hand without creating a style, so no appearance is drawn and all five flags keep
    // their initial value, off.
    faction.blockShape = glm::vec3(2.0f, 3.0f, 4.0f);
    faction.color1 = Color(10, 20, 30);

    // A fresh faction allows neither spikes, disks nor rings. The plain
    // description of one of the seeds holds each of them.
    bool sawSpikes = false;
    bool sawDisks = false;
    for (uint64_t seed = 1; seed <= 20; ++seed)
    {
        SCOPED_TRACE(seed);
        // Both sources start from the same seed and must stay in step over the whole pass. The
        // station comparison relies on the ship description having used the same draws in both, so
        // features have to be removed after drawing and not by skipping a draw.
        Random plainSource{Seed(seed)};
        Random factionSource{Seed(seed)};
        CraftStyleDescription plain;
        makeShipStyleDescription(plain, plainSource, true);
        const CraftStyleDescription ship = faction.describeShipStyle(factionSource);
        sawSpikes = sawSpikes || descriptionHoldsKind(plain, 4);
        EXPECT_FALSE(descriptionHoldsKind(ship, 4));
        EXPECT_FALSE(ship.allowRings);
        // A ship keeps the base size that was drawn, while a station further down takes the
        // faction's block shape, (2, 3, 4).
        EXPECT_EQ(ship.baseSize, plain.baseSize);
        EXPECT_EQ(ship.color1, Color(10, 20, 30));
        // The second colour was never set on the faction, so the default replaces the drawn one:
        // colours come from the faction even when it has none of its own.
        EXPECT_EQ(ship.color2, Color());

        makeStationStyleDescription(plain, plainSource);
        const CraftStyleDescription station = faction.describeStationStyle(factionSource);
        sawDisks = sawDisks || descriptionHoldsKind(plain, 6);
        EXPECT_FALSE(descriptionHoldsKind(station, 6));
        EXPECT_FALSE(descriptionHoldsKind(station, 4));
        EXPECT_FALSE(station.allowRings);
        EXPECT_EQ(station.baseSize, glm::vec3(2.0f, 3.0f, 4.0f));
        EXPECT_EQ(station.color1, Color(10, 20, 30));
    }
    // These make sure the loop tested something. If no plain description had held the kind, its
    // absence from the faction's version would prove nothing.
    EXPECT_TRUE(sawSpikes);
    EXPECT_TRUE(sawDisks);

    // With every feature allowed the descriptions stay as drawn but for the
    // colours and, for stations, the block shape.
    faction.stationSpikes = faction.stationDisks = faction.stationRings = faction.shipRings = faction.shipSpikes = true;
    Random plainSource{Seed(9)};
    Random factionSource{Seed(9)};
    CraftStyleDescription plain;
    makeShipStyleDescription(plain, plainSource, true);
    const CraftStyleDescription ship = faction.describeShipStyle(factionSource);
    // The full lists are compared, so this also catches a kind that was added, doubled or moved.
    EXPECT_EQ(ship.kinds, plain.kinds);
    EXPECT_EQ(ship.allowRings, plain.allowRings);
    makeStationStyleDescription(plain, plainSource);
    const CraftStyleDescription station = faction.describeStationStyle(factionSource);
    EXPECT_EQ(station.kinds, plain.kinds);
    EXPECT_EQ(station.allowRings, plain.allowRings);
}

TEST(Faction, GeneratesFromTheDescriptionOnTheSameRandom)
{
    // A faction with a style already: no appearance is drawn.
    Faction faction;
    identifyTestFaction(faction, 2, "Hale");
    // An added style counts as the first one, so the creations below leave the appearance alone.
    // The descriptions rebuilt later then see the same faction as the generation did.
    faction.addShipStyle("kept", CraftStyle());
    Random source{Seed(77)};
    faction.createShipStyle("ship", source);
    faction.createStationStyle("station", source);

    // Repeats the steps on the same seed: describe the ship, generate it, then describe and
    // generate the station. The station starts where the ship's draws ended, so the order cannot
    // be changed.
    Random twin{Seed(77)};
    const CraftStyleDescription shipDescription = faction.describeShipStyle(twin);
    CraftStyleGenerator shipGenerator(twin, shipDescription);
    EXPECT_EQ(faction.getShipStyles().at("ship"), generateCraftStyle(shipGenerator));
    const CraftStyleDescription stationDescription = faction.describeStationStyle(twin);
    CraftStyleGenerator stationGenerator(twin, stationDescription);
    EXPECT_EQ(faction.getStationStyles().at("station"), generateCraftStyle(stationGenerator));
    // Equal next values show that creating a style makes no draws beyond those for its description
    // and its generator.
    EXPECT_EQ(source.next(), twin.next());
    // The default colour confirms that no appearance was drawn.
    EXPECT_EQ(faction.getColor1(), Color());
}

TEST(Faction, AddKeepsAndCreateReplacesStylesKeptInNameOrder)
{
    Faction faction;
    identifyTestFaction(faction, 6, "Ketter");
    faction.createShipStyle("b");
    // Taken as a copy, so it stays as a reference value whatever is later done to the faction's
    // styles.
    const CraftStyle generated = faction.getShipStyles().at("b");

    faction.addShipStyle("A", CraftStyle());
    // The name is taken, so this second add is ignored and the empty style stays. Creating under
    // the same name, a few lines further down, does replace it.
    faction.addShipStyle("A", generated);
    CraftStyle out;
    ASSERT_TRUE(faction.getShipStyle("A", out));
    EXPECT_EQ(out, CraftStyle());
    faction.createShipStyle("A");
    ASSERT_TRUE(faction.getShipStyle("A", out));
    EXPECT_NE(out, CraftStyle());

    // Here the generated style goes in first and the empty one is ignored, so the rule is seen to
    // be first come, not a preference for one kind of content.
    faction.addStationStyle("z", generated);
    faction.addStationStyle("z", CraftStyle());
    faction.createStationStyle("a");
    faction.createStationStyle("Z");
    EXPECT_EQ(faction.getShipStyleNames(), (std::vector<std::string>{"A", "b"}));
    // Names are sorted by character code, with capitals first: 'Z' is 90, 'a' is 97 and 'z' is
    // 122.
    EXPECT_EQ(faction.getStationStyleNames(), (std::vector<std::string>{"Z", "a", "z"}));
    ASSERT_TRUE(faction.getStationStyle("z", out));
    EXPECT_EQ(out, generated);

    // An unknown name leaves the output as it was.
    CraftStyle untouched = generated;
    EXPECT_FALSE(faction.getShipStyle("missing", untouched));
    // A ship style named "b" exists, but stations have their own list, so the name is unknown
    // there.
    EXPECT_FALSE(faction.getStationStyle("b", untouched));
    EXPECT_EQ(untouched, generated);
}

TEST(Faction, RandomTurretsSuitTheHomeSector)
{
    // Far from the centre the best material cannot be found.
    const Coordinates home(480, 470);
    const std::vector<float> probabilities = getMaterialProbabilities(home);
    ASSERT_EQ(probabilities.size(), 7u);
    // The test needs a material that this sector rules out; without one, the check that the
    // weapon's material has a chance above 0 could not fail.
    ASSERT_EQ(probabilities[6], 0.0f);

    const std::vector<int> armed = armedWeaponTypes();
    for (uint64_t seed : {1u, 2u, 3u, 4u, 5u})
    {
        SCOPED_TRACE(seed);
        Faction faction;
        identifyTestFaction(faction, 3, "Drey", home);
        Random random{Seed(seed)};
        faction.addRandomArmedTurret(random, 300.0f, 4);
        const std::shared_ptr<TurretTemplate> turret = onlyTurretOfFaction(faction);
        ASSERT_NE(turret, nullptr);

        // Draws: the type pick, the material, then the generator's.
        Random twin{Seed(seed)};
        // The draw is given size - 1, the last valid position in the list.
        const int type = armed[size_t(twin.getInt(int32_t(armed.size() - 1)))];
        const Material material(int32_t(twin.getIndex(probabilities)));
        // The generator continues on the same Random after the two picks. Choosing the material
        // before the type would shift the draws and give another turret.
        const TurretTemplate expected = TurretGenerator(twin).generateWithRandomRarity(type, 300.0f, 4, material);
        EXPECT_TRUE(turret->equals(expected));
        // Matching next values show that storing the turret in the inventory uses no further draw.
        EXPECT_EQ(random.next(), twin.next());

        const Weapon& weapon = turret->getWeapons().getWeapons().at(0);
        EXPECT_THAT(armed, testing::Contains(type));
        EXPECT_EQ(weapon.name, weaponTypeInfo(WeaponType(type)).name);
        // The tier serves as the position in the probability list, so it must be one the home
        // sector allows.
        EXPECT_GT(probabilities.at(size_t(weapon.material.tier)), 0.0f);

        // A second faction with the same identity and seed must arrive at an equal turret, so
        // nothing from outside these inputs takes part.
        Faction equal;
        identifyTestFaction(equal, 3, "Drey", home);
        Random same{Seed(seed)};
        equal.addRandomArmedTurret(same, 300.0f, 4);
        EXPECT_TRUE(onlyTurretOfFaction(equal)->equals(*turret));

        Faction miner;
        identifyTestFaction(miner, 3, "Drey", home);
        Random mining{Seed(seed)};
        miner.addRandomMiningTurret(mining, 300.0f, 4);
        const std::shared_ptr<TurretTemplate> laser = onlyTurretOfFaction(miner);
        ASSERT_NE(laser, nullptr);
        // The seed may change the mining turret's other values, but not its kind of weapon.
        EXPECT_EQ(laser->getWeapons().getWeapons().at(0).name, "Mining Laser");
    }
}

TEST(Faction, SceneFindsTheEntitiesOfAFactionObject)
{
    TestScene scene;
    std::vector<Entity*> owned;
    // Two entities belong to faction 4 and one to faction 9, so the search has something to find
    // and something to leave out.
    for (int factionIndex : {4, 9, 4})
    {
        auto* made = new Entity(&scene);
        made->setIndex(TestScene::nextIndex());
        made->addComponent(cp::EntityType(0, nullptr));
        cp::Owner owner;
        owner.setFactionIndex(factionIndex);
        made->addComponent(owner);
        scene.insertEntity(made);
        if (factionIndex == 4)
            owned.push_back(made);
    }
    Faction faction;
    faction.setIndex(4);
    // Compared without regard to order, because the order in which the scene lists its entities is
    // not part of the rule.
    EXPECT_THAT(scene.getEntitiesOfFaction(faction), testing::UnorderedElementsAreArray(owned));
    // Searching by object and by plain index must give the same list, here including its order.
    EXPECT_EQ(scene.getEntitiesOfFaction(faction), scene.getEntitiesOfFaction(4));
    // The search uses the index the faction has at the time of the call. No entity is owned by 5,
    // so the result is empty rather than an error.
    faction.setIndex(5);
    EXPECT_TRUE(scene.getEntitiesOfFaction(faction).empty());
}

TEST(Faction, ReachesOverridesOfItsOwnOperations)
{
    FactionRoutingCalls faction;
    identifyTestFaction(faction, 4, "Orsk");
    // The overload without a Random is called, and it has to pass on to the virtual one with a
    // Random for the override to log anything.
    faction.createShipStyle("A");
    faction.createStationStyle("B");

    DataStream shipIdentity;
    shipIdentity << std::string("Orsk") << int32_t(4) << std::string("A");
    DataStream stationIdentity;
    stationIdentity << std::string("Orsk") << int32_t(4) << std::string("B");
    // The expected fingerprints are the first values of a Random seeded from name, index and style
    // name, so this checks both the routing and the seed that was passed.
    EXPECT_EQ(faction.calls, (std::vector<std::string>{
                                 "ship A " + std::to_string(seededFactionTestRandom(shipIdentity).next()),
                                 "station B " + std::to_string(seededFactionTestRandom(stationIdentity).next())}));
    // The override stores nothing, so an empty list shows that the base does not add a style by
    // itself around the call.
    EXPECT_TRUE(faction.getShipStyleNames().empty());

    Random random{Seed(8)};
    faction.addRandomMiningTurret(random, 50.0f, 1);
    faction.addRandomArmedTurret(random, 50.0f, 1);
    // Both turret calls went through the virtual getInventory and ended as separate entries in the
    // other inventory.
    EXPECT_EQ(faction.elsewhere.size(), 2u);
    // Naming the class skips the override and reaches the base's own inventory, which must have
    // received nothing.
    EXPECT_TRUE(faction.Faction::getInventory()->empty());
}
