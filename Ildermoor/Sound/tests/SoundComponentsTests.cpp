// The sound components of craft: engine, shield, weapons, building.

#include "Components/ControlUnit.h"
#include "Components/Engine.h"
#include "Components/EntityType.h"
#include "Components/Plan.h"
#include "Components/Position.h"
#include "Components/Shield.h"
#include "Components/Turret.h"
#include "Components/Turrets.h"
#include "Components/Weapons.h"
#include "Game/Weapon.h"
#include "Ildermoor/SceneRendering/Craft/ShieldMesh.h"
#include "Ildermoor/SceneRendering/EntityDecoration.h"
#include "Ildermoor/Sound/EngineSound.h"
#include "Ildermoor/Sound/PlacementSounds.h"
#include "Ildermoor/Sound/ShieldAmbientSound.h"
#include "Ildermoor/Sound/Sound.h"
#include "Ildermoor/Sound/SoundCollection.h"
#include "Ildermoor/Sound/SoundSource.h"
#include "Ildermoor/Sound/WeaponSound.h"
#include "Plans/Material.h"
#include "Scene/Beam.h"
#include "Scene/Projectile.h"
#include "SoundTesting.h"
#include "Utilities/Color.h"
#include "Utilities/Matrix.h"

#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace
{

// The sound system's fixture with long sound files for the one-shot sounds,
// so that they still play when counted, and craft made in its scene.
class SoundComponentsTest : public SoundSystemTest
{
protected:
    // 80000 frames at 8000 per second make 10 s for each file. A test that counts another one-shot
    // sound after updates should add its file here.
    SoundComponentsTest()
    {
        for (const char* name : {"boost_startship", "boost_startdrone", "impact_shield1", "shield_deactivate", "place"})
            writeTestSound(std::string("data/sfx/") + name + ".wav", 1, 80000, 8000);
    }

    // The recipe of a craft of the entity type at the position.
    static EntityDescriptor craftAt(int index, int entityType, const glm::vec3& position)
    {
        EntityDescriptor descriptor;
        descriptor.index = index;
        descriptor.addComponent(cp::EntityType(entityType, nullptr));
        // The position is set on the component that addComponent returns, because that is the one
        // the descriptor keeps; the temporary passed in is gone after this statement.
        static_cast<cp::Position&>(*descriptor.addComponent(cp::Position())).jumpTo(position);
        return descriptor;
    }

    // The listed sounds of that file, in the order they were started.
    std::vector<std::shared_ptr<Sound>> soundsOf(const std::string& file) const
    {
        std::vector<std::shared_ptr<Sound>> found;
        for (const std::shared_ptr<Sound>& listed : sound.getSounds())
        {
            // Searching backwards from position 0 can match only at the very start, so this is a
            // prefix test. "interface/place_turret" therefore finds each numbered variant, while
            // "place.wav" names one file.
            if (listed->getPath().string().rfind("data/sfx/" + file, 0) == 0)
                found.push_back(listed);
        }
        return found;
    }

    // A weapon firing shells, with the sound name and visual seed.
    static Weapon soundingWeapon(const std::string& soundName, int32_t visualSeed)
    {
        Weapon weapon;
        weapon.sound = soundName;
        weapon.visualSeed = visualSeed;
        Projectile shell;
        shell.component(ShotComponentType::Damage).number = 5.0f;
        weapon.shot.setProjectile(shell);
        return weapon;
    }

    // A turret entity with the weapons and their sound.
    Entity& turretWith(const std::vector<Weapon>& list, bool simultaneous)
    {
        // The index is fixed at 7, so tests that loop delete one turret before they make the next.
        EntityDescriptor descriptor = craftAt(7, 4, glm::vec3(0.0f));
        auto& weapons = static_cast<cp::Weapons&>(*descriptor.addComponent(cp::Weapons()));
        for (const Weapon& weapon : list)
            weapons.addWeapon(weapon);
        weapons.simultaneousShooting = simultaneous;
        descriptor.addComponent(cp::WeaponSound());
        return *scene.createEntity(descriptor);
    }
};

} // namespace

