/*
 * Checks that a turret template owns its weapons and crew, and that its contents come through
 * copying, moving, streaming and saving to tables. Many cases start from one sample turret, send
 * it along one of these paths and compare the outcome with equals, adding exact checks where a
 * tolerance could hide a difference. The failure cases cut a stream short or prepare a database by
 * hand, then look at which values and tables are there afterwards. That pins the order of the
 * steps: the template's own row comes first, then the weapons, then the crew.
 */
#include "Game/TurretTemplate.h"

#include "Components/tests/TurretTesting.h"
#include "Game/InventoryTurret.h"
#include "Persistence/DataBase.h"
#include "Persistence/ValueEncoding.h"
#include "Persistence/tests/StreamTesting.h"

#include <functional>
#include <gtest/gtest.h>
#include <typeinfo>

namespace
{

// Size 1.5, turning speed 0.3, an armed and an unarmed weapon, a gunner and
// two miners.
TurretTemplate sampleTemplate()
{
    TurretTemplate made;
    made.size = 1.5f;
    made.turningSpeed = 0.3f;
    made.getWeapons().addWeapon(armedWeapon());
    made.getWeapons().addWeapon(unarmedWeapon());
    made.getWeapons().maxHeat = 12.0f;
    made.getWeapons().coolingType = 1;
    // Each pair holds the profession first and the count second, while addMembers takes the count
    // first: {2, 1} here means the same as addMembers(1, 2).
    made.getCrew() = crewOf({{2, 1}, {3, 2}});
    return made;
}

} // namespace

TEST(TurretTemplate, ANewTemplateIsASmallFastPettyTurretWithoutWeapons)
{
    const TurretTemplate made;
    EXPECT_EQ(made.size, 0.0f);
    EXPECT_EQ(made.turningSpeed, 1.0f);
    EXPECT_TRUE(made.getWeapons().getWeapons().empty());
    EXPECT_EQ(made.getCrew().getSize(), 0u);
    EXPECT_EQ(made.getWeapons().getEntity(), nullptr);
    EXPECT_EQ(made.getRarity(), Rarity(RarityType::Petty));
    // The same number opens the stream form, where it is written as 16 bits.
    EXPECT_EQ(made.getItemType(), 1);
    EXPECT_FALSE(made.isStackable());
}

TEST(TurretTemplate, TheRarityIsTheHighestOfTheWeapons)
{
    TurretTemplate made;
    Weapon rare = armedWeapon();
    rare.rarity = Rarity(RarityType::Rare);
    Weapon common = armedWeapon();
    common.rarity = Rarity(RarityType::Common);
    // The rarer weapon goes in last, so a rarity taken from the first weapon alone would come out
    // as Common and fail.
    made.getWeapons().addWeapon(common);
    made.getWeapons().addWeapon(rare);
    EXPECT_EQ(made.getRarity(), Rarity(RarityType::Rare));
}

TEST(TurretTemplate, ACopyOwnsClonesOfBothComponents)
{
    TurretTemplate source;
    source.size = 2.0f;
    source.getWeapons().addWeapon(armedWeapon());
    source.getCrew().setMaxSize(cp::Crew::unbounded);
    source.getCrew().addMembers(1, 2);

    TurretTemplate copy(source);
    // Only the copy grows from here on. If it shared its components with the source, the source
    // would show two weapons below instead of one.
    copy.getWeapons().addWeapon(armedWeapon());
    copy.getCrew().addMembers(4, 2);
    EXPECT_EQ(copy.size, 2.0f);
    EXPECT_EQ(source.getWeapons().getWeapons().size(), 1u);
    EXPECT_EQ(source.getCrew().getMembers(2), 1u);

    TurretTemplate assigned;
    assigned = source;
    // Different addresses with equal contents show that assignment copied the crew instead of
    // pointing at the source's.
    EXPECT_NE(&assigned.getCrew(), &source.getCrew());
    EXPECT_EQ(assigned.getCrew(), source.getCrew());
    EXPECT_TRUE(assigned.equals(source));
}

TEST(TurretTemplate, AMoveTakesTheComponentsAndAMoveAssignmentExchangesThem)
{
    TurretTemplate source = sampleTemplate();
    // The address is noted before the move, since comparing it afterwards is what tells a
    // handed-over component from a copy with the same contents.
    const cp::Weapons* weapons = &source.getWeapons();
    TurretTemplate moved(std::move(source));
    EXPECT_EQ(&moved.getWeapons(), weapons);
    EXPECT_EQ(moved.size, 1.5f);

    TurretTemplate target;
    const cp::Crew* targetCrew = &target.getCrew();
    target = std::move(moved);
    EXPECT_EQ(&target.getWeapons(), weapons);
    // Reading from the moved-from template works here because move assignment swaps: it now holds
    // the crew that target was created with.
    EXPECT_EQ(&moved.getCrew(), targetCrew);
    EXPECT_EQ(target.turningSpeed, 0.3f);
}

