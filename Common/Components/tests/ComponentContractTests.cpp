// What every logic component promises, in one typed suite: the factory
// makes its class for its id; a clone copies data, type and owner reference;
// the full form reads back exactly and a shorter one fails with the stream's
// error; the update form is the full form, nothing or a fixed record; the
// table form reads back; a column of the right name but another type is a
// bad cast.
#include "Components/Asleep.h"
#include "Components/BoundingBox.h"
#include "Components/BoundingSphere.h"
#include "Components/BspTree.h"
#include "Components/CargoBay.h"
#include "Components/Children.h"
#include "Components/ComponentFactory.h"
#include "Components/ControlUnit.h"
#include "Components/Crew.h"
#include "Components/DockingPositions.h"
#include "Components/Engine.h"
#include "Components/Entity.h"
#include "Components/EntityType.h"
#include "Components/Hangar.h"
#include "Components/HyperspaceEngine.h"
#include "Components/Intersection.h"
#include "Components/LifeSupport.h"
#include "Components/LocalPositioner.h"
#include "Components/Name.h"
#include "Components/Owner.h"
#include "Components/ParentEntity.h"
#include "Components/Position.h"
#include "Components/Radar.h"
#include "Components/Scanners.h"
#include "Components/ScriptCallback.h"
#include "Components/Shield.h"
#include "Components/ShipSystem.h"
#include "Components/StatsBonuses.h"
#include "Components/StructuralIntegrity.h"
#include "Components/Thrusters.h"
#include "Components/Title.h"
#include "Components/Turret.h"
#include "Components/Turrets.h"
#include "Components/Velocity.h"
#include "Components/Weapons.h"
#include "Game/SystemUpgradeTemplate.h"
#include "Game/Weapon.h"
#include "Persistence/DataBase.h"
#include "Persistence/DataStream.h"
#include "Persistence/DataTable.h"
#include "Persistence/ValueEncoding.h"
#include "Persistence/tests/StreamTesting.h"
#include "Utilities/Transforms.h"

#include <gtest/gtest.h>
#include <memory>
#include <typeinfo>

namespace
{

// Per class: a component away from its defaults, the length of its full
// form, whether its update form repeats the full form (or else, when given,
// its updateBytes), and one of its table columns (null for none).
template <typename T> struct Sample;

// With updateForm false and no updateBytes, the round-trip test expects the update to be empty.
template <> struct Sample<cp::EntityType>
{
    static std::unique_ptr<cp::EntityType> make() { return std::make_unique<cp::EntityType>(3, nullptr); }
    static constexpr size_t fullSize = 4;
    static constexpr bool updateForm = false;
    static constexpr const char* column = "entity_type";
};

template <> struct Sample<cp::Position>
{
    static std::unique_ptr<cp::Position> make()
    {
        auto position = std::make_unique<cp::Position>();
        // Reading rebuilds the axes, which keeps only these free of negative zeros.
        position->setEntityPosition(EntityPosition({1, 2, 3}, {0, 0.5f, 0}, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}));
        // The half does not fit in a float, whose neighbours are 64 apart at this magnitude, so
        // reading or copying the translation at lower precision would not go unnoticed.
        position->moveBy(glm::dvec3(0, 0, 1e9 + 0.5));
        position->update(0.25f);
        return position;
    }
    static constexpr size_t fullSize = 124;
    static constexpr bool updateForm = true;
    static constexpr const char* column = "translation";
};

template <> struct Sample<cp::Asleep>
{
    static std::unique_ptr<cp::Asleep> make()
    {
        auto asleep = std::make_unique<cp::Asleep>();
        asleep->fallAsleep();
        return asleep;
    }
    static constexpr size_t fullSize = 1;
    static constexpr bool updateForm = false;
    static constexpr const char* column = "asleep";
};

template <> struct Sample<cp::Velocity>
{
    static std::unique_ptr<cp::Velocity> make()
    {
        auto velocity = std::make_unique<cp::Velocity>();
        velocity->setVelocity(glm::dvec3(1e9 + 0.5, -2, 3));
        velocity->setAngularVelocity({0, 1, 0}, 0.75f);
        return velocity;
    }
    // Three doubles for the velocity, three floats for the axis and one for the angle's speed: 24
    // + 12 + 4.
    static constexpr size_t fullSize = 40;
    static constexpr bool updateForm = true;
    static constexpr const char* column = "axis";
};