TEST_F(SoundComponentsTest, TheEngineHumFollowsTheControlValueByEntityType)
{
    sound.effectVolume = 0.5f;
    struct Case
    {
        int entityType;
        bool controlUnit;
        float control;
        float volume;
    };
    // At an effect volume of 0.5 the expected hum is 0.3 + 0.3 * control for type 1 and 0.1 *
    // control for type 2, with control limited to 0 to 1. Type 1 at 0.5 gives 0.45, and at 3.0 it
    // stays at 0.6. The last case has no control unit: its control column is not used and the
    // volume is 0.5.
    const Case cases[] = {
        {2, true, 0.5f, 0.05f}, {1, true, 0.5f, 0.45f}, {2, true, 1.0f, 0.1f},  {1, true, 1.0f, 0.6f},
        {2, true, 3.0f, 0.1f},  {1, true, 3.0f, 0.6f},  {2, true, 0.0f, 0.0f},  {1, true, 0.0f, 0.3f},
        {2, true, -1.0f, 0.0f}, {1, true, -1.0f, 0.3f}, {1, false, 0.5f, 0.5f},
    };
    // The craft of earlier cases stay in the scene, so each needs an index of its own.
    int index = 1;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.entityType) + " at " + std::to_string(c.control));
        EntityDescriptor descriptor = craftAt(index++, c.entityType, glm::vec3(0.0f));
        descriptor.addComponent(cp::Plan());
        descriptor.addComponent(cp::Engine());
        if (c.controlUnit)
            static_cast<cp::ControlUnit&>(*descriptor.addComponent(cp::ControlUnit())).controlValue = c.control;
        descriptor.addComponent(cp::EngineSound());
        const Entity& craft = *scene.createEntity(descriptor);
        const cp::EngineSound& engineSound = craft.get<cp::EngineSound>();
        ASSERT_NE(engineSound.getEngine(), nullptr);
        // No update has run, so the volume must already be right when the craft has been created.
        EXPECT_FLOAT_EQ(engineSound.getEngine()->volume, c.volume);
        EXPECT_TRUE(engineSound.getEngine()->isPlaying());
        EXPECT_EQ(engineSound.getEngine()->getRange(), 200.0f);
        EXPECT_FALSE(engineSound.getBoost()->isPlaying());
    }
}

TEST_F(SoundComponentsTest, ABoostStartsWithOneSoundThatComesAgainOnlyAfterTheHumFadedOut)
{
    struct Case
    {
        int entityType;
        const char* startSound;
        float gain;
    };
    const Case cases[] = {{1, "boost_startship", 1.0f}, {2, "boost_startdrone", 0.5f}};
    int index = 1;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.startSound);
        EntityDescriptor descriptor = craftAt(index++, c.entityType, glm::vec3(0.0f, 0.0f, 10.0f));
        descriptor.addComponent(cp::Plan());
        descriptor.addComponent(cp::Engine());
        descriptor.addComponent(cp::EngineSound());
        Entity& craft = *scene.createEntity(descriptor);
        cp::EngineSound& engineSound = craft.get<cp::EngineSound>();
        const SoundSource& boost = *engineSound.getBoost();
        // One frame of 0.05 s: the component reacts to the engine first, then the sound system
        // does its own update. The scene is not updated, so nothing else changes the craft.
        const auto frame = [&]()
        {
            engineSound.update(0.05f);
            sound.update();
        };

        craft.get<cp::Engine>().boosting = true;
        frame();
        ASSERT_EQ(soundsOf(c.startSound).size(), 1u);
        // The vector returned by soundsOf is a temporary; the reference stays valid because the
        // sound system's list holds the sound as well.
        const Sound& start = *soundsOf(c.startSound).front();
        EXPECT_EQ(start.getEntity(), craft.getIndex());
        EXPECT_FLOAT_EQ(sourceFloat(start.getSource(), AL_GAIN), c.gain);
        EXPECT_EQ(sourceFloat(start.getSource(), AL_MAX_DISTANCE), 500.0f);
        EXPECT_TRUE(boost.isPlaying());
        // With the first one these make six frames, or 0.3 s, by which time the hum has faded in
        // fully.
        for (int time = 0; time < 5; ++time)
            frame();
        EXPECT_EQ(boost.getFade(), 1.0f);

        // Boosting again while the hum fades out plays no new start.
        craft.get<cp::Engine>().boosting = false;
        // Two frames are too few for the fade-out to end. The hum still plays, and that is what
        // holds back a second start sound.
        frame();
        frame();
        craft.get<cp::Engine>().boosting = true;
        frame();
        EXPECT_EQ(soundsOf(c.startSound).size(), 1u);

        craft.get<cp::Engine>().boosting = false;
        // Only when the hum has stopped does boosting count as new. The total of 2 includes the
        // first start sound, which lasts 10 s and is still listed.
        while (boost.isPlaying())
            frame();
        craft.get<cp::Engine>().boosting = true;
        frame();
        EXPECT_EQ(soundsOf(c.startSound).size(), 2u);
        // This ends the life of engineSound and boost, which refer into the craft, so it has to
        // stay the last step. The next case counts a different file and is not disturbed by the
        // sounds left over.
        scene.deleteEntityNow(&craft);
    }
}