TEST(TurretTemplate, ACloneIsAnIndependentTemplate)
{
    const TurretTemplate source = sampleTemplate();
    const std::shared_ptr<IInventoryItem> clone = source.clone();
    // The exact dynamic type is asserted, not just expected, because the static_cast below would
    // be undefined for another item type.
    ASSERT_EQ(typeid(*clone), typeid(TurretTemplate));
    auto& copy = static_cast<TurretTemplate&>(*clone);
    EXPECT_TRUE(copy.equals(source));
    copy.getWeapons().clearWeapons();
    EXPECT_EQ(source.getWeapons().getWeapons().size(), 2u);
}

TEST(TurretTemplate, MadeFromATurretEntity)
{
    TurretShip ship;
    TurretParts parts;
    parts.size = 1.5f;
    parts.crew = {{2, 3}};
    cp::Turret& turret = ship.addTurret(parts);
    turret.turningSpeed = 0.5f;

    const TurretTemplate made(*turret.getEntity());
    EXPECT_EQ(made.size, 1.5f);
    EXPECT_EQ(made.turningSpeed, 0.5f);
    EXPECT_EQ(made.getCrew().getMembers(2), 3u);
    // The parts above name no weapon, so the one counted here is what the test turret carries by
    // default.
    EXPECT_EQ(made.getWeapons().getWeapons().size(), 1u);
    EXPECT_EQ(made.getWeapons().getEntity(), nullptr);
    // The template's weapons belong to no entity and no turret, while the turret's own weapons
    // still point back at it. Making a template must therefore detach its copy without touching
    // the original.
    EXPECT_EQ(made.getWeapons().holder, nullptr);
    EXPECT_EQ(turret.getWeapons().holder, &turret);
}

TEST(TurretTemplate, AnEntityWithoutTurretPartsGivesNoTemplate)
{
    TurretShip ship;
    EXPECT_EQ(errorOf([&] { TurretTemplate made(*ship.ship); }), "Component Turret not found");
}

TEST(TurretTemplate, EqualityToleratesSmallDriftsAndIgnoresTheFiringState)
{
    struct Case
    {
        const char* change;
        std::function<void(TurretTemplate&)> apply;
        bool equal;
    };
    // Each numeric field is moved a little to either side of the tolerance: a drift of 0.005 still
    // counts as equal, one of 0.02 does not. Weapons are compared in order, so swapping the armed
    // and the unarmed one makes the templates differ although the same two are present.
    const Case cases[] = {
        {"nothing", [](TurretTemplate&) {}, true},
        {"size by 0.005", [](TurretTemplate& t) { t.size += 0.005f; }, true},
        {"size by 0.02", [](TurretTemplate& t) { t.size += 0.02f; }, false},
        {"turning speed by 0.005", [](TurretTemplate& t) { t.turningSpeed -= 0.005f; }, true},
        {"turning speed by 0.02", [](TurretTemplate& t) { t.turningSpeed -= 0.02f; }, false},
        {"one more gunner", [](TurretTemplate& t) { t.getCrew().addMembers(1, 2); }, false},
        {"max heat by 0.005", [](TurretTemplate& t) { t.getWeapons().maxHeat += 0.005f; }, true},
        {"max heat by 0.02", [](TurretTemplate& t) { t.getWeapons().maxHeat += 0.02f; }, false},
        {"heat per shot by 0.02", [](TurretTemplate& t) { t.getWeapons().heatPerShot += 0.02f; }, false},
        {"cooling rate by 0.02", [](TurretTemplate& t) { t.getWeapons().coolingRate += 0.02f; }, false},
        {"cooling type", [](TurretTemplate& t) { t.getWeapons().coolingType = 2; }, false},
        {"one more weapon", [](TurretTemplate& t) { t.getWeapons().addWeapon(armedWeapon()); }, false},
        {"weapons swapped",
         [](TurretTemplate& t) { std::swap(t.getWeapons().getWeapons()[0], t.getWeapons().getWeapons()[1]); }, false},
        {"a weapon's reach", [](TurretTemplate& t) { t.getWeapons().getWeapons()[0].reach += 1.0f; }, false},
        // The firing state and the texts are no part of what the turret is.
        {"heat", [](TurretTemplate& t) { t.getWeapons().heat = 5.0f; }, true},
        {"simultaneous shooting", [](TurretTemplate& t) { t.getWeapons().simultaneousShooting = true; }, true},
        {"descriptions", [](TurretTemplate& t) { t.getWeapons().descriptions.push_back("Hot"); }, true},
        {"flavour text", [](TurretTemplate& t) { t.getWeapons().flavorText = "Old"; }, true},
    };
    const TurretTemplate original = sampleTemplate();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.change);
        // Each case starts from a fresh copy, so changes do not add up from one case to the next.
        TurretTemplate changed = original;
        c.apply(changed);
        EXPECT_EQ(changed.equals(original), c.equal);
        // Equality has to give the same answer from both sides.
        EXPECT_EQ(original.equals(changed), c.equal);
    }
}

