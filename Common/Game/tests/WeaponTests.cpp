/*
 * Exercises a weapon's defaults and derived values, its copying and comparison, its trips through
 * a table row and a byte stream, and its firing. Two sample weapons, one holding a projectile and
 * one a beam, are written, read back into a fresh or deliberately different weapon, and compared
 * field by field, with the shot compared through its own stream form. Damaged rows and streams
 * show how far reading gets before it fails. The firing tests put a weapon in a turret, update its
 * transform, fire, and then look at the rays, shots and events left behind.
 */
#include "Components/ControlUnit.h"
#include "Components/tests/WeaponsTesting.h"
#include "Game/Weapon.h"
#include "Persistence/DataBase.h"
#include "Persistence/DataStream.h"
#include "Persistence/DataTable.h"
#include "Persistence/ValueEncoding.h"
#include "Persistence/tests/StreamTesting.h"
#include "Scene/Beam.h"
#include "Scene/Projectile.h"
#include "Scene/ShotPersistence.h"
#include "Utilities/Transforms.h"

#include <algorithm>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdexcept>
#include <typeinfo>

namespace
{
// A projectile weapon with five shot components of both value kinds.
Weapon projectileWeapon()
{
    // The fields get values other than zero or empty, so that one lost on its way through a table
    // or stream shows up in the comparison. Only continuous is left out, and the beam sample
    // covers that. The seed is negative so that its sign has to survive too.
    Weapon weapon;
    weapon.material = Material(MaterialType::Doredir);
    weapon.rarity = Rarity(RarityType::Exotic);
    weapon.localPosition = glm::vec3(1.0f, -2.0f, 0.5f);
    weapon.shotPosition = glm::vec3(0.0f, 0.0f, 3.0f);
    weapon.fireDelay = 0.25f;
    weapon.reach = 900.0f;
    weapon.recoil = 12.0f;
    weapon.shieldPenetration = 0.1f;
    weapon.shots = 2;
    weapon.appearance = 4;
    weapon.visualSeed = -77;
    weapon.seeker = true;
    weapon.icon = "data/textures/icons/missile-pod.png";
    weapon.name = "Rocket Launcher";
    weapon.prefix = "Seeker";
    weapon.sound = "launcher";

    Projectile projectile;
    projectile.component(ShotComponentType::Damage).number = 42.5f;
    projectile.component(ShotComponentType::DamageType).integer = 2;
    projectile.component(ShotComponentType::Explosion).number = 15.0f;
    // This component counts by being there: the firing tests ask only whether a shot has it, and
    // propertiesEqual ignores its value. An integer of 0 therefore still means present.
    projectile.component(ShotComponentType::ShieldPenetration).integer = 0;
    projectile.component(ShotComponentType::ImpactParticles).integer = 3;
    projectile.target = 1;
    projectile.maxTime = 6.0f;
    projectile.velocity = 150.0f;
    projectile.shape = 2;
    projectile.size = 1.5f;
    projectile.color = Color(0xFFFF8000u);
    weapon.shot.setProjectile(projectile);
    return weapon;
}

// The counterpart with a beam and continuous fire. It leaves both positions, the seeker flag and
// three of the four texts as they come, so plain values have to survive as well. Tests that read a
// projectile weapon also use it as their target, because a beam that is still there afterwards
// proves that the shot was not replaced.
Weapon beamWeapon()
{
    Weapon weapon;
    weapon.material = Material(MaterialType::Vantrel);
    weapon.rarity = Rarity(RarityType::Petty);
    weapon.fireDelay = 0.1f;
    weapon.reach = 600.0f;
    weapon.continuous = true;
    weapon.name = "Mining Laser";

    Beam beam;
    beam.component(ShotComponentType::Damage).number = 8.0f;
    beam.component(ShotComponentType::MiningEfficiency).number = 0.4f;
    beam.length = 600.0f;
    beam.shape = 1;
    beam.width = 0.5f;
    beam.auraWidth = 2.0f;
    beam.animationSpeed = 3.0f;
    beam.animationAcceleration = -1.0f;
    beam.innerColor = Color(0xFF00FF00u);
    beam.outerColor = Color(0x8000FF00u);
    weapon.shot.setBeam(beam);
    return weapon;
}

// The same components, whatever their order in the list.
void expectSameComponents(const Shot& read, const Shot& written)
{
    // The mask settles which kinds are present. The loop then asks for every kind, present or not,
    // so both sides must also answer alike for the absent ones.
    EXPECT_EQ(read.getComponentMask(), written.getComponentMask());
    for (int type = 0; type < shotComponentKinds; ++type)
    {
        const auto kind = static_cast<ShotComponentType>(type);
        EXPECT_EQ(read.getComponent(kind).integer, written.getComponent(kind).integer) << "component " << type;
    }
}

// Writes the shot in whichever of the two forms the holder has. Without a beam the projectile is
// dereferenced unchecked, so the holder must have one or the other.
std::vector<uint8_t> shotBytes(const ShotHolder& shot)
{
    DataStream stream;
    if (shot.getBeam())
        writeShot(stream, *shot.getBeam());
    else
        writeShot(stream, *shot.getProjectile());
    return bytesOf(stream);
}

// Every stored field, exactly; the shot by its full stream form.
void expectSameStoredFields(const Weapon& read, const Weapon& written)
{
    EXPECT_EQ(read.material, written.material);
    EXPECT_EQ(read.rarity, written.rarity);
    EXPECT_EQ(read.localPosition, written.localPosition);
    EXPECT_EQ(read.shotPosition, written.shotPosition);
    EXPECT_EQ(read.fireDelay, written.fireDelay);
    EXPECT_EQ(read.reach, written.reach);
    EXPECT_EQ(read.recoil, written.recoil);
    EXPECT_EQ(read.shieldPenetration, written.shieldPenetration);
    EXPECT_EQ(read.shots, written.shots);
    EXPECT_EQ(read.appearance, written.appearance);
    EXPECT_EQ(read.visualSeed, written.visualSeed);
    EXPECT_EQ(read.continuous, written.continuous);
    EXPECT_EQ(read.seeker, written.seeker);
    EXPECT_EQ(read.icon, written.icon);
    EXPECT_EQ(read.name, written.name);
    EXPECT_EQ(read.prefix, written.prefix);
    EXPECT_EQ(read.sound, written.sound);
    EXPECT_EQ(read.shot.getBeam() != nullptr, written.shot.getBeam() != nullptr);
    expectSameComponents(read.shot.getShot(), written.shot.getShot());
    // The rest of the shot's stream form follows its component list.
    const size_t fieldsAt = 12 + 8 * written.shot.getShot().getComponents().size();
    // The skipped part is 12 bytes of mask and count plus 8 for each component; for the five of
    // projectileWeapon that is 12 + 40 = 52. Those bytes may differ when the list order does, and
    // the components were already compared by kind above.
    const std::vector<uint8_t> readShot = shotBytes(read.shot);
    const std::vector<uint8_t> writtenShot = shotBytes(written.shot);
    // Has to be fatal: std::equal below gets no end for the written bytes, so a shorter written
    // shot would be read past its end. It leaves only this function, and the calling test carries
    // on.
    ASSERT_EQ(readShot.size(), writtenShot.size());
    EXPECT_TRUE(std::equal(readShot.begin() + fieldsAt, readShot.end(), writtenShot.begin() + fieldsAt));
    EXPECT_TRUE(read.propertiesEqual(written));
}

DataStream streamOfWeapon(const Weapon& weapon)
{
    DataStream stream;
    stream << weapon;
    return stream;
}

// A table with one empty row, ready to be written or read. The table member refers into base and
// is made from it, so base must stay declared first: members are built in the order of their
// declaration.
struct WeaponTable
{
    DataBase base;
    DataTable& table = *base.createTable("weapons");