template <> struct Sample<cp::Owner>
{
    static std::unique_ptr<cp::Owner> make()
    {
        auto owner = std::make_unique<cp::Owner>();
        owner->setFactionIndex(12);
        return owner;
    }
    static constexpr size_t fullSize = 4;
    static constexpr bool updateForm = true;
    static constexpr const char* column = "faction";
};

template <> struct Sample<cp::Children>
{
    // Nothing is written, so the sample is left empty. For a form of 0 bytes the early-end test
    // has no prefix to try, and the null column ends the column test at once.
    static std::unique_ptr<cp::Children> make() { return std::make_unique<cp::Children>(); }
    static constexpr size_t fullSize = 0;
    static constexpr bool updateForm = false;
    static constexpr const char* column = nullptr;
};

template <> struct Sample<cp::Name>
{
    static std::unique_ptr<cp::Name> make()
    {
        auto name = std::make_unique<cp::Name>();
        name->setName("Aurel");
        return name;
    }
    // A string takes four bytes for its length and then its characters, so "Aurel" needs 4 + 5.
    // The same sum gives 4 + 9 = 13 for the title "Freighter".
    static constexpr size_t fullSize = 9;
    static constexpr bool updateForm = false;
    static constexpr const char* column = "name";
};

template <> struct Sample<cp::Title>
{
    static std::unique_ptr<cp::Title> make()
    {
        auto title = std::make_unique<cp::Title>();
        title->setTitle("Freighter");
        return title;
    }
    static constexpr size_t fullSize = 13;
    static constexpr bool updateForm = true;
    static constexpr const char* column = "title";
};

template <> struct Sample<cp::LocalPositioner>
{
    static std::unique_ptr<cp::LocalPositioner> make()
    {
        auto positioner = std::make_unique<cp::LocalPositioner>();
        positioner->setLocalTransform(translate(Matrix(), {1, -2, 3}));
        return positioner;
    }
    static constexpr size_t fullSize = 28;
    static constexpr bool updateForm = false;
    static constexpr const char* column = "local_position";
};

template <> struct Sample<cp::ParentEntity>
{
    static std::unique_ptr<cp::ParentEntity> make()
    {
        auto link = std::make_unique<cp::ParentEntity>();
        // A bare index is enough; no scene and no parent entity have to exist.
        link->setParentIndex(42);
        return link;
    }
    static constexpr size_t fullSize = 4;
    static constexpr bool updateForm = false;
    static constexpr const char* column = "parent";
};

// The volumes and the intersection store nothing: they are rebuilt from plan and position.
template <typename T> struct StatelessSample
{
    static std::unique_ptr<T> make() { return std::make_unique<T>(); }
    // The zero is checked by the round-trip test, so a class that starts to write a byte needs a
    // Sample of its own.
    static constexpr size_t fullSize = 0;
    static constexpr bool updateForm = false;
    static constexpr const char* column = nullptr;
};

template <> struct Sample<cp::BoundingSphere> : StatelessSample<cp::BoundingSphere>
{
};

template <> struct Sample<cp::BoundingBox> : StatelessSample<cp::BoundingBox>
{
};

template <> struct Sample<cp::Intersection> : StatelessSample<cp::Intersection>
{
};

template <> struct Sample<cp::BspTree> : StatelessSample<cp::BspTree>
{
};

// The script callbacks keep only registrations, which are never stored.
template <> struct Sample<cp::ScriptCallback> : StatelessSample<cp::ScriptCallback>
{
};

template <> struct Sample<cp::StatsBonuses>
{
    static std::unique_ptr<cp::StatsBonuses> make()
    {
        auto bonuses = std::make_unique<cp::StatsBonuses>();
        // Two bonuses on stat 8 and one on stat 3 make two stat entries and three bonuses, the
        // counts used in fullSize: 4 + 40 + 24 = 68 bytes. Adding a bonus here means adding its
        // bytes there.
        bonuses->addMultiplier(8, 2.0f);
        bonuses->addKeyedAbsoluteBias(8, 9, 1.5f);
        bonuses->addBaseMultiplier(3, 0.5f);
        return bonuses;
    }
    // Count, then per stat its number and four counts, then 8 bytes per bonus.
    static constexpr size_t fullSize = 4 + 2 * 20 + 3 * 8;
    static constexpr bool updateForm = true;
    static constexpr const char* column = nullptr;
};