TEST(TurretTemplate, TheStreamFormIsTheKindSizeTurningSpeedWeaponsAndCrew)
{
    const TurretTemplate source = sampleTemplate();
    DataStream stream;
    source.serialize(stream);

    DataStream expected;
    // The 1 must be written as a 16-bit value: a plain int would take four bytes and shift
    // everything behind it.
    expected << uint16_t(1) << 1.5f << 0.3f << source.getWeapons() << source.getCrew();
    const std::vector<uint8_t> bytes = bytesOf(stream);
    EXPECT_EQ(bytes, bytesOf(expected));
    // The first ten bytes are spelled out because the comparison above uses the same stream
    // operators on both sides. In little-endian order they are 1 as 01 00, 1.5 (0x3FC00000) as 00
    // 00 C0 3F, and 0.3 (0x3E99999A) as 9A 99 99 3E.
    const std::vector<uint8_t> head(bytes.begin(), bytes.begin() + 10);
    EXPECT_EQ(head, (std::vector<uint8_t>{0x01, 0x00, 0x00, 0x00, 0xC0, 0x3F, 0x9A, 0x99, 0x99, 0x3E}));

    TurretTemplate read;
    read.deserialize(stream);
    // Nothing may be left over, or whatever follows a template in a longer stream would be read
    // from the wrong place.
    EXPECT_EQ(stream.getBytesLeft(), 0u);
    EXPECT_TRUE(read.equals(source));
    EXPECT_EQ(read.turningSpeed, 0.3f);
}

TEST(TurretTemplate, AStreamThatEndsInsideTheTemplateKeepsWhatWasRead)
{
    DataStream full;
    sampleTemplate().serialize(full);
    const std::vector<uint8_t> bytes = bytesOf(full);
    // Tries each proper prefix, from no bytes at all to one byte short of the whole.
    for (size_t length = 0; length < bytes.size(); ++length)
    {
        SCOPED_TRACE(length);
        DataStream cut = streamOf(std::vector<uint8_t>(bytes.begin(), bytes.begin() + long(length)));
        TurretTemplate read;
        EXPECT_THROW(read.deserialize(cut), std::out_of_range);
        // The kind takes bytes 0 and 1 and the size bytes 2 to 5, so from six bytes on the size is
        // complete and stays set although a later read throws.
        if (length >= 6)
        {
            EXPECT_EQ(read.size, 1.5f);
        }
    }
}

TEST(TurretTemplate, TheTableFormKeepsEverythingUnderThePrefixAndKey)
{
    const TurretTemplate source = sampleTemplate();
    DataBase database;
    source.saveToTable("inventory_", 3, database);
    EXPECT_NE(database.findTable("inventory_turret_templates"), nullptr);
    // The components get tables of their own with the key at the end of the name, whereas
    // templates of the same prefix share one table and are told apart by their row key.
    EXPECT_NE(database.findTable("inventory_turret_template_weapons_3"), nullptr);
    EXPECT_NE(database.findTable("inventory_turret_template_crew_3"), nullptr);
    EXPECT_EQ(database.getTable("inventory_turret_templates")->findKeyRow(3), 0);

    TurretTemplate read;
    read.loadFromTable("inventory_", 3, database);
    EXPECT_EQ(read.size, 1.5f);
    EXPECT_EQ(read.turningSpeed, 0.3f);
    EXPECT_EQ(read.getWeapons().getWeapons().size(), 2u);
    EXPECT_TRUE(read.equals(source));
}