    WeaponTable() { table.newRow(); }
};

// The message of an expected refusal; a cast failure by its type, whose
// message the library chooses.
template <typename Call> std::string failureOf(Call call)
{
    // Both named types derive from std::exception, so their handlers must come before the general
    // one, which would otherwise return the library's own message. A call that throws nothing
    // gives an empty text, and the damaged stream test relies on that for its unknown tag.
    try
    {
        call();
    }
    catch (const std::bad_cast&)
    {
        return "std::bad_cast";
    }
    catch (const std::out_of_range&)
    {
        return "std::out_of_range";
    }
    catch (const std::exception& error)
    {
        return error.what();
    }
    return "";
}

// Only compared, never reached through.
cp::Weapons* someOwner()
{
    // Static, so that every call gives the same address and the results of two calls compare
    // equal.
    static int anything = 0;
    return reinterpret_cast<cp::Weapons*>(&anything);
}
} // namespace

TEST(Weapon, ANewWeaponHasTheRecordDefaults)
{
    const Weapon weapon(someOwner());
    EXPECT_EQ(weapon.owner, someOwner());
    EXPECT_EQ(weapon.transform, Matrix());
    EXPECT_EQ(weapon.material.tier, 0);
    EXPECT_EQ(weapon.rarity, Rarity(RarityType::Common));
    EXPECT_EQ(weapon.localPosition, glm::vec3(0.0f));
    EXPECT_EQ(weapon.fireDelay, 0.0f);
    EXPECT_EQ(weapon.reach, 0.0f);
    EXPECT_EQ(weapon.shots, 1);
    EXPECT_EQ(weapon.visualSeed, 0);
    EXPECT_FALSE(weapon.continuous);
    EXPECT_FALSE(weapon.seeker);
    // The joined text is empty only if all four texts are.
    EXPECT_EQ(weapon.icon + weapon.name + weapon.prefix + weapon.sound, "");
    ASSERT_NE(weapon.shot.getProjectile(), nullptr);
    EXPECT_EQ(shotBytes(weapon.shot), shotBytes(ShotHolder()));
    EXPECT_EQ(Weapon().owner, nullptr);
}

