/*
 * Checks what a script can read, write and call on a weapon, and that the native object behind it
 * streams and copies as expected. Most cases give expectCases a Lua snippet, the type and text
 * expected of its result and, for code that must fail, the error message. Tests that need the
 * native weapon after a failed script go through weaponAfterFailure. The last two build a
 * ScriptWeapon directly and run no script.
 */
#include "ScriptApiTesting.h"

#include "Components/Weapons.h"
#include "Persistence/DataStream.h"
#include "Persistence/tests/StreamTesting.h"
#include "Scene/Beam.h"
#include "ScriptApi/ScriptWeapon.h"

#include <gtest/gtest.h>
#include <string>

namespace
{

// Runs the setup, then the failing code in the same script, and answers the
// weapon that the global w still holds afterwards.
ScriptWeapon weaponAfterFailure(const std::string& setup, const std::string& failing)
{
    ApiScript script(CommonScriptAPI::shared());
    script.run("w = Weapon() " + setup);
    // Fetched before the failing code runs, so the check looks at the weapon the setup made.
    const ScriptValue held = script.getGlobal("w");
    // An ASSERT macro cannot stand here, because it returns without a value and this function has
    // to answer one; after a failed setup the run therefore goes on.
    EXPECT_TRUE(script.valid);
    CoutCapture console;
    script.run(failing);
    EXPECT_FALSE(script.valid) << failing;
    const ScriptWeapon* weapon = Scripting::userObjectCast<ScriptWeapon>(held);
    // Answered by value, as the object belongs to the local script, which ends with this function.
    // If w holds something other than a weapon, a default one is answered, so the caller never
    // follows a null pointer.
    return weapon != nullptr ? *weapon : ScriptWeapon();
}

} // namespace

TEST(ScriptWeapon, MakesTheDefaultWeapon)
{
    // A default weapon carries a projectile: projectileVelocity has a value, while beamLength
    // reads as nil without an error. The fire rate is the inverse of the delay, so a delay of 0
    // gives inf. The multiplicators start at 1, which leaves the damage unscaled. The colour
    // number is 0xFF000000 read as a signed 32-bit integer.
    expectCases({
        {"return Weapon().damage", "number 0"},
        {"return Weapon().blockPenetration", "number 1"},
        {"return Weapon().hullDamageMultiplicator", "number 1"},
        {"return Weapon().shieldDamageMultiplicator", "number 1"},
        {"return Weapon().damageToStoneMultiplicator", "number 1"},
        {"return Weapon().fireDelay", "number 0"},
        {"return Weapon().fireRate", "number inf"},
        {"return Weapon().shotsPerSalvo", "number 1"},
        {"return Weapon().projectileVelocity", "number 0"},
        {"return Weapon().projectileColor:toInt()", "number -16777216"}, // opaque black
        {"return Weapon().beamLength", "nil nil"},
        {"return Weapon().material.value", "number 0"},
        {"return Weapon().rarity.value", "number 0"},
        {"return Weapon().position.look.z", "number 1"},
        {"return Weapon().localPosition.x", "number 0"},
        {"return Weapon().name", "string "},
        {"return Weapon().seeker", "number 0"},
        {"return Weapon().armed", "number 0"},
        {"return Weapon().unarmed", "number 1"},
        {"return Weapon:new(5).shotsPerSalvo", "number 1"}, // arguments are ignored
        {"return Weapon().__vantreltype", "string Weapon"},
        {"local w = Weapon() return w:propertiesEqual(w)", "number 1"},
        {"local a, b = Weapon(), Weapon() b.reach = 2 return a:propertiesEqual(b)", "number 0"},
    });
}

TEST(ScriptWeapon, SwitchesItsShotBetweenProjectileAndBeam)
{
    // Asking for the kind of shot the weapon already has keeps that shot, so beamWidth stays 2
    // after a second setBeam; only a change of kind starts afresh. The value's type is checked
    // even when the write would have no effect: projectileColor = 5 fails on a beam, although a
    // proper colour would be ignored there. Opaque red is 0xFFFF0000, which is -65536 as a signed
    // number.
    expectCases({
        {"local w = Weapon() w:setBeam() return w.beamLength", "number 0"},
        {"local w = Weapon() w:setBeam() return w.projectileVelocity", "nil nil"},
        {"local w = Weapon() w:setBeam() return w.beamInnerColor:toInt()", "number -16777216"},
        // The new shot carries none of the old one's components.
        {"local w = Weapon() w.damage = 10 w:setBeam() return w.damage", "number 0"},
        {"local w = Weapon() w:setBeam() w.beamWidth = 2 w:setBeam() return w.beamWidth", "number 2"},
        {"local w = Weapon() w.projectileSize = 2 w:setProjectile() return w.projectileSize", "number 2"},
        {"local w = Weapon() w:setBeam() w.beamWidth = 2 w:setProjectile() return w.projectileSize", "number 0"},
        {"return Weapon().beamWidth", "nil nil"},
        // A write to the other kind's value is taken without error and without change.
        {"local w = Weapon() w:setBeam() w.projectileSize = 3 return w.projectileSize", "nil nil"},
        {"local w = Weapon() w:setBeam() w.projectileColor = ColorRGB(1, 0, 0) return w.projectileColor", "nil nil"},
        {"local w = Weapon() w.beamShape = 2 return w.beamShape", "nil nil"},
        {"local w = Weapon() w:setBeam() w.beamOuterColor = ColorRGB(1, 0, 0) return w.beamOuterColor:toInt()",
         "number -65536"},
        {"local w = Weapon() w.projectileShape = 3.9 return w.projectileShape", "number 3"},
        {"local w = Weapon() w:setBeam() w.projectileColor = 5", "",
         "invalid type 'number' at stack position 3, expected 'Color'"},
    });
}