template <> struct Sample<cp::Crew>
{
    static std::unique_ptr<cp::Crew> make()
    {
        auto crew = std::make_unique<cp::Crew>();
        crew->setMaxSize(30);
        // Two different professions give two entries, so the form is longer than one with a single
        // entry: 4 + 4 + 16 = 24 bytes.
        crew->addMembers(12, 0);
        crew->addMembers(3, 8);
        return crew;
    }
    // Max size, entry count, then 8 bytes per profession.
    static constexpr size_t fullSize = 4 + 4 + 2 * 8;
    static constexpr bool updateForm = true;
    static constexpr const char* column = "max_size";
};

// Of an energy consumer only its chosen priority is stored.
template <typename T> struct ConsumerSample
{
    static std::unique_ptr<T> make()
    {
        auto consumer = std::make_unique<T>();
        // With the priority left at its default, a clone or a read that loses it would still
        // match.
        consumer->setPriority(7);
        return consumer;
    }
    static constexpr size_t fullSize = 4;
    static constexpr bool updateForm = true;
    static constexpr const char* column = "energy_consumer_priority";
};

template <> struct Sample<cp::LifeSupport> : ConsumerSample<cp::LifeSupport>
{
};

template <> struct Sample<cp::StructuralIntegrity> : ConsumerSample<cp::StructuralIntegrity>
{
};

// Radar and scanners derive everything from the bonuses.
template <> struct Sample<cp::Radar> : StatelessSample<cp::Radar>
{
};

template <> struct Sample<cp::Scanners> : StatelessSample<cp::Scanners>
{
};

// Read from a hand-written form, as a saved game would give it: the space
// has no setter and squad edits would write records.
template <> struct Sample<cp::Hangar>
{
    // The fields must follow the order in which the hangar reads them. The keys 0 and 4 leave a
    // gap, so a form that stored positions in place of keys would read back differently, and the
    // names differ in length. Of the 12 bytes per squad, four are the length of its name; in total
    // the form has 54 bytes.
    static std::unique_ptr<cp::Hangar> make()
    {
        DataStream stream;
        stream << int32_t(3) << uint32_t(2);
        stream << uint32_t(0) << uint32_t(0) << uint32_t(12) << std::string("a");
        stream << uint32_t(4) << uint32_t(4) << uint32_t(7) << std::string("Bravo");
        stream << 42.5;
        auto hangar = std::make_unique<cp::Hangar>();
        hangar->deserialize(stream);
        return hangar;
    }
    // Priority, count, per squad key and 12 bytes plus the name, space.
    static constexpr size_t fullSize = 4 + 4 + (4 + 12 + 1) + (4 + 12 + 5) + 8;
    // The regular update is expected to be empty although the priority is part of the full form.
    static constexpr bool updateForm = false;
    static constexpr const char* column = "energy_consumer_priority";
};

template <> struct Sample<cp::DockingPositions>
{
    static std::unique_ptr<cp::DockingPositions> make()
    {
        DataStream stream;
        stream << uint32_t(2);
        // Six floats per dock, 24 bytes. The last three form a vector of length 1, so a reader
        // that normalises it would still give back the same bytes.
        stream << 1.0f << 2.0f << 3.5f << 0.0f << 0.0f << 1.0f;
        stream << -4.0f << 0.0f << 0.5f << -1.0f << 0.0f << 0.0f;
        auto docks = std::make_unique<cp::DockingPositions>();
        docks->deserialize(stream);
        return docks;
    }
    static constexpr size_t fullSize = 4 + 2 * 24;
    static constexpr bool updateForm = true;
    static constexpr const char* column = nullptr;
};