TEST(Weapon, ACopyKeepsTheOwnerAndHasItsOwnShot)
{
    Weapon original = projectileWeapon();
    original.owner = someOwner();
    Weapon copy = original;
    EXPECT_EQ(copy.owner, someOwner());
    expectSameStoredFields(copy, original);

    // One change goes to a projectile field and one to the component list. If the two weapons
    // shared a shot, or only its list, the original would no longer show its velocity of 150 or
    // its damage of 42.5.
    copy.shot.getProjectile()->velocity = 1.0f;
    copy.shot.getShot().removeComponent(ShotComponentType::Damage);
    EXPECT_EQ(original.shot.getProjectile()->velocity, 150.0f);
    EXPECT_EQ(original.shot.getShot().getComponent(ShotComponentType::Damage).number, 42.5f);
}

TEST(Weapon, ArmedUnarmedAndDps)
{
    struct Case
    {
        const char* name;
        float damage;
        float miningEfficiency; // negative: no such component
        bool armed;
    };
    // Being armed takes damage and no mining efficiency above 0: damage 10 with an efficiency of 0
    // is armed, damage 10 with 0.5 is not.
    const Case cases[] = {
        {"no damage", 0.0f, -1.0f, false},    {"damage 0 given", 0.0f, 0.0f, false},
        {"damage", 10.0f, -1.0f, true},       {"damage with mining efficiency 0", 10.0f, 0.0f, true},
        {"mining laser", 10.0f, 0.5f, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Weapon weapon;
        // Asking component() for a kind adds it when it is missing, so each call is made only
        // where the row wants the component to exist.
        Shot& shot = weapon.shot.getShot();
        if (c.damage != 0.0f)
            shot.component(ShotComponentType::Damage).number = c.damage;
        if (c.miningEfficiency >= 0.0f)
            shot.component(ShotComponentType::MiningEfficiency).number = c.miningEfficiency;
        EXPECT_EQ(weapon.isArmed(), c.armed);
        EXPECT_EQ(weapon.isUnarmed(), !c.armed);
    }

    Weapon weapon;
    weapon.shot.getShot().component(ShotComponentType::Damage).number = 10.0f;
    weapon.shots = 3;
    weapon.fireDelay = 0.5f;
    // Damage times shots, divided by the fire delay: 10 * 3 / 0.5 = 60. These numbers are exact as
    // floats, so plain equality will do.
    EXPECT_EQ(weapon.dps(), 60.0f);
}

TEST(Weapon, PropertiesEqualIgnoresPlacementAndTinyDifferences)
{
    struct Case
    {
        const char* name;
        std::function<void(Weapon&)> change;
        bool equal;
    };
    // Rows marked true change something outside the compared properties or stay within the
    // tolerance for numbers: a difference of 0.005 passes, 0.02 does not. Texts and colours have
    // no such slack, so a trailing space or one step in the lowest colour byte counts. Shield
    // penetration is compared by presence alone: a new value passes, removing it does not. An
    // added component makes a difference even at its default value.
    const Case cases[] = {
        {"nothing", [](Weapon&) {}, true},
        {"local position", [](Weapon& w) { w.localPosition.x += 5.0f; }, true},
        {"shot position", [](Weapon& w) { w.shotPosition.z += 5.0f; }, true},
        {"transform", [](Weapon& w) { w.transform.setPosition(glm::vec3(9.0f)); }, true},
        {"owner", [](Weapon& w) { w.owner = someOwner(); }, true},
        {"projectile time", [](Weapon& w) { w.shot.getProjectile()->time = 3.0f; }, true},
        {"projectile position", [](Weapon& w) { w.shot.getShot().position.x = 3.0f; }, true},
        {"fire delay by 0.005", [](Weapon& w) { w.fireDelay += 0.005f; }, true},
        {"damage by 0.005", [](Weapon& w) { w.shot.getShot().component(ShotComponentType::Damage).number += 0.005f; },
         true},
        {"shield penetration value",
         [](Weapon& w) { w.shot.getShot().component(ShotComponentType::ShieldPenetration).integer = 9; }, true},
        {"fire delay by 0.02", [](Weapon& w) { w.fireDelay += 0.02f; }, false},
        {"reach", [](Weapon& w) { w.reach += 1.0f; }, false},
        {"material", [](Weapon& w) { w.material = Material(MaterialType::Iron); }, false},
        {"rarity", [](Weapon& w) { w.rarity = Rarity(RarityType::Legendary); }, false},
        {"seeker", [](Weapon& w) { w.seeker = false; }, false},
        {"name", [](Weapon& w) { w.name = "Rocket Launcher "; }, false},
        {"sound", [](Weapon& w) { w.sound = ""; }, false},
        {"projectile target", [](Weapon& w) { w.shot.getProjectile()->target = 0; }, false},
        {"projectile velocity", [](Weapon& w) { w.shot.getProjectile()->velocity += 0.5f; }, false},
        {"projectile colour", [](Weapon& w) { w.shot.getProjectile()->color = Color(0xFFFF8001u); }, false},
        {"component 15 value",
         [](Weapon& w) { w.shot.getShot().component(ShotComponentType::ImpactParticles).integer = 4; }, false},
        {"damage by 0.02", [](Weapon& w) { w.shot.getShot().component(ShotComponentType::Damage).number += 0.02f; },
         false},
        {"without shield penetration",
         [](Weapon& w) { w.shot.getShot().removeComponent(ShotComponentType::ShieldPenetration); }, false},
        {"an added component at its default",
         [](Weapon& w) { w.shot.getShot().component(ShotComponentType::HullDamageMultiplier).number = 1.0f; }, false},
        {"a beam", [](Weapon& w) { w.shot.setBeam(Beam()); }, false},
    };
    const Weapon original = projectileWeapon();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Weapon changed = original;
        c.change(changed);
        // Asked both ways round, because a comparison that walked only one side's component list
        // would miss an entry that just the other side has.
        EXPECT_EQ(changed.propertiesEqual(original), c.equal);
        EXPECT_EQ(original.propertiesEqual(changed), c.equal);
    }

    // The same step of 0.005, now on a delay of 1.0 instead of 0.25, must pass as well.
    Weapon slower;
    slower.fireDelay = 1.0f;
    Weapon slightlySlower = slower;
    slightlySlower.fireDelay = 1.005f;
    EXPECT_TRUE(slower.propertiesEqual(slightlySlower));

    Weapon beam = beamWeapon();
    Weapon narrower = beam;
    narrower.shot.getBeam()->auraWidth += 0.5f;
    // A beam's own fields take part too: a separately built sample is equal, while an aura width
    // of 2.5 instead of 2.0 is not.
    EXPECT_TRUE(beam.propertiesEqual(beamWeapon()));
    EXPECT_FALSE(beam.propertiesEqual(narrower));
}