TEST(ScriptWeapon, WritesFieldsAndShotComponents)
{
    // Derived values follow from the stored ones: a fire rate of 4 is stored as a delay of 1 / 4 =
    // 0.25, three shots per salvo at that rate make 12 shots per second, and 10 damage * 2 shots /
    // 0.5 s gives 40 dps. Text is converted for number fields, and text that is no number becomes
    // 0. Objects are copied both ways, so changing m after the write, or r after the read, leaves
    // the weapon as it was.
    expectCases({
        {"local w = Weapon() w.fireRate = 4 return w.fireDelay", "number 0.25"},
        {"local w = Weapon() w.shotsPerSalvo = 3 w.fireRate = 4 return w.shotsPerSecond", "number 12"},
        {"local w = Weapon() w.damage = 10 w.hullDamageMultiplicator = 2 return w.hullDamage", "number 20"},
        {"local w = Weapon() w.damage = 10 w.shieldDamageMultiplicator = 0.5 return w.shieldDamage", "number 5"},
        {"local w = Weapon() w.damage = 10 w.shotsPerSalvo = 2 w.fireDelay = 0.5 return w.dps", "number 40"},
        {"local w = Weapon() w.damage = 1 return w.armed", "number 1"},
        {"local w = Weapon() w.damage = 1 w.miningEfficiency = 0.5 return w.unarmed", "number 1"},
        {"local w = Weapon() w.reach = 0.1 return w.reach", "number 0.10000000149012"}, // single precision
        {"local w = Weapon() w.blockPenetration = 2.7 return w.blockPenetration", "number 2"},
        {"local w = Weapon() w.impactParticles = -4 return w.impactParticles", "number -4"},
        {"local w = Weapon() w.selfForce = 1.5 return w.selfForce", "number 1.5"},
        {"local w = Weapon() w.visualSeed = -5 return w.visualSeed", "number -5"},
        {"local w = Weapon() w.fireDelay = 2 w.fireDelay = 'abc' return w.fireDelay", "number 0"},
        {"local w = Weapon() w.fireDelay = '0.5' return w.fireDelay", "number 0.5"},
        {"local w = Weapon() w.seeker = 1 w.seeker = nil return w.seeker", "number 0"},
        {"local w = Weapon() w.continuous = true return w.continuous", "number 1"},
        {"local w = Weapon() w.name = 'Gun' return w.name", "string Gun"},
        {"local w = Weapon() w.sound = 7 return w.sound", "string 7"},
        {"local m = Material(3) local w = Weapon() w.material = m m.value = 5 return w.material.value", "number 3"},
        {"local w = Weapon() w.rarity = Rarity(4) return w.rarity.value", "number 4"},
        {"local w = Weapon() local r = w.rarity r.value = 3 return w.rarity.value", "number 0"},
        {"local w = Weapon() w.localPosition = vec3(1, 2, 3) return w.localPosition.y", "number 2"},
        {"local w = Weapon() local p = w.shotPosition p.x = 4 return w.shotPosition.x", "number 0"},
    });
}