template <> struct Sample<cp::CargoBay>
{
    static std::unique_ptr<cp::CargoBay> make()
    {
        auto bay = std::make_unique<cp::CargoBay>();
        // The space must be set before the good is added, as a bay without room takes nothing. No
        // plan is at hand to report it, so it is read from a form with space 50 and no goods. The
        // ten units of 1.5 then use 15 and all fit.
        DataStream space;
        space << 50.0f << int32_t(0);
        bay->deserialize(space);
        bay->addCargo(TradingGood("ore", "ores", "", "", 2.0f, 1.5f), 10);
        return bay;
    }
    // Space, count, then the good (four empty-ish strings, price, size) and its amount.
    static constexpr size_t fullSize = 4 + 4 + (4 * 4 + 3 + 4 + 8) + 4;
    // A 32-bit 0, the kind of record that a reading bay ignores.
    static std::vector<uint8_t> updateBytes() { return {0, 0, 0, 0}; }
    static constexpr const char* column = "space";
};

template <> struct Sample<cp::ShipSystem>
{
    // Slot 0 holds an upgrade with script index 3, slot 1 is empty.
    static std::unique_ptr<cp::ShipSystem> make()
    {
        auto system = std::make_unique<cp::ShipSystem>();
        DataStream form;
        // Priority 4, two slots, then the first slot: a byte 1 for occupied and its script index
        // 3. The template must follow directly, since the reader expects it right after the index.
        form << int32_t(4) << uint32_t(2) << uint8_t(1) << int32_t(3);
        // The path has 26 characters, the last number in the template's part of fullSize, so a
        // different path changes that sum. The whole form has 4 + 4 + 46 + 1 = 55 bytes.
        SystemUpgradeTemplate("data/scripts/systems/a.lua", Rarity(1), Seed(7)).serialize(form);
        // An empty slot is this one byte; neither an index nor a template follows.
        form << uint8_t(0);
        system->deserialize(form);
        return system;
    }
    // Priority, slot count, the occupied slot (byte, index, template), the empty slot's byte.
    static constexpr size_t fullSize = 4 + 4 + (1 + 4 + (2 + 8 + 1 + 4 + 26)) + 1;
    static constexpr bool updateForm = true;
    static constexpr const char* column = "allowed_upgrades";
};

// Only the update record: every command, 50 bytes.
template <> struct Sample<cp::ControlUnit>
{
    static std::unique_ptr<cp::ControlUnit> make()
    {
        auto unit = std::make_unique<cp::ControlUnit>();
        unit->target = {1, 2, 3};
        unit->setDesiredVelocity({4, 5, 6});
        unit->setRotationFactors({0.5f, 1, 2});
        unit->setActions(0x104);
        unit->setControlValue(0.75f);
        unit->setSelectedObject(9);
        unit->weaponGroups = 0x21;
        return unit;
    }
    // None of the commands appear in the full form, so the update record below is where these
    // values are checked.
    static constexpr size_t fullSize = 0;
    static std::vector<uint8_t> updateBytes()
    {
        DataStream record;
        // Three vectors of 12 bytes, three 4-byte values and a 2-byte one add up to 50. The order
        // has to match the one that serializeUpdate writes, and the values differ from each other
        // so that swapped fields are noticed.
        record << glm::vec3(1, 2, 3) << glm::vec3(4, 5, 6) << glm::vec3(0.5f, 1, 2) << int32_t(0x104) << 0.75f
               << int32_t(9) << uint16_t(0x21);
        return bytesOf(record);
    }
    static constexpr const char* column = nullptr;
};

template <> struct Sample<cp::Engine> : ConsumerSample<cp::Engine>
{
};

template <> struct Sample<cp::Thrusters>
{
    static std::unique_ptr<cp::Thrusters> make()
    {
        auto thrusters = std::make_unique<cp::Thrusters>();
        thrusters->setPriority(6);
        thrusters->fixed = true;
        thrusters->yaw = 0.5;
        // The quarter needs a double; at this size a float would round it away.
        thrusters->pitch = 1e9 + 0.25;
        thrusters->roll = 2.0;
        thrusters->brakeThrusts = {1.5f, -2, 3};
        return thrusters;
    }
    // Priority, fixed, three doubles, three floats.
    static constexpr size_t fullSize = 4 + 1 + 3 * 8 + 3 * 4;
    // The update carries the priority alone, 6 as a little-endian 32-bit number, so the thrust
    // values reach a reader through the full form.
    static std::vector<uint8_t> updateBytes() { return {6, 0, 0, 0}; }
    static constexpr const char* column = "thrust";
};