TEST_F(SoundComponentsTest, AShieldSoundsWhenItSwitchesAndItsHumFollowsTheMesh)
{
    EntityDescriptor descriptor = craftAt(1, 1, glm::vec3(0.0f, 0.0f, 50.0f));
    descriptor.addComponent(cp::Shield());
    descriptor.addComponent(cp::ShieldMesh());
    descriptor.addComponent(cp::ShieldAmbientSound());
    Entity& craft = *scene.createEntity(descriptor);
    cp::Shield& shield = craft.get<cp::Shield>();
    cp::ShieldAmbientSound& ambient = craft.get<cp::ShieldAmbientSound>();
    const SoundSource& hum = *ambient.getHum();
    EXPECT_EQ(hum.getRange(), 250.0f);
    // Down: its mesh is invisible, so the hum fades out at once.
    EXPECT_TRUE(hum.isFadingOut());

    // The maximum is raised first so that the durability of 100 fits under it. The two calls
    // together switch the shield on once, hence exactly one sound.
    shield.setMaxDurability(100.0);
    shield.setDurability(100.0);
    ASSERT_EQ(soundsOf("impact_shield1").size(), 1u);
    const Sound& up = *soundsOf("impact_shield1").front();
    // An entity of -1 means that the sound is not bound to the craft: it is played at the point
    // where the craft was when the shield switched.
    EXPECT_EQ(up.getEntity(), -1);
    EXPECT_EQ(sourceVector(up.getSource(), AL_POSITION), glm::vec3(0.0f, 0.0f, 50.0f));
    EXPECT_EQ(sourceFloat(up.getSource(), AL_MAX_DISTANCE), 200.0f);
    // The switching sounds came from the setters alone, but the hum reads the mesh's visibility in
    // its own update, so it is checked after this call.
    ambient.update(0.05f);
    EXPECT_EQ(craft.get<cp::ShieldMesh>().getVisibility(), 1.0f);
    EXPECT_TRUE(hum.isPlaying());
    EXPECT_FALSE(hum.isFadingOut());
    EXPECT_EQ(hum.volume, 1.0f);

    shield.setDurability(0.0);
    // The sound for switching off is there before the next update, whereas the hum is seen fading
    // only after it.
    EXPECT_EQ(soundsOf("shield_deactivate").size(), 1u);
    ambient.update(0.05f);
    EXPECT_TRUE(hum.isFadingOut());
    EXPECT_EQ(hum.volume, 0.0f);
}