TEST(ScriptWeapon, RefusesBadKeysAndValues)
{
    // Derived values such as dps can be read but not written. The stack positions in the messages
    // count the weapon itself as 1: an assigned value is at 3, after the key, and a method's first
    // argument is at 2.
    expectCases({
        {"local w = Weapon() w.seeker = 'x'", "", "invalid type 'string' at stack position 3, expected boolean"},
        {"local w = Weapon() w.dps = 1", "", "property not found or not writable: Weapon.dps"},
        {"local w = Weapon() w.hullDamage = 1", "", "property not found or not writable: Weapon.hullDamage"},
        {"local w = Weapon() w.position = Matrix()", "", "property not found or not writable: Weapon.position"},
        {"return Weapon().foo", "", "property not found or not readable: Weapon.foo"},
        {"local w = Weapon() w.material = 3", "", "invalid type 'number' at stack position 3, expected 'Material'"},
        {"return Weapon():propertiesEqual(5)", "", "invalid type 'number' at stack position 2, expected 'Weapon'"},
        {"return WeaponType.Foo", "", "Enum value doesn't exist: WeaponType.Foo"},
    });

    // A write with no value names the property's type.
    const struct
    {
        // The property that is written without a value.
        const char* key;
        // The type word the message must contain; for bound classes it is their script name.
        const char* type;
    } missing[] = {{"fireDelay", "float"},      {"shotsPerSalvo", "int"},  {"name", "string"},
                   {"seeker", "bool"},          {"damage", "float"},       {"impactSound", "int"},
                   {"material", "Material"},    {"localPosition", "vec3"}, {"beamWidth", "float"},
                   {"projectileColor", "Color"}};
    for (const auto& c : missing)
    {
        // An assignment in Lua hands over a value in any case, if only nil. Calling the metamethod
        // directly with just the weapon and the key leaves two values on the stack, so the check
        // for position 3 fails.
        const std::string code = std::string("local w = Weapon() debug.getmetatable(w).__newindex(w, '") + c.key + "')";
        const std::string error =
            std::string("not enough arguments, expected a value of type '") + c.type + "' at stack position 3";
        // The case takes plain character pointers, so both strings are named locals that live
        // until the call is over.
        expectCase({code.c_str(), "", error.c_str()});
    }
}

TEST(ScriptWeapon, KeepsTheValueOfARefusedWrite)
{
    // The empty table is refused before the name is assigned, so the text from the setup is still
    // there.
    EXPECT_EQ(weaponAfterFailure("w.name = 'Gun'", "w.name = {}").name, "Gun");
    // The value is read before the component is added.
    EXPECT_FALSE(weaponAfterFailure("", "debug.getmetatable(w).__newindex(w, 'damage')")
                     .shot.getShot()
                     .hasComponent(ShotComponentType::Damage));
}

TEST(ScriptWeapon, OffersTheWeaponTypes)
{
    // The numbers are pinned because scripts may compare or store them. In the last case the base
    // type IArmedObject shows up as nil, so it is no global that scripts could reach.
    expectCases({
        {"return WeaponType.ChainGun", "number 0"},
        {"return WeaponType.MiningLaser", "number 2"},
        {"return WeaponType.RepairBeam", "number 7"},
        {"return WeaponType.LightningGun", "number 9"},
        {"return WeaponType.ForceGun", "number 10"},
        {"return type(Weapon) .. ' ' .. type(WeaponType) .. ' ' .. type(IArmedObject)", "string table table nil"},
    });
}

TEST(ScriptWeapon, StoresTheWeaponsStreamForm)
{
    ScriptWeapon weapon;
    weapon.material = Material(4);
    weapon.rarity = Rarity(RarityType::Rare);
    weapon.fireDelay = 0.5f;
    weapon.name = "Laser";
    weapon.shot.setBeam(Beam());
    // Set after setBeam, because a change of kind drops the components of the old shot, as the
    // switching test shows.
    weapon.shot.getShot().component(ShotComponentType::Damage).number = 12.0f;

    DataStream stream;
    weapon.serialize(stream);
    DataStream expected;
    // The cast selects the stream operator of the plain Weapon, so equal bytes prove that the
    // script class adds nothing of its own to the stream.
    expected << static_cast<const Weapon&>(weapon);
    // Compared before the stream is read back below, while both streams are still untouched by
    // reading.
    EXPECT_EQ(bytesOf(stream), bytesOf(expected));

    ScriptWeapon read;
    read.deserialize(stream);
    // Nothing left over means that reading takes exactly as many bytes as writing produced.
    EXPECT_EQ(stream.getBytesLeft(), 0u);
    EXPECT_TRUE(read.propertiesEqual(weapon));
    // A new ScriptWeapon starts with a projectile, so a beam here can only have come from the
    // stream.
    EXPECT_NE(read.shot.getBeam(), nullptr);
}

TEST(ScriptWeapon, CopiesAreOwnedByNoComponent)
{
    cp::Weapons weapons;
    const Weapon& held = weapons.addWeapon(Weapon());
    // Stops the test if the component did not set itself as owner, since the next check would then
    // prove nothing.
    ASSERT_EQ(held.owner, &weapons);
    // The copy lies outside the component's list, so it must not keep a pointer back to that
    // component.
    EXPECT_EQ(ScriptWeapon(held).owner, nullptr);
}