template <> struct Sample<cp::HyperspaceEngine>
{
    static std::unique_ptr<cp::HyperspaceEngine> make()
    {
        auto drive = std::make_unique<cp::HyperspaceEngine>();
        drive->setPriority(3);
        // Cooldown and block cooldown differ, so mixing up the two floats would change the bytes.
        // Both values are exact in binary.
        drive->cooldown = 12.5f;
        drive->blockCooldown = 4.25f;
        return drive;
    }
    // Priority, cooldown, block.
    static constexpr size_t fullSize = 12;
    static constexpr bool updateForm = true;
    static constexpr const char* column = "blockCooldown";
};

template <> struct Sample<cp::Shield>
{
    static std::unique_ptr<cp::Shield> make()
    {
        auto shield = std::make_unique<cp::Shield>();
        shield->setPriority(5);
        // The maximum is set before the durability. The hit then takes 40 down to 35, and the 2.5
        // passed to update is what the hit timer shows; the durability stays at 35, so nothing has
        // recharged in that time.
        shield->setMaxDurability(100.0);
        shield->setDurability(40.0);
        shield->damage(5.0, 1);
        shield->update(2.5f);
        return shield;
    }
    // Priority, durability, hit timer.
    static constexpr size_t fullSize = 4 + 8 + 4;
    // Its own record: priority, hit timer, durability, base maximum.
    static std::vector<uint8_t> updateBytes()
    {
        DataStream stream;
        // The order differs from the full form: here the timer comes before the durability. The
        // maximum is only part of this record, which makes it 24 bytes against the full form's 16.
        stream << int32_t(5) << 2.5f << 35.0 << 100.0;
        return bytesOf(stream);
    }
    static constexpr const char* column = "durability";
};

template <> struct Sample<cp::Weapons>
{
    static std::unique_ptr<cp::Weapons> make()
    {
        auto weapons = std::make_unique<cp::Weapons>();
        weapons->setPriority(2);
        weapons->simultaneousShooting = true;
        weapons->maxHeat = 10.0f;
        // Above maxHeat, so that the update below sets the overheated flag, the final 1 in
        // updateBytes. There 12.0f appears as the little-endian bytes 0, 0, 0x40, 0x41.
        weapons->heat = 12.0f;
        weapons->heatPerShot = 0.5f;
        weapons->descriptions = {"a"};
        weapons->flavorText = "Hot";
        Weapon gun;
        // The name's three characters are the 3 in fullSize, just as the description and the
        // flavour text account for the 5 and the 7. Changing any of these texts changes the
        // expected length.
        gun.name = "Gun";
        gun.fireDelay = 0.5f;
        weapons->addWeapon(gun);
        // Overheats without cooling.
        weapons->update(0.0f);
        return weapons;
    }
    // Priority, flag, four floats, cooling type, overheated, descriptions,
    // flavour text, count, the weapon (73 bytes, its name, a projectile of 77).
    static constexpr size_t fullSize = 4 + 1 + 16 + 4 + 1 + (4 + 5) + 7 + 4 + (73 + 3 + 77);
    // Priority, heat, overheated.
    static std::vector<uint8_t> updateBytes() { return {2, 0, 0, 0, 0, 0, 0x40, 0x41, 1}; }
    static constexpr const char* column = "energy_consumer_priority";
};

template <> struct Sample<cp::Turret>
{
    static std::unique_ptr<cp::Turret> make()
    {
        auto turret = std::make_unique<cp::Turret>();
        turret->part = 7;
        turret->size = 1.5f;
        turret->turningSpeed = 2.0f;
        turret->group = 3;
        // Pitch and yaw are not in the 16 bytes of the full form, only in the update record, while
        // the group is in both.
        turret->pitch = -0.5f;
        turret->yaw = 0.25f;
        return turret;
    }
    // Part, size, turning speed, group.
    static constexpr size_t fullSize = 16;
    // Pitch, yaw, group.
    static std::vector<uint8_t> updateBytes()
    {
        DataStream stream;
        stream << -0.5f << 0.25f << int32_t(3);
        return bytesOf(stream);
    }
    static constexpr const char* column = "turn_speed";
};