TEST_F(SoundComponentsTest, AWeaponPicksItsSetOnlyByItsExactNameAndItsVariantByTheSeed)
{
    struct Case
    {
        const char* name;
        int32_t seed;
        // The first member of the variant played, empty for none.
        const char* firstMember;
    };
    // The seed is taken as an unsigned 64-bit number modulo the number of variants. For "plasma"
    // with three, -1 gives remainder 0 and so plasma1, and 2 gives plasma3; for "cannon" with two,
    // -1 is odd and gives cannon2. "launcher" has one variant, so its seed does not matter. The
    // lowest int32_t is written as a difference because 2147483648 does not fit an int.
    const Case cases[] = {
        // 2^64 - 1 is divisible by 3.
        {"plasma", -1, "weapon/plasma1_1"},
        {"plasma", 2, "weapon/plasma3_1"},
        {"plasma", -2147483647 - 1, "weapon/plasma3_1"},
        {"cannon", -1, "weapon/cannon2_1"},
        {"launcher", 12345, "weapon/launcher1_1"},
        {"Cannon", 0, ""},
        // Hashes as "cannon" does, but is another name.
        {"cannnO", 0, ""},
        {"", 0, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name + std::string(" ") + std::to_string(c.seed));
        // The choice needs only the weapon, so no entity is made and no sound is played here.
        const SoundCollection* sounds = cp::WeaponSound::shotSoundsOf(soundingWeapon(c.name, c.seed));
        if (*c.firstMember == '\0')
        {
            EXPECT_EQ(sounds, nullptr);
            continue;
        }
        ASSERT_NE(sounds, nullptr);
        EXPECT_EQ(sounds->names.front(), c.firstMember);
    }
}