TEST(TurretTemplate, ATableWithoutTurningSpeedsKeepsTheLoadersTurningSpeed)
{
    const TurretTemplate source = sampleTemplate();
    DataBase database;
    // The row is built by hand with a size and no turning speed. The component tables must carry
    // the names that loading derives from key 3.
    database.createTable("turret_templates", 5)->newRow(3).set("size", 2.0f);
    source.getWeapons().saveWeapons(database, "turret_template_weapons_3");
    source.getCrew().save(database, "turret_template_crew_3");

    TurretTemplate read;
    // A value other than the default 1.0, so that keeping it can be told from resetting it.
    read.turningSpeed = 0.7f;
    read.loadFromTable("", 3, database);
    EXPECT_EQ(read.size, 2.0f);
    EXPECT_EQ(read.turningSpeed, 0.7f);
    EXPECT_EQ(read.getCrew(), source.getCrew());
}

TEST(TurretTemplate, SavingAKeyTwiceLeavesTheFirstTablesAsTheyWere)
{
    DataBase database;
    sampleTemplate().saveToTable("", 3, database);
    TurretTemplate other;
    other.getWeapons().addWeapon(armedWeapon());
    EXPECT_EQ(errorOf([&] { other.saveToTable("", 3, database); }), "key already exists");
    EXPECT_EQ(database.getTable("turret_templates")->getRowCount(), 1u);
    // The first template has two weapons and the second only one, so two rows show that the failed
    // save stopped before it reached the component tables.
    EXPECT_EQ(database.getTable("turret_template_weapons_3_weapons")->getRowCount(), 2u);

    TurretTemplate read;
    read.loadFromTable("", 3, database);
    EXPECT_TRUE(read.equals(sampleTemplate()));
}

TEST(TurretTemplate, SavingOverAComponentTableFailsAfterTheRow)
{
    DataBase database;
    // Occupies the name that the weapons of key 3 need, so saving fails halfway.
    database.createTable("turret_template_weapons_3");
    EXPECT_EQ(errorOf([&] { sampleTemplate().saveToTable("", 3, database); }),
              "table turret_template_weapons_3 exists already");
    // The row was written before the weapons failed and is not taken back. The crew, which comes
    // after the weapons, has no table yet.
    const DataTable::Row row = database.getTable("turret_templates")->getRow(0);
    EXPECT_EQ(row.get("size", 0.0f), 1.5f);
    EXPECT_EQ(database.findTable("turret_template_crew_3"), nullptr);
}

TEST(TurretTemplate, LoadingFailsOnMissingOrDamagedTables)
{
    struct Case
    {
        const char* database;
        std::function<void(DataBase&)> prepare;
        std::string error;
        float size; // after the failed load, which starts from 9
    };
    const Case cases[] = {
        // Without the templates table the size is taken to be 0.5.
        {"empty", [](DataBase&) {}, "table turret_template_weapons_3 doesn't exist", 0.5f},
        {"another key", [](DataBase& d) { sampleTemplate().saveToTable("", 4, d); }, "turret template 3 not found",
         9.0f},
        {"a table without keys", [](DataBase& d) { d.createTable("turret_templates")->newRow(); }, "table has no keys",
         9.0f},
        {"no crew table",
         [](DataBase& d)
         {
             // Row and weapons are in place, so loading gets past both and fails at the crew, with
             // the size 2.0 already taken over.
             d.createTable("turret_templates", 5)->newRow(3).set("size", 2.0f);
             sampleTemplate().getWeapons().saveWeapons(d, "turret_template_weapons_3");
         },
         "table turret_template_crew_3 doesn't exist", 2.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.database);
        DataBase database;
        c.prepare(database);
        TurretTemplate read;
        read.size = 9.0f;
        EXPECT_EQ(errorOf([&] { read.loadFromTable("", 3, database); }), c.error);
        // A missing or unusable key is noticed before the size is assigned, which leaves the 9.
        // Failures in the component tables come later and leave the new size behind.
        EXPECT_EQ(read.size, c.size);
    }

    // The text key "3" does not stand in for the number 3: the lookup fails on the type of the
    // key, not on a missing row.
    DataBase textKeys;
    textKeys.createTable("turret_templates", 11)->newRow(std::string("3"));
    TurretTemplate read;
    EXPECT_THROW(read.loadFromTable("", 3, textKeys), std::bad_cast);
    DataBase otherKey;
    sampleTemplate().saveToTable("", 4, otherKey);
    EXPECT_THROW(read.loadFromTable("", 3, otherKey), std::out_of_range);
}