template <> struct Sample<cp::Turrets>
{
    static std::unique_ptr<cp::Turrets> make()
    {
        auto turrets = std::make_unique<cp::Turrets>();
        turrets->setPriority(4);
        return turrets;
    }
    // Priority.
    static constexpr size_t fullSize = 4;
    static constexpr bool updateForm = true;
    static constexpr const char* column = "energy_consumer_priority";
};

template <typename T> std::unique_ptr<T> fromFactory()
{
    // The caller owns the component. The cast is unchecked and relies on the factory making
    // exactly T for this id, which the first test of the suite checks.
    return std::unique_ptr<T>(static_cast<T*>(cp::createComponent(int(T::componentType))));
}

DataStream fullForm(const cp::BaseComponent& component)
{
    DataStream stream;
    component.serialize(stream);
    return stream;
}

std::vector<uint8_t> fullBytes(const cp::BaseComponent& component)
{
    return bytesOf(fullForm(component));
}

// A database whose keyed table of entities has one row, current, as a
// saved scene has: components with lists keep them in tables of their own.
struct SavedEntities
{
    // The table reference is bound to a table created in base, so base has to be declared first;
    // members are initialised in the order of their declaration. A copy of this object would still
    // refer to the table of the original.
    SavedEntities() : table(*base.createTable("entities", columnTypeId<int>)) { table.newRow(0); }

    DataBase base;
    DataTable& table;
};

// Writes the whole database and not just the entities table, so that lists kept in sub-tables are
// compared too. Each call uses a new database because saving some components twice into one, such
// as cp::CargoBay, fails on the sub-table that already exists.
std::vector<uint8_t> tableForm(const cp::BaseComponent& component)
{
    SavedEntities saved;
    component.saveToTable(saved.table);
    DataStream stream;
    saved.base.serialize(stream);
    return bytesOf(stream);
}

template <typename T> std::vector<uint8_t> expectedUpdateBytes(const cp::BaseComponent& sample)
{
    // Decided at compile time: a Sample that has updateBytes needs no updateForm, since the other
    // branch is discarded. For the rest, cp::Owner with updateForm true expects its 4-byte full
    // form again, and cp::Name with false expects no bytes.
    if constexpr (requires { Sample<T>::updateBytes(); })
        return Sample<T>::updateBytes();
    else
        return Sample<T>::updateForm ? fullBytes(sample) : std::vector<uint8_t>();
}

template <typename T> class ComponentContract : public testing::Test
{
};

using LogicComponents =
    testing::Types<cp::EntityType, cp::Position, cp::Velocity, cp::Owner, cp::Children, cp::Name, cp::Title,
                   cp::LocalPositioner, cp::ParentEntity, cp::Asleep, cp::BoundingSphere, cp::BoundingBox,
                   cp::Intersection, cp::BspTree, cp::StatsBonuses, cp::Crew, cp::LifeSupport, cp::Radar, cp::Scanners,
                   cp::StructuralIntegrity, cp::Hangar, cp::DockingPositions, cp::CargoBay, cp::ShipSystem,
                   cp::ControlUnit, cp::Engine, cp::Thrusters, cp::HyperspaceEngine, cp::Shield, cp::Weapons,
                   cp::Turret, cp::Turrets, cp::ScriptCallback>;
// Each class in the list needs its own Sample, because the general template is only declared and
// would not compile when used. A Sample whose class is left out of the list is never tested, so a
// new component has to be added in both places.
TYPED_TEST_SUITE(ComponentContract, LogicComponents);

} // namespace

TYPED_TEST(ComponentContract, TheFactoryMakesTheClassOfTheId)
{
    const std::unique_ptr<cp::BaseComponent> made(cp::createComponent(int(TypeParam::componentType)));
    // Stops the test on null, as the next line dereferences the pointer. Applied to an object with
    // virtual functions, typeid gives its actual class, so a base or sibling class would fail too.
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(typeid(*made), typeid(TypeParam));
    EXPECT_EQ(made->getType(), int(TypeParam::componentType));
    EXPECT_EQ(made->getEntity(), nullptr);
}