TEST(Weapon, TableRoundTripsKeepEveryStoredField)
{
    for (const Weapon& written : {projectileWeapon(), beamWeapon()})
    {
        SCOPED_TRACE(written.name);
        WeaponTable rows;
        rows.table.newRow();
        // The weapon is expected in the row added last. A writer that went to row 0 would fail the
        // two name checks below.
        rows.table.getRow(1).set("unrelated", 1);
        Weapon::saveToTable(rows.table, written);
        // 0 marks a projectile and 1 a beam; the fallback of -1 would show that the column was
        // never made.
        EXPECT_EQ(rows.table.get("shot_type", -1), written.shot.getBeam() ? 1 : 0);
        // The columns were made for both rows; the first keeps their defaults.
        EXPECT_EQ(rows.table.getRow(0).get("name", "missing"), "");
        EXPECT_EQ(rows.table.getRow(1).get("name", "missing"), written.name);

        Weapon read;
        Weapon::loadFromTable(rows.table, read);
        expectSameStoredFields(read, written);
    }
}

TEST(Weapon, ARowWithoutColumnsReadsTheStoredDefaults)
{
    WeaponTable rows;
    rows.table.set("unrelated", 1);
    // Starting from a filled weapon shows that a missing column writes its default over the old
    // value: the reach drops from 600 to 0 and the beam gives way to a new projectile. These
    // defaults are not those of a new weapon: the fire delay reads as 1 instead of 0, the rarity
    // as Petty instead of Common.
    Weapon read = beamWeapon();
    Weapon::loadFromTable(rows.table, read);

    EXPECT_EQ(read.rarity, Rarity(RarityType::Petty));
    EXPECT_EQ(read.fireDelay, 1.0f);
    EXPECT_EQ(read.material.tier, 0);
    EXPECT_EQ(read.reach, 0.0f);
    EXPECT_EQ(read.shots, 1);
    EXPECT_FALSE(read.continuous);
    EXPECT_EQ(read.name, "");
    ASSERT_NE(read.shot.getProjectile(), nullptr);
    EXPECT_EQ(shotBytes(read.shot), shotBytes(ShotHolder()));
}