TEST_F(SoundComponentsTest, ASalvoOfSimultaneousWeaponsPlaysOneShotSoundFromTheFirst)
{
    // The seed of -1 selects the first plasma variant, which is why the paths below start with
    // plasma1.
    const std::vector<Weapon> list = {soundingWeapon("plasma", -1), soundingWeapon("railgun", 0),
                                      soundingWeapon("bolter", 0)};
    struct Case
    {
        bool simultaneous;
        std::vector<std::string> played;
    };
    const Case cases[] = {
        {true, {"weapon/plasma1_"}},
        {false, {"weapon/plasma1_", "weapon/railgun1_", "weapon/bolter1_"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.simultaneous);
        Entity& turret = turretWith(list, c.simultaneous);
        cp::Weapons& weapons = turret.get<cp::Weapons>();
        Projectile shot;
        shot.position = glm::vec3(1.0f, 2.0f, 3.0f);
        // The weapons come from the component's own list and not from the local one it was filled
        // from. Every weapon reports a shot in both cases; only the simultaneous flag decides how
        // many are heard.
        for (Weapon& weapon : weapons.getWeapons())
            weapons.onShotFired(weapon, shot);
        ASSERT_EQ(sound.getSounds().size(), c.played.size());
        for (size_t index = 0; index < c.played.size(); ++index)
        {
            const Sound& played = *sound.getSounds()[index];
            // Only the start of the path is compared, because the member within the variant is
            // picked at random.
            EXPECT_EQ(played.getPath().string().rfind("data/sfx/" + c.played[index], 0), 0u) << played.getPath();
            EXPECT_EQ(played.getEntity(), turret.getIndex());
            // The sound starts at the shot's position although it is bound to the turret, which
            // stands at the origin.
            EXPECT_EQ(sourceVector(played.getSource(), AL_POSITION), glm::vec3(1.0f, 2.0f, 3.0f));
        }
        scene.deleteEntityNow(&turret);
        // The next case counts the whole list, so these sounds are stopped and the update then
        // removes them.
        for (const std::shared_ptr<Sound>& played : sound.getSounds())
            played->stop();
        sound.update();
    }
}

TEST_F(SoundComponentsTest, AMiningBeamHumsWhileItFiresAndOtherBeamsStaySilent)
{
    struct Case
    {
        float miningEfficiency;
        bool hums;
    };
    // The silent case comes first, while the list of sounds is still empty; the mining case adds a
    // sound and does not clear it.
    for (const Case& c : {Case{0.0f, false}, Case{0.5f, true}})
    {
        SCOPED_TRACE(c.miningEfficiency);
        Weapon laser;
        laser.continuous = true;
        // "plasma" is a valid set name, so the silence of the shot below is due to the weapon
        // being continuous and not to an unknown name.
        laser.sound = "plasma";
        Beam beam;
        beam.component(ShotComponentType::MiningEfficiency).number = c.miningEfficiency;
        laser.shot.setBeam(beam);
        Entity& turret = turretWith({laser}, false);
        cp::Weapons& weapons = turret.get<cp::Weapons>();
        // A reference to the component's pointer, so it shows the component's current source after
        // firing starts. It must not be used once the turret is deleted.
        const std::shared_ptr<SoundSource>& hum = turret.get<cp::WeaponSound>().getBeam();

        // A continuous weapon's shots make no sound.
        weapons.onShotFired(weapons.getWeapons().front(), beam);
        weapons.setFiring(true);
        if (!c.hums)
        {
            EXPECT_EQ(hum, nullptr);
            EXPECT_TRUE(sound.getSounds().empty());
            scene.deleteEntityNow(&turret);
            continue;
        }
        ASSERT_NE(hum, nullptr);
        EXPECT_EQ(hum->getName(), "weapon/beam4");
        EXPECT_EQ(hum->getRange(), 300.0f);
        EXPECT_EQ(hum->volume, 0.15f);
        EXPECT_TRUE(hum->isPlaying());
        // The one sound is the activation of the beam. The shot reported before would have made it
        // two.
        ASSERT_EQ(sound.getSounds().size(), 1u);
        EXPECT_EQ(sound.getSounds().front()->getPath().string().rfind("data/sfx/weapon/beam_activate", 0), 0u);

        weapons.setFiring(false);
        // Ceasing fire lets the hum fade out instead of cutting it off.
        EXPECT_TRUE(hum->isFadingOut());
        scene.deleteEntityNow(&turret);
    }
}

TEST_F(SoundComponentsTest, PlacingABlockOrATurretPlaysWhereItWasPlaced)
{
    EntityDescriptor descriptor = craftAt(1, 1, glm::vec3(10.0f, 0.0f, 0.0f));
    descriptor.addComponent(cp::Plan());
    descriptor.addComponent(cp::PlacementSounds());
    Entity& craft = *scene.createEntity(descriptor);
    // Right -z, up +y, look +x.
    craft.get<cp::Position>().jumpRotation(
        Matrix(glm::mat4(glm::vec4(0, 0, -1, 0), glm::vec4(0, 1, 0, 0), glm::vec4(1, 0, 0, 0), glm::vec4(0, 0, 0, 1))));

    craft.get<cp::Plan>().addBlock(glm::vec3(1.0f, 2.0f, 3.0f), glm::vec3(1.0f), -1, 0, Color(0xffffffffu), Material(0),
                                   Matrix(), 1);
    ASSERT_EQ(soundsOf("place.wav").size(), 1u);
    // The matrix columns are right, up and look, so the block lands at 1 * (0, 0, -1) + 2 * (0, 1,
    // 0) + 3 * (1, 0, 0) = (3, 2, -1), and the craft's position adds 10 to x.
    const Sound& placed = *soundsOf("place.wav").front();
    // (1, 2, 3) turned a quarter about y and moved by (10, 0, 0).
    EXPECT_EQ(sourceVector(placed.getSource(), AL_POSITION), glm::vec3(13.0f, 2.0f, -1.0f));
    EXPECT_EQ(sourceFloat(placed.getSource(), AL_MAX_DISTANCE), 200.0f);

    EntityDescriptor turretDescriptor = craftAt(2, 4, glm::vec3(0.0f, 1.0f, 0.0f));
    turretDescriptor.addComponent(cp::Weapons());
    turretDescriptor.addComponent(cp::Turret());
    Entity& turret = *scene.createEntity(turretDescriptor);
    // The handler is called by hand with a Turrets object that belongs to no craft, so the sound's
    // place can come only from the craft and the turret.
    cp::Turrets turrets;
    craft.get<cp::PlacementSounds>().onTurretAdded(turrets, turret.get<cp::Turret>());
    ASSERT_EQ(soundsOf("interface/place_turret").size(), 1u);
    const Sound& mounted = *soundsOf("interface/place_turret").front();
    // The turret's own position counts as relative to the craft: (10, 0, 0) plus (0, 1, 0). The
    // craft's turn about y leaves a point on that axis where it is.
    EXPECT_EQ(sourceVector(mounted.getSource(), AL_POSITION), glm::vec3(10.0f, 1.0f, 0.0f));
    EXPECT_FLOAT_EQ(sourceFloat(mounted.getSource(), AL_GAIN), 0.5f);
}

TEST_F(SoundComponentsTest, TheClientDecoratesCraftWithTheFourSoundComponentsWhoseClonesHaveNoSources)
{
    // A drone: no shadow map, whose texture would need a GL context.
    const auto soundingCraft = [](int index)
    {
        EntityDescriptor descriptor = craftAt(index, 2, glm::vec3(0.0f));
        descriptor.addComponent(cp::Plan());
        descriptor.addComponent(cp::Engine());
        Weapon laser;
        // The beam has to be continuous and able to mine, or WeaponSound would have no source for
        // the checks on clones below.
        laser.continuous = true;
        Beam beam;
        beam.component(ShotComponentType::MiningEfficiency).number = 1.0f;
        laser.shot.setBeam(beam);
        static_cast<cp::Weapons&>(*descriptor.addComponent(cp::Weapons())).addWeapon(laser);
        descriptor.addComponent(cp::Shield());
        return descriptor;
    };
    EntityDescriptor decorated = soundingCraft(1);
    cp::decorateEntityDescriptor(decorated);
    struct Case
    {
        int type;
        const std::type_info& made;
    };
    const Case cases[] = {
        {10201, typeid(cp::WeaponSound)},
        {10202, typeid(cp::EngineSound)},
        {10203, typeid(cp::ShieldAmbientSound)},
        {10204, typeid(cp::PlacementSounds)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.type);
        ASSERT_EQ(decorated.getComponents().count(c.type), 1u);
        // typeid of the dereferenced pointer gives the dynamic type, so this shows that each
        // number in the map leads to the expected class.
        EXPECT_EQ(typeid(*decorated.getComponents().at(c.type)), c.made);
    }

    // Without the meshes, which would need a GL context too.
    EntityDescriptor descriptor = soundingCraft(2);
    for (const Case& c : cases)
        descriptor.addComponent(*decorated.getComponents().at(c.type));
    const Entity& craft = *scene.createEntity(descriptor);
    // These must be non-null first; otherwise the null pointers of the clones would prove nothing
    // about cloning.
    ASSERT_NE(craft.get<cp::WeaponSound>().getBeam(), nullptr);
    ASSERT_NE(craft.get<cp::EngineSound>().getEngine(), nullptr);
    ASSERT_NE(craft.get<cp::ShieldAmbientSound>().getHum(), nullptr);
    // Counted after the craft has its sources and before cloning, so that the last check would
    // notice any source a clone registered.
    const size_t sources = sound.getSources().size();
    // clone returns a raw pointer to the base class that the caller owns. The cast is needed to
    // reach the getter of the derived class.
    const std::unique_ptr<cp::WeaponSound> weaponSound(
        static_cast<cp::WeaponSound*>(craft.get<cp::WeaponSound>().clone()));
    const std::unique_ptr<cp::EngineSound> engineSound(
        static_cast<cp::EngineSound*>(craft.get<cp::EngineSound>().clone()));
    const std::unique_ptr<cp::ShieldAmbientSound> shieldSound(
        static_cast<cp::ShieldAmbientSound*>(craft.get<cp::ShieldAmbientSound>().clone()));
    const std::unique_ptr<cp::BaseComponent> placementSounds(craft.get<cp::PlacementSounds>().clone());
    EXPECT_EQ(weaponSound->getBeam(), nullptr);
    EXPECT_EQ(engineSound->getEngine(), nullptr);
    EXPECT_EQ(engineSound->getBoost(), nullptr);
    EXPECT_EQ(shieldSound->getHum(), nullptr);
    EXPECT_EQ(typeid(*placementSounds), typeid(cp::PlacementSounds));
    const std::vector<const cp::BaseComponent*> clones = {weaponSound.get(), engineSound.get(), shieldSound.get(),
                                                          placementSounds.get()};
    // A clone belongs to no entity until it is added to one, even though its original sits in a
    // craft.
    for (const cp::BaseComponent* clone : clones)
        EXPECT_EQ(clone->getEntity(), nullptr);
    EXPECT_EQ(sound.getSources().size(), sources);
}