TYPED_TEST(ComponentContract, ACloneCopiesDataTypeAndOwner)
{
    // An entity without a scene will do, as only its address is compared. It is declared before
    // the sample and the clone and so outlives both.
    Entity owner(nullptr);
    const auto sample = Sample<TypeParam>::make();
    sample->setEntity(&owner);
    const std::unique_ptr<cp::BaseComponent> clone(sample->clone());
    EXPECT_EQ(typeid(*clone), typeid(TypeParam));
    EXPECT_EQ(clone->getEntity(), &owner);
    // The components are not asked for an operator==; two count as equal when their full forms and
    // their table forms have the same bytes.
    EXPECT_EQ(fullBytes(*clone), fullBytes(*sample));
    EXPECT_EQ(tableForm(*clone), tableForm(*sample));
}

TYPED_TEST(ComponentContract, TheFullFormReadsBackExactly)
{
    const auto sample = Sample<TypeParam>::make();
    DataStream stream = fullForm(*sample);
    // The fixed length catches a field that is added or dropped on both the writing and the
    // reading side, which the comparison of bytes alone would let through. ASSERT ends the test
    // here, as reading on would only add follow-up failures.
    ASSERT_EQ(bytesOf(stream).size(), Sample<TypeParam>::fullSize);

    // Reading starts from a default component, so each value of the sample has to come from the
    // stream. No bytes may be left over, otherwise a component stored after this one would be read
    // from the wrong place.
    const auto read = fromFactory<TypeParam>();
    read->deserialize(stream);
    EXPECT_EQ(stream.getBytesLeft(), 0u);
    EXPECT_EQ(fullBytes(*read), fullBytes(*sample));

    DataStream update;
    // Taken from the sample and not from the component read back, because an update may hold
    // values that the full form leaves out, such as the pitch and yaw of a turret.
    sample->serializeUpdate(update);
    EXPECT_EQ(bytesOf(update), expectedUpdateBytes<TypeParam>(*sample));
}

TYPED_TEST(ComponentContract, AFullFormThatEndsEarlyFailsWithTheStreamsError)
{
    const std::vector<uint8_t> bytes = fullBytes(*Sample<TypeParam>::make());
    // Tries every proper prefix: for a form of 4 bytes the lengths 0 to 3. The full length is left
    // out because it must succeed.
    for (size_t length = 0; length < bytes.size(); ++length)
    {
        SCOPED_TRACE(length);
        DataStream prefix = streamOf(std::vector<uint8_t>(bytes.begin(), bytes.begin() + long(length)));
        // Each prefix gets a new component, so what an earlier failed read left half filled has no
        // influence. An empty string would mean that no error was thrown.
        EXPECT_NE(accessErrorOf([&] { fromFactory<TypeParam>()->deserialize(prefix); }), "");
    }
}

TYPED_TEST(ComponentContract, TheTableFormReadsBack)
{
    const auto sample = Sample<TypeParam>::make();
    SavedEntities saved;
    // Saving and loading use the same current row, and the same database, so sub-tables named
    // after the row's key are found again.
    sample->saveToTable(saved.table);

    const auto read = fromFactory<TypeParam>();
    read->loadFromTable(saved.table);
    EXPECT_EQ(tableForm(*read), tableForm(*sample));
}

TYPED_TEST(ComponentContract, AColumnOfAnotherTypeIsABadCast)
{
    const char* column = Sample<TypeParam>::column;
    if (column == nullptr)
        return; // no table form
    DataTable table(nullptr);
    // A row has to exist before set can put a value into the column.
    table.newRow();
    // The table has no keys, for which cp::CargoBay has an error of its own. The wrongly typed
    // space column must therefore be read before the key is asked for, or a different exception
    // than the expected one would arrive.
    table.set(column, glm::ivec2(1, 2));
    EXPECT_THROW(fromFactory<TypeParam>()->loadFromTable(table), std::bad_cast);
}