TEST(Weapon, AnUnknownShotTypeKeepsTheHeldShot)
{
    WeaponTable rows;
    Weapon::saveToTable(rows.table, projectileWeapon());
    // Neither 0 nor 1, so no shot is built from the row. The other fields are still taken, which
    // is why the name changes while the beam stays.
    rows.table.set("shot_type", 2);
    Weapon read = beamWeapon();
    Weapon::loadFromTable(rows.table, read);
    EXPECT_EQ(read.name, "Rocket Launcher");
    ASSERT_NE(read.shot.getBeam(), nullptr);
    EXPECT_EQ(shotBytes(read.shot), shotBytes(beamWeapon().shot));
}

TEST(Weapon, ADamagedRowFailsAndKeepsTheFieldsNotYetRead)
{
    // A column of the wrong kind stops the writer there, as it stops the reader.
    const auto columnsUpTo = [](DataTable& table)
    { EXPECT_EQ(failureOf([&] { Weapon::saveToTable(table, projectileWeapon()); }), "std::bad_cast"); };
    struct Case
    {
        const char* name;
        std::function<void(DataTable&)> write;
        const char* error;
        // What the reader took before the failure, else what the target held.
        float fireDelayAfter;
        float recoilAfter;
    };
    // The expected values follow from the reading order. A bad material stops the reader before
    // the fire delay, so 7 and 77 both stay. A bad reach comes after the fire delay but before the
    // recoil, giving 0.25 and 77. A bad name comes after both, giving 0.25 and 12. The prefix and
    // the shot are read later still, so no row changes them.
    const Case cases[] = {
        {"material 7",
         [](DataTable& t)
         {
             Weapon::saveToTable(t, projectileWeapon());
             t.set("material", 7);
         },
         "Invalid material type: 7", 7.0f, 77.0f},
        {"material -1",
         [](DataTable& t)
         {
             Weapon::saveToTable(t, projectileWeapon());
             t.set("material", -1);
         },
         "Invalid material type: -1", 7.0f, 77.0f},
        {"reach holding ints",
         [&](DataTable& t)
         {
             // Setting the column first fixes its kind as int. The float that saveToTable brings
             // then fails there, with the earlier columns already written for the reader to take.
             t.set("reach", 5);
             columnsUpTo(t);
         },
         "std::bad_cast", 0.25f, 77.0f},
        {"name holding floats",
         [&](DataTable& t)
         {
             t.set("name", 1.0f);
             columnsUpTo(t);
         },
         "std::bad_cast", 0.25f, 12.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        WeaponTable rows;
        c.write(rows.table);
        Weapon read;
        // The sample row holds 0.25 and 12 in these two fields, so a kept value can be told from
        // one that was read.
        read.fireDelay = 7.0f;
        read.recoil = 77.0f;
        read.prefix = "kept";
        read.shot.setBeam(Beam());
        EXPECT_EQ(failureOf([&] { Weapon::loadFromTable(rows.table, read); }), c.error);
        EXPECT_EQ(read.fireDelay, c.fireDelayAfter);
        EXPECT_EQ(read.recoil, c.recoilAfter);
        EXPECT_EQ(read.prefix, "kept");
        EXPECT_NE(read.shot.getBeam(), nullptr);
    }
}

TEST(Weapon, StreamsItsFieldsInOrderBeforeTheShot)
{
    Weapon weapon;
    weapon.material = Material(MaterialType::Doredir);
    weapon.rarity = Rarity(RarityType::Petty);
    weapon.localPosition = glm::vec3(1.0f, 0.0f, 0.0f);
    weapon.shotPosition = glm::vec3(0.0f, 0.0f, 2.0f);
    weapon.fireDelay = 0.5f;
    weapon.reach = 4.0f;
    weapon.shieldPenetration = 1.0f;
    weapon.shots = 3;
    weapon.appearance = 2;
    weapon.visualSeed = -2;
    weapon.continuous = true;
    weapon.name = "ab";
    weapon.sound = "c";
    weapon.shot.setBeam(Beam());

    // Numbers are little-endian: 0.5 is 0x3F000000 and appears as 00 00 00 3F, while -2 appears as
    // FE FF FF FF. Material and rarity take one byte each. A text is a four-byte length followed
    // by its characters, without a terminator, so an empty one is four zero bytes.
    std::vector<uint8_t> expected = {
        0x03, 0xFF,                                                             // material, rarity
        0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, // local position
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x40, // shot position
        0x00, 0x00, 0x00, 0x3F, 0x00, 0x00, 0x80, 0x40, 0x00, 0x00, 0x00, 0x00, // delay, reach, recoil
        0x00, 0x00, 0x80, 0x3F,                                                 // shield penetration
        0x03, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0xFE, 0xFF, 0xFF, 0xFF, // shots, look, seed
        0x01, 0x00,                                                             // continuous, seeker
        0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 'a',  'b',              // icon, name
        0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 'c',                    // prefix, sound
        0x01,                                                                   // beam
    };
    // The beam's bytes come from writeShot itself, so this test pins down the tag and the place of
    // the shot, not the layout within it.
    const std::vector<uint8_t> beam = shotBytes(weapon.shot);
    expected.insert(expected.end(), beam.begin(), beam.end());
    EXPECT_EQ(bytesOf(streamOfWeapon(weapon)), expected);

    // Empty texts: 2 + 24 + 16 + 12 + 2 + 16 + 1 bytes, then the projectile.
    EXPECT_EQ(streamOfWeapon(Weapon()).getBuffer().size(), 73u + shotBytes(ShotHolder()).size());
}

TEST(Weapon, StreamRoundTripsKeepEveryStoredField)
{
    for (const Weapon& written : {projectileWeapon(), beamWeapon()})
    {
        SCOPED_TRACE(written.name);
        DataStream stream = streamOfWeapon(written);
        Weapon read;
        stream >> read;
        // Reading must use up exactly what writing produced, or whatever followed the weapon in a
        // stream would be read from the wrong place.
        EXPECT_EQ(stream.getBytesLeft(), 0u);
        expectSameStoredFields(read, written);
    }
}

TEST(Weapon, EveryCutStreamFailsAsAnOverrun)
{
    const std::vector<uint8_t> bytes = bytesOf(streamOfWeapon(projectileWeapon()));
    // Takes every proper prefix, from the empty stream to one byte short of the whole, so that the
    // cut falls once at each position, inside numbers and texts as well as between them.
    for (size_t length = 0; length < bytes.size(); ++length)
    {
        SCOPED_TRACE(length);
        DataStream stream = streamOf(std::vector<uint8_t>(bytes.begin(), bytes.begin() + length));
        Weapon read = beamWeapon();
        EXPECT_EQ(failureOf([&] { stream >> read; }), "std::out_of_range");
        // The shot is read aside: a cut one never replaces the held beam.
        EXPECT_NE(read.shot.getBeam(), nullptr);
    }
}

TEST(Weapon, ADamagedStreamIsRefusedAndAnUnknownTagKeepsTheShot)
{
    const std::vector<uint8_t> bytes = bytesOf(streamOfWeapon(projectileWeapon()));
    // The shot comes last and its one-byte tag sits directly before it.
    const size_t tagAt = bytes.size() - shotBytes(projectileWeapon().shot).size() - 1;
    struct Case
    {
        const char* name;
        size_t at;
        uint8_t byte;
        const char* error;
        size_t bytesLeft;
    };
    const size_t shotSize = bytes.size() - tagAt - 1;
    // The material is the first byte and is refused at once, leaving all the others unread. The
    // first component type lies at tagAt + 13, past one tag byte and 12 bytes of mask and count.
    // Its refusal leaves shotSize - 20, so that component's value has been read as well: 12 + 8 =
    // 20. An unknown tag raises no error; reading ends there, and the shot's bytes remain in the
    // stream.
    const Case cases[] = {
        {"material 0x80", 0, 0x80, "Invalid material type: -128", bytes.size() - 1},
        {"material 0xFF", 0, 0xFF, "Invalid material type: -1", bytes.size() - 1},
        {"material 7", 0, 0x07, "Invalid material type: 7", bytes.size() - 1},
        // The first component's type, behind the mask and the count.
        {"shot component type 20", tagAt + 13, 20, "invalid shot component type: 20", shotSize - 20},
        {"tag 2", tagAt, 0x02, "", shotSize},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> damaged = bytes;
        damaged[c.at] = c.byte;
        DataStream stream = streamOf(damaged);
        Weapon read = beamWeapon();
        EXPECT_EQ(failureOf([&] { stream >> read; }), c.error);
        EXPECT_EQ(stream.getBytesLeft(), c.bytesLeft);
        // A bad first byte fails before the name is read. The other rows get as far as the shot,
        // by which time the name has been taken.
        EXPECT_EQ(read.name, c.at == 0 ? "Mining Laser" : "Rocket Launcher");
        ASSERT_NE(read.shot.getBeam(), nullptr);
        EXPECT_EQ(shotBytes(read.shot), shotBytes(beamWeapon().shot));
    }
}

namespace
{
// An armed turret whose one weapon sits at (1, 2, 3) on a holder moved to
// (10, 0, 0) and turned a quarter about y, its muzzle 2 ahead, and a craft
// with a control unit that owns the shots.
struct FiringTurret : ArmedTurret
{
    FiringTurret()
    {
        // The turn matters for the transform test: with a mere shift, the local and the holder's
        // matrix would give the same product in either order.
        holder.frame = translate(rotate(Matrix(), 1.5707964f, {0, 1, 0}), {10, 0, 0});
        EntityDescriptor craftDescriptor;
        craftDescriptor.addComponent(cp::ControlUnit());
        craft = scene.createEntity(craftDescriptor);
        // The object a seeker has to pick up. It differs from the sample projectile's own target,
        // so a replaced target can be told from a kept one.
        craft->get<cp::ControlUnit>().setSelectedObject(42);
        holder.parentIndex = craft->getIndex();
        holder.factionIndex = 7;
    }

    // Returns the weapon stored in the turret, which is the one to change and fire; the argument
    // is only its pattern. Both positions are overwritten, whatever the caller set. The transform
    // is updated after adding, because it needs the holder's frame, which a weapon without an
    // owner does not have.
    Weapon& arm(Weapon weapon)
    {
        weapon.localPosition = {1, 2, 3};
        weapon.shotPosition = {0, 0, 2};
        Weapon& stored = weapons().addWeapon(weapon);
        stored.updateTransform();
        return stored;
    }

    Entity* craft = nullptr;
};
} // namespace

TEST(Weapon, TheTransformIsTheLocalPositionInTheHoldersFrame)
{
    FiringTurret turret;
    Weapon& weapon = turret.arm(Weapon());
    EXPECT_EQ(weapon.transform, translate(Matrix(), {1, 2, 3}) * turret.holder.frame);
    // Without an owner there is no frame to apply, and the local position alone makes the
    // transform.
    Weapon loose;
    loose.localPosition = {1, 2, 3};
    loose.updateTransform();
    EXPECT_EQ(loose.transform, translate(Matrix(), {1, 2, 3}));
}

TEST(Weapon, ASalvoFiresEveryShotFromTheMuzzleOnlyWhenTheLineIsFree)
{
    for (const bool free : {true, false})
    {
        SCOPED_TRACE(free);
        FiringTurret turret;
        turret.holder.lineOfFireFree = free;
        Weapon gun = namedWeapon("Gun", 1.0f);
        gun.shots = 3;
        Weapon& weapon = turret.arm(gun);
        weapon.fire();

        const glm::vec3 origin = weapon.transform.transformCoord({0, 0, 2});
        const glm::vec3 look = weapon.transform.getLook();
        ASSERT_EQ(turret.holder.rays.size(), 1u);
        // One ray serves the whole salvo of three. It starts one look vector ahead of the muzzle,
        // whereas the shots below start at the muzzle itself.
        EXPECT_EQ(turret.holder.rays[0].origin, origin + look);
        EXPECT_EQ(turret.holder.rays[0].direction, look * 1000.0f);
        ASSERT_EQ(turret.scene.getShots().size(), free ? 3u : 0u);
        for (const Shot* shot : turret.scene.getShots())
        {
            EXPECT_EQ(shot->position, origin);
            EXPECT_EQ(shot->direction, look);
        }
        // The receiver hears of exactly the shots that entered the scene, in the same order. With
        // the line blocked, both lists are empty.
        EXPECT_EQ(turret.receiver.shots, turret.scene.getShots());
    }
}

TEST(Weapon, AShotCopiesTheHeldOneAndCarriesTheHoldersCraftAndFaction)
{
    FiringTurret turret;
    Weapon& weapon = turret.arm(projectileWeapon());
    // Turns off what could make the fired shot differ from the held one: a seeker would swap the
    // target for 42, and the sample's chance of 0.1 could affect the shield penetration component.
    weapon.seeker = false;
    weapon.shieldPenetration = 0.0f;
    weapon.fireShot({1, 2, 3}, {0, 1, 0});

    ASSERT_EQ(turret.scene.getProjectiles().size(), 1u);
    const Projectile& made = *turret.scene.getProjectiles()[0];
    const Projectile& held = *weapon.shot.getProjectile();
    expectSameComponents(made, held);
    EXPECT_EQ(made.target, held.target);
    EXPECT_EQ(made.velocity, held.velocity);
    EXPECT_EQ(made.maxTime, held.maxTime);
    EXPECT_EQ(made.color, held.color);
    EXPECT_EQ(made.position, glm::vec3(1, 2, 3));
    EXPECT_EQ(made.direction, glm::vec3(0, 1, 0));
    EXPECT_EQ(made.craft, turret.craft->getIndex());
    EXPECT_EQ(made.faction, 7);
    EXPECT_THAT(turret.log, testing::ElementsAre("onFire Rocket Launcher " + textOf(turret.craft->getIndex()) + " 7"));
    // The weapon's own shot stays as it was.
    EXPECT_EQ(held.craft, 0);
}

TEST(Weapon, ASeekerAimsAtTheCraftsSelectedObjectWhenThereIsOne)
{
    struct Case
    {
        const char* name;
        bool seeker;
        bool craftKnown;
        int32_t target;
    };
    // The held projectile aims at 1.
    const Case cases[] = {
        {"seeker", true, true, 42},
        {"no seeker", false, true, 1},
        {"craft not in the scene", true, false, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        FiringTurret turret;
        if (!c.craftKnown)
            turret.holder.parentIndex = -1;
        Weapon& weapon = turret.arm(projectileWeapon());
        weapon.seeker = c.seeker;
        weapon.fireShot({0, 0, 0}, {0, 0, 1});
        ASSERT_EQ(turret.scene.getProjectiles().size(), 1u);
        EXPECT_EQ(turret.scene.getProjectiles()[0]->target, c.target);
    }
}

TEST(Weapon, AContinuousBeamGetsShapeZero)
{
    for (const bool continuous : {true, false})
    {
        SCOPED_TRACE(continuous);
        FiringTurret turret;
        Weapon& weapon = turret.arm(beamWeapon());
        weapon.continuous = continuous;
        weapon.fireShot({0, 0, 0}, {0, 0, 1});
        ASSERT_EQ(turret.scene.getBeams().size(), 1u);
        const Beam& made = *turret.scene.getBeams()[0];
        // The sample beam has shape 1. Continuous fire sets the shape to 0 in the fired beam and
        // leaves its length and colour alone.
        EXPECT_EQ(made.shape, continuous ? 0 : 1);
        EXPECT_EQ(made.length, 600.0f);
        EXPECT_EQ(made.outerColor, Color(0x8000FF00u));
    }
}

TEST(Weapon, ShieldPenetrationIsDrawnPerShot)
{
    struct Case
    {
        float probability;
        size_t penetrating;
    };
    // Chances of 0 and 1 make the random draw certain, so the counts can be exact: none of the 50
    // shots or all of them. The gun's own shot must lack the component, or the first row would
    // count 50.
    const Case cases[] = {{0.0f, 0}, {1.0f, 50}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.probability);
        FiringTurret turret;
        Weapon gun = namedWeapon("Gun", 1.0f);
        gun.shots = 50;
        gun.shieldPenetration = c.probability;
        turret.arm(gun).fire();
        ASSERT_EQ(turret.scene.getShots().size(), 50u);
        size_t penetrating = 0;
        for (const Shot* shot : turret.scene.getShots())
            penetrating += shot->hasComponent(ShotComponentType::ShieldPenetration) ? 1 : 0;
        EXPECT_EQ(penetrating, c.penetrating);
    }
}

TEST(Weapon, WithoutAnOwnerInASceneNothingIsFired)
{
    // With no owner, both calls simply have to return; getting past them is the check.
    Weapon loose = namedWeapon("Gun", 1.0f);
    loose.fire();
    loose.fireShot({0, 0, 0}, {0, 0, 1});
    // Has a holder but belongs to no entity in a scene. The line of fire is still tested, hence
    // the single ray, but there is no scene to take a shot.
    cp::Weapons outside;
    FakeWeaponsHolder holder;
    outside.holder = &holder;
    Weapon& weapon = outside.addWeapon(loose);
    weapon.fire();
    EXPECT_EQ(holder.rays.size(), 1u);
}
