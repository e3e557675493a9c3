// The client scene of a session on the test program's client: its sky keys
// and fog, its collision sounds, explosions and dust, its two interfaces
// as the landed users reach them, its scripts and its profile.

#include "Components/BlockExplosions.h"
#include "Components/CargoBay.h"
#include "Components/Crew.h"
#include "Components/Entity.h"
#include "Components/EntityType.h"
#include "Components/Plan.h"
#include "Components/Position.h"
#include "Components/ShipDescriptor.h"
#include "Components/StatsBonuses.h"
#include "Ildermoor/Client/Client.h"
#include "Ildermoor/SceneRendering/Blocks/PlanRenderer.h"
#include "Ildermoor/SceneRendering/Craft/ShieldRenderer.h"
#include "Ildermoor/SceneRendering/Craft/TurretRenderer.h"
#include "Ildermoor/SceneRendering/Effects/DustGroup.h"
#include "Ildermoor/SceneRendering/Effects/Effect.h"
#include "Ildermoor/SceneRendering/Effects/EngineWashEffect.h"
#include "Ildermoor/SceneRendering/Effects/ExplosionGroup.h"
#include "Ildermoor/SceneRendering/Effects/ParticleGroup.h"
#include "Ildermoor/SceneRendering/Effects/ProjectileParticleGroup.h"
#include "Ildermoor/SceneRendering/Effects/SparkGroup.h"
#include "Ildermoor/SceneRendering/Effects/StructuralIntegrityEffect.h"
#include "Ildermoor/SceneRendering/Icons/IconLight.h"
#include "Ildermoor/SceneRendering/Sky/LensFlareRenderer.h"
#include "Ildermoor/SceneRendering/Sky/SkyBoxRenderer.h"
#include "Ildermoor/SceneRendering/Sky/SpaceFogGroup.h"
#include "Ildermoor/Session/ClientScene.h"
#include "Ildermoor/Session/Hud/ChatWindow.h"
#include "Ildermoor/Session/Hud/Hud.h"
#include "Ildermoor/Settings/UserSettings.h"
#include "Ildermoor/Sound/Sound.h"
#include "Ildermoor/Sound/SoundManager.h"
#include "Plans/BlockPlan.h"
#include "Plans/BlockPlanItem.h"
#include "Plans/Material.h"
#include "Scene/IClientScene.h"
#include "Scripting/Script.h"
#include "SessionTesting.h"
#include "Utilities/Color.h"
#include "Utilities/Matrix.h"
#include "Utilities/Profiler.h"
#include "Utilities/ProfilerSection.h"
#include "Utilities/TradingGood.h"
#include "Utilities/tests/WorkingFolder.h"

#include <AL/al.h>
#include <SDL2/SDL_keycode.h>
#include <boost/filesystem/path.hpp>
#include <gtest/gtest.h>
#include <string>
#include <typeinfo>
#include <vector>

namespace
{

// One key pressed through a frame of its own, then released in the next,
// each frame followed by a scene update.
void pressSceneKey(ClientScene& scene, int key)
{
    SessionOnTestClient::gameKey(key, true);
    scene.update(0.016f);
    SessionOnTestClient::gameKey(key, false);
    scene.update(0.016f);
}

// Keeps the test client's fog intensity for one scope.
class ClientSceneFogIntensity
{
public:
    // The old value is saved in the initializer list, before the body overwrites it. The settings
    // belong to the test client that other tests use too, so without the destructor's restore the
    // value would reach them.
    explicit ClientSceneFogIntensity(float value) : saved(testClient().getSettings()->fogIntensity)
    {
        testClient().getSettings()->fogIntensity = value;
    }
    ~ClientSceneFogIntensity() { testClient().getSettings()->fogIntensity = saved; }
    // A copy would write the saved value back a second time, at the end of its own scope.
    ClientSceneFogIntensity(const ClientSceneFogIntensity&) = delete;
    ClientSceneFogIntensity& operator=(const ClientSceneFogIntensity&) = delete;

private:
    float saved;
};

// Makes a one-block entity, then sets its type and position on the live entity. The scene is
// shared by the suite, so the tests that call this remove their entities with deleteEntityNow at
// their end.
Entity& clientSceneShip(ClientScene& scene, int entityType, const glm::vec3& position)
{
    ShipDescriptor descriptor;
    descriptor.get<cp::Plan>().setPlan(createSingleBlockPlan(1, Color(0xffffffff)));
    Entity& ship = *scene.createEntity(descriptor);
    ship.get<cp::EntityType>().setEntityType(entityType);
    ship.get<cp::Position>().setTranslation(position);
    return ship;
}

// The last sound listed by the sound system: its file, gain and range.
struct ClientSceneSound
{
    std::string file;
    float gain = 0.0f;
    float range = 0.0f;
};

// With no sound listed the result keeps its defaults: an empty name and zeros. Gain and range are
// read back from the OpenAL source, so they show what the sound system set there and not merely
// what the scene asked for.
ClientSceneSound lastClientSceneSound()
{
    const SoundManager& sound = *SoundManager::instance();
    if (sound.getSounds().empty())
        return {};
    const Sound& last = *sound.getSounds().back();
    ClientSceneSound result;
    result.file = last.getPath().filename().string();
    alGetSourcef(last.getSource(), AL_GAIN, &result.gain);
    alGetSourcef(last.getSource(), AL_MAX_DISTANCE, &result.range);
    return result;
}

// A map without the world key counts as 0, so callers can take the difference of two counts even
// before the first world spark exists.
std::size_t worldSparkCount(const ClientScene& scene)
{
    const auto& sparks = scene.getSparkGroup().getSparks();
    const auto world = sparks.find(SparkGroup::worldSparks);
    return world == sparks.end() ? 0 : world->second.size();
}

// The names of the children of the profile's section of that name.
std::vector<std::string> profiledChildren(const ProfilerSection& parent, const std::string& name = "")
{
    // An empty name lists the parent's own children. Any other name is looked up one level down,
    // and the last section of that name wins because the loop runs on after a match. No match
    // gives an empty list, which fails a comparison instead of crashing.
    const ProfilerSection* section = &parent;
    if (!name.empty())
    {
        section = nullptr;
        for (const ProfilerSection& child : parent.children)
            if (child.name == name)
                section = &child;
        if (section == nullptr)
            return {};
    }
    std::vector<std::string> names;
    for (const ProfilerSection& child : section->children)
        names.push_back(child.name);
    return names;
}

// One session for the tests of the scene: making one takes seconds under
// the sanitizers. Each test starts with the player's craft in the scene.
class ClientSceneTest : public testing::Test
{
protected:
    // GoogleTest calls this once before the suite's first test and the teardown once after its
    // last. What one test leaves in the session is therefore met by the next, which is why the
    // tests put back what they change.
    static void SetUpTestSuite() { shared = new SessionOnTestClient(); }
    static void TearDownTestSuite()
    {
        delete shared;
        shared = nullptr;
    }
    // Runs before every test of the suite. The fog test replaces the scene with createScene, so
    // each test asks the session for its scene again and no pointer to a scene is kept in the
    // fixture.
    void SetUp() override { (*shared)->update(0.016f, false); }

    static SessionOnTestClient& sharedSession() { return *shared; }

private:
    static SessionOnTestClient* shared;
};

SessionOnTestClient* ClientSceneTest::shared = nullptr;

} // namespace

// Presses F9 twice and F10 once. Each press must give a new sky box with another light direction,
// and the plan, turret and shield renderers and the lens flare each hold a light setup of their
// own, so each must be brought up to date with the sky.
TEST_F(ClientSceneTest, SeedKeysRebuildTheSkyAndHandItsLightToEveryRenderer)
{
    SessionOnTestClient& session = sharedSession();
    ClientScene& scene = *session->getScene();
    // The seed is reached through a static function and outlasts a scene, so it is set to a known
    // start. Without this the seed expected after the three presses would depend on the tests run
    // before.
    ClientScene::backgroundSeed() = ClientScene::firstBackgroundSeed;
    const SkyBoxRenderer* sky = &scene.getSkyBox();
    glm::vec3 lightDir = sky->getLighting().lightDir;
    for (const int key : {SDLK_F9, SDLK_F9, SDLK_F10})
    {
        SCOPED_TRACE(key);
        pressSceneKey(scene, key);
        const LightSetup& light = *scene.getLighting();
        // The old pointer is compared by address and not read through. The check needs the new box
        // to be allocated while the old one still exists; freed first, its address could be handed
        // out again.
        EXPECT_NE(&scene.getSkyBox(), sky);
        EXPECT_NE(light.lightDir, lightDir);
        for (const LightSetup* copy :
             std::vector<const LightSetup*>{&scene.getPlanRenderer().lighting, &scene.getTurretRenderer().lighting,
                                            &scene.getShieldRenderer().lighting, &scene.getLensFlare().getLighting()})
        {
            EXPECT_EQ(copy->lightDir, light.lightDir);
            EXPECT_EQ(copy->skyTexture, light.skyTexture);
            EXPECT_EQ(copy->ambientTexture, light.ambientTexture);
        }
        // Each round compares with the round before, so the second F9 must change the sky again,
        // and F10 must differ from what the second F9 gave.
        sky = &scene.getSkyBox();
        lightDir = light.lightDir;
    }
    EXPECT_EQ(ClientScene::backgroundSeed(), 654988);

    // A new window size builds the sky again: no copy keeps the freed cubes,
    // which the next frame's hull would read.
    session->update(0.016f, false);
    session->notifyResolutionChanged();
    EXPECT_EQ(scene.getPlanRenderer().lighting.skyTexture, scene.getLighting()->skyTexture);
    EXPECT_EQ(scene.getShieldRenderer().lighting.fogTexture, scene.getLighting()->fogTexture);
    session->update(0.016f, false);
    session->render();
}

// The intensity is set before each createScene, as the groups are made with the scene. At 0 there
// are seven groups with the projectile particles in front; at 1 there are eight with the fog in
// front of them.
TEST_F(ClientSceneTest, FogStandsFirstOnlyWithAFogIntensity)
{
    SessionOnTestClient& session = sharedSession();
    {
        const ClientSceneFogIntensity noFog(0.0f);
        session->createScene(Coordinates(15, 15));
        const ClientScene& scene = *session->getScene();
        EXPECT_EQ(session->getScene()->getFogGroup(), nullptr);
        ASSERT_EQ(scene.getParticleGroups().size(), 7u);
        EXPECT_EQ(typeid(*scene.getParticleGroups().front()), typeid(ProjectileParticleGroup));
    }
    // The guard of the block above is gone by now and has put the user's value back, so this one
    // saves that value and not the 0.
    const ClientSceneFogIntensity fog(1.0f);
    session->createScene(Coordinates(15, 15));
    ClientScene& scene = *session->getScene();
    ASSERT_NE(scene.getFogGroup(), nullptr);
    ASSERT_EQ(scene.getParticleGroups().size(), 8u);
    EXPECT_EQ(scene.getParticleGroups().front().get(), scene.getFogGroup());

    // Made anew, the one fog group takes the old one's place.
    scene.createFogGroups();
    EXPECT_EQ(scene.getParticleGroups().size(), 8u);
    EXPECT_EQ(scene.getParticleGroups().front().get(), scene.getFogGroup());
}

// The kinds of the two entities choose the sound file, and for ships and the drone the strength
// sets the gain. Asteroids sound at full gain even at strength 0. Ships are silent at 50 and
// barely heard at 100, where 50 / 49950 is about 0.001. The drone is far more sensitive: 0.4 at
// strength 1 and full gain at 50.
TEST_F(ClientSceneTest, CollisionSoundsFollowTheEntitiesAndTheStrength)
{
    SessionOnTestClient& session = sharedSession();
    ClientScene& scene = *session->getScene();
    SoundManager& sound = *SoundManager::instance();
    const float savedVolume = sound.effectVolume;
    // Full effect volume keeps the user's setting out of the gains, so the table can hold the
    // collision's own values.
    sound.effectVolume = 1.0f;
    // A fixed listener near the collision point (1, 1, 1) makes the cases independent of where
    // earlier frames left it.
    sound.setListener(glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, 1.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    Entity& craft = *session->getCraft();
    const int craftType = craft.get<cp::EntityType>().getEntityType();
    // In the cases below type 5 is an asteroid, type 1 a ship and type 2 the drone. The three
    // stand apart from one another; the collisions are reported by hand and not caused by contact.
    Entity& rock = clientSceneShip(scene, 5, glm::vec3(0.0f, 0.0f, 50.0f));
    Entity& otherRock = clientSceneShip(scene, 5, glm::vec3(0.0f, 0.0f, -50.0f));
    Entity& ship = clientSceneShip(scene, 1, glm::vec3(50.0f, 0.0f, 0.0f));

    struct Case
    {
        const char* name;
        Entity* a;
        Entity* b;
        double strength;
        bool drone;
        const char* file; // "" for silence, "metal" for any of the three
        float gain;
    };
    const Case cases[] = {
        {"two asteroids, a touch", &rock, &otherRock, 0.0, false, "collisionstone0.wav", 1.0f},
        {"two asteroids, a blow", &rock, &otherRock, 1000.0, false, "collisionstone0.wav", 1.0f},
        {"ships at 50", &ship, &craft, 50.0, false, "", 0.0f},
        {"ships at 100", &ship, &craft, 100.0, false, "metal", 50.0f / 49950.0f},
        {"a ship and an asteroid at 100", &ship, &rock, 100.0, false, "metal", 50.0f / 49950.0f},
        {"the drone at 50", &ship, &craft, 50.0, true, "metal", 1.0f},
        {"the drone at 1", &ship, &craft, 1.0, true, "metal", 0.4f},
        {"the drone at 0", &ship, &craft, 0.0, true, "", 0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The player's craft plays the drone by taking type 2 for the row. The type is set anew in
        // each round, so a drone row does not change the ship row after it.
        craft.get<cp::EntityType>().setEntityType(c.drone ? 2 : craftType);
        const std::size_t before = sound.getSounds().size();
        scene.playCollisionSound(c.a, c.b, glm::vec3(1.0f), c.strength);
        // A silent case must add no sound at all; one played at gain 0 would fail here.
        if (std::string(c.file).empty())
        {
            EXPECT_EQ(sound.getSounds().size(), before);
            continue;
        }
        // This must stop the test on failure: without a new sound the helper below would describe
        // the sound of an earlier case.
        ASSERT_EQ(sound.getSounds().size(), before + 1);
        const ClientSceneSound played = lastClientSceneSound();
        if (std::string(c.file) == "metal")
            EXPECT_TRUE(played.file == "collisionmetal0.wav" || played.file == "collisionmetal1.wav" ||
                        played.file == "collisionmetal2.wav")
                << played.file;
        else
            EXPECT_EQ(played.file, c.file);
        // The smallest gain expected here is about 0.001, a thousand times the tolerance, so a
        // silent source cannot pass for it.
        EXPECT_NEAR(played.gain, c.gain, 1e-6f);
        EXPECT_EQ(played.range, ClientScene::collisionSoundRange);
    }
    // The craft, the volume and the scene are shared with later tests, so type, volume and
    // entities go back to what they were.
    craft.get<cp::EntityType>().setEntityType(craftType);
    sound.effectVolume = savedVolume;
    for (Entity* made : {&rock, &otherRock, &ship})
        scene.deleteEntityNow(made);
}

TEST_F(ClientSceneTest, AnEntityLeavesTheRecentCollisionsASecondAfterItsLastContact)
{
    SessionOnTestClient& session = sharedSession();
    ClientScene& scene = *session->getScene();
    Entity& craft = *session->getCraft();
    // The two ships stand 500 out on opposite sides, so that no real contact during the updates
    // restarts the times.
    Entity& ship = clientSceneShip(scene, 1, glm::vec3(500.0f, 0.0f, 0.0f));
    Entity& stranger = clientSceneShip(scene, 1, glm::vec3(-500.0f, 0.0f, 0.0f));

    scene.onEntityCollision(&ship, &stranger, glm::vec3(0.0f), glm::vec3(0.0f, 1.0f, 0.0f), nullptr, nullptr);
    EXPECT_TRUE(scene.getRecentCollisions().empty());
    // The craft is the second entity here and the first in the later call, so it must be
    // recognised in either place.
    scene.onEntityCollision(&ship, &craft, glm::vec3(0.0f), glm::vec3(0.0f, 1.0f, 0.0f), nullptr, nullptr);
    EXPECT_EQ(scene.getRecentCollisions().size(), 2u);
    scene.update(0.6f);
    EXPECT_TRUE(scene.getRecentCollisions().contains(ship.getIndex()));
    // A new contact starts the second again.
    scene.onEntityCollision(&craft, &ship, glm::vec3(0.0f), glm::vec3(0.0f, 1.0f, 0.0f), nullptr, nullptr);
    scene.update(0.6f);
    EXPECT_TRUE(scene.getRecentCollisions().contains(ship.getIndex()));
    scene.update(0.5f);
    EXPECT_TRUE(scene.getRecentCollisions().empty());
    scene.deleteEntityNow(&ship);
    scene.deleteEntityNow(&stranger);
}

// The counter steps by 17 and wraps at 503. The two numbers share no factor, so the steps reach
// every index from 0 to 502 before one repeats. From 502, the highest value, 502 + 17 = 519 gives
// 16.
TEST(ClientScene, ExplosionDirectionsStep17ThroughTheTableAndWrapWithinIt)
{
    const auto& directions = ClientScene::explosionDirections();
    for (const glm::vec3& direction : directions)
        ASSERT_NEAR(glm::length(direction), 1.0f, 1e-5f);
    // This is a reference to the counter that the explosions use themselves, so the test can place
    // it just before the wrap and has to put the saved value back.
    int& counter = ClientScene::explosionDirectionCounter();
    const int saved = counter;
    // 495 + 17 = 512 wraps to 9, then 26: the sequence of a counter that
    // kept growing, without ever leaving the table.
    counter = 495;
    // Addresses are compared instead of values, which shows the very entry handed out even if two
    // directions were alike.
    EXPECT_EQ(&ClientScene::nextExplosionDirection(), &directions[9]);
    EXPECT_EQ(&ClientScene::nextExplosionDirection(), &directions[26]);
    EXPECT_EQ(counter, 26);
    counter = 502;
    EXPECT_EQ(&ClientScene::nextExplosionDirection(), &directions[16]);
    counter = saved;
}

// Calls go through the interface, while the results are counted in the scene's own groups. An
// explosion may or may not throw debris, so each one is allowed either count, and the number of
// direction draws must agree with the count seen.
TEST_F(ClientSceneTest, AnExplosionAdds90SparksOr240WithDebrisAndItsSound)
{
    SessionOnTestClient& session = sharedSession();
    ClientScene& scene = *session->getScene();
    IClientScene& shown = scene;
    SoundManager& sound = *SoundManager::instance();
    sound.setListener(glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, 1.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    const std::size_t puffsBefore = scene.getExplosionGroup().countParticles();
    int withDebris = 0;
    for (int explosion = 0; explosion < 60; ++explosion)
    {
        // The world's sparks pile up over the loop, as no update runs in it to age them, so each
        // explosion is measured by the difference from the count before.
        const std::size_t sparksBefore = worldSparkCount(scene);
        const int counterBefore = ClientScene::explosionDirectionCounter();
        const std::size_t soundsBefore = sound.getSounds().size();
        shown.addExplosion(glm::vec3(0.0f, 0.0f, 20.0f), 10.0f);
        const std::size_t added = worldSparkCount(scene) - sparksBefore;
        ASSERT_TRUE(added == 90 || added == 240) << added;
        withDebris += added == 240 ? 1 : 0;
        // One direction per fast spark, per bundle of three and per piece of debris.
        const int draws = added == 90 ? 80 : 230;
        // With b bundles of three and f fast sparks, f + 3b = 90 and f + b = 80 give 75 fast
        // sparks and 5 bundles. Debris adds 150 sparks with one draw each: 240 sparks, 230 draws.
        // From counter 0, 80 draws step 1360, which leaves 354 after taking off 503 twice. Taking
        // the remainder once gives the same result as wrapping at every step.
        EXPECT_EQ(ClientScene::explosionDirectionCounter(), (counterBefore + draws * 17) % 503);
        ASSERT_EQ(sound.getSounds().size(), soundsBefore + 1);
        // With position 0, rfind can match only at the start, so this is a test for a prefix and
        // leaves the rest of the file name open.
        EXPECT_EQ(lastClientSceneSound().file.rfind("explosion", 0), 0u);
    }
    // Debris must stay the rarer case: fewer than a third of the 60 explosions may have it. No
    // lower bound is set, so a run without debris passes.
    EXPECT_LT(withDebris, 20);
    EXPECT_GT(scene.getExplosionGroup().countParticles(), puffsBefore);

    const std::size_t soundsBefore = sound.getSounds().size();
    const std::size_t dustBefore = scene.getDustGroup().countParticles();
    shown.addDustCloud(glm::vec3(0.0f, 5.0f, 0.0f), 4.0f, Color(0xff808080));
    // One cloud starts two sounds, the smash before the burst. The exact count also makes the two
    // index reads below valid.
    ASSERT_EQ(sound.getSounds().size(), soundsBefore + 2);
    const std::string smash = sound.getSounds()[soundsBefore]->getPath().filename().string();
    const std::string burst = sound.getSounds()[soundsBefore + 1]->getPath().filename().string();
    EXPECT_EQ(smash.rfind("rock_smash", 0), 0u) << smash;
    EXPECT_EQ(burst.rfind("rock_explosion", 0), 0u) << burst;
    EXPECT_EQ(sound.getSounds().back()->getPosition(), glm::vec3(0.0f, 5.0f, 0.0f));
    EXPECT_EQ(scene.getDustGroup().countParticles(), dustBefore + 30);
}

// Both references are views of one object. Their light pointers must be the same address, that of
// the sky box's own setup, since a copy would go stale when the sky is rebuilt. The later steps
// act on the craft's components and expect the effect in the scene or the session, which shows
// that the components reach both.
TEST_F(ClientSceneTest, BothInterfacesAnswerFromOneSceneAndTheLandedUsersReachIt)
{
    SessionOnTestClient& session = sharedSession();
    ClientScene& scene = *session->getScene();
    const IClientScene& shown = scene;
    const IRenderedScene& rendered = scene;
    EXPECT_EQ(shown.getLighting(), rendered.getLighting());
    EXPECT_EQ(shown.getLighting(), &scene.getSkyBox().getLighting());
    EXPECT_EQ(scene.getShieldRenderer().getScene(), &rendered);
    // The integrity effect stands last in the effect list. The cast gives null for another type,
    // and two nulls would compare equal, so the check for null after it is needed.
    EXPECT_EQ(scene.getStructuralIntegrityEffect(),
              dynamic_cast<StructuralIntegrityEffect*>(scene.getEffects().back().get()));
    ASSERT_NE(scene.getStructuralIntegrityEffect(), nullptr);

    // A block explosion of the craft's hull.
    Entity& craft = *session->getCraft();
    const std::size_t puffsBefore = scene.getExplosionGroup().countParticles();
    ASSERT_NE(craft.tryGet<cp::BlockExplosions>(), nullptr);
    cp::Plan& plan = craft.get<cp::Plan>();
    // The handler is called directly with the root block; this tests the way from the component to
    // the explosion group and not the damage that leads there.
    craft.get<cp::BlockExplosions>().onBlockDestroyed(plan, *plan.getRoot());
    EXPECT_GT(scene.getExplosionGroup().countParticles(), puffsBefore);

    // A crew change aboard the player's craft.
    craft.get<cp::Crew>().addMembers(2, 1);
    // Calling back() on an empty list is undefined, so the test must stop here when no notice
    // came.
    ASSERT_FALSE(session.notifications().empty());
    EXPECT_EQ(session.notifications().back().kind, HudNoticeKind::Crew);
    EXPECT_EQ(session.notifications().back().amount, 2);

    // A cargo change aboard it, in a hold given room for it.
    cp::CargoBay& bay = craft.get<cp::CargoBay>();
    // The room comes from a separate plan, so the craft's own plan stays as it is and the bay can
    // be measured from it again at the end.
    cp::Plan hold;
    hold.setPlan(createSingleBlockPlan(glm::vec3(0.0f), glm::vec3(4.0f), 5, Material(0), Color(0xffffffff), Matrix()));
    bay.updateSpace(&hold, nullptr);
    const TradingGood scrap("Scrap Metal", "Scrap Metals", "", "data/textures/icons/cargo-crane.png", 1.0f, 1.0f);
    bay.addCargo(scrap, 3);
    EXPECT_EQ(session.notifications().back().kind, HudNoticeKind::Cargo);
    // The notice carries the good's singular name even for three pieces; the number travels apart
    // in amount.
    EXPECT_EQ(session.notifications().back().text, "Scrap Metal");
    EXPECT_EQ(session.notifications().back().amount, 3);
    // The cargo goes out before the space is worked out from the craft's own plan again, so the
    // hold is not shrunk while it is loaded.
    bay.removeCargo(scrap, 3);
    bay.updateSpace(&plan, craft.tryGet<cp::StatsBonuses>());

    // An icon of an entity of the scene is lit by its sky.
    const LightSetup icon = ui::makeIconLight(craft);
    // makeIconLight is given just the entity, so equal values show that it found the scene's light
    // through it.
    EXPECT_EQ(icon.lightDir, scene.getLighting()->lightDir);
    EXPECT_EQ(icon.skyTexture, scene.getLighting()->skyTexture);
}

// No update runs between addScript and the first checks, so the chat lines of initialize must have
// arrived while the script was being added. The line of type 2 becomes a notice with the hazard
// icon, the line of type 0 stands in the chat window.
TEST_F(ClientSceneTest, SectorScriptsRunWithTheClientUpdateAndShowTheirChatLines)
{
    SessionOnTestClient& session = sharedSession();
    ClientScene& scene = *session->getScene();
    Script* script = nullptr;
    Script* broken = nullptr;
    {
        // The folder lives for this block. The update further down runs after it is gone, so it
        // must work from the script as loaded and not from the file.
        const WorkingFolder folder;
        folder.write("data/scripts/sector/chatty.lua", R"(
calls = ""
function update(timeStep) calls = calls .. "update " end
function updateClient(timeStep) calls = calls .. "updateClient " end
function initialize()
    displayChatMessage("Storm ahead", "Beacon", 2)
    displayChatMessage("Fair winds", "Beacon", 0)
end
)");
        // The text ends after the equals sign, which is a Lua syntax error, so not even the
        // function gets defined.
        folder.write("data/scripts/sector/broken.lua", "function update(timeStep) calls = ");
        // The path is relative to the scripts folder: "sector/chatty.lua" finds the file written
        // as "data/scripts/sector/chatty.lua".
        const int index = scene.addScript("sector/chatty.lua", std::vector<ScriptValue>());
        script = scene.getScript(index);
        broken = scene.getScript(scene.addScript("sector/broken.lua", std::vector<ScriptValue>()));
    }
    // A script that does not load is kept, invalid, and the scene runs on.
    ASSERT_NE(broken, nullptr);
    EXPECT_FALSE(broken->valid);
    ASSERT_NE(script, nullptr);
    ASSERT_TRUE(script->valid);
    ASSERT_FALSE(session.notifications().empty());
    EXPECT_EQ(session.notifications().back().text, "Storm ahead");
    EXPECT_EQ(session.notifications().back().icon, "data/textures/icons/hazard-sign.png");
    const ChatWindow& chat = *session->getHud()->getChatWindow();
    ASSERT_FALSE(chat.getAllMessages().empty());
    EXPECT_EQ(chat.getAllMessages().front().text(), "Fair winds");
    EXPECT_EQ(chat.getAllMessages().front().sender(), "Beacon");

    scene.update(0.1f);
    // Each function appends its name to one Lua global, so a single comparison shows that both
    // ran, once each and update first. std::get throws if the global is not a string.
    EXPECT_EQ(std::get<std::string>(script->getGlobal("calls")), "update updateClient ");

    // Scripts and paths must be emptied together. The two script pointers are not used past this
    // point, as they came from the list being cleared.
    scene.clear();
    EXPECT_TRUE(scene.getScripts().empty());
    EXPECT_TRUE(scene.getScriptPaths().empty());
}

// Update and render are both needed before the result is read: the expected list begins with the
// step of the one and ends with that of the other.
TEST_F(ClientSceneTest, TheFramesProfileHoldsTheSceneStepsInOrder)
{
    SessionOnTestClient& session = sharedSession();
    ClientScene& scene = *session->getScene();
    scene.update(0.016f);
    scene.render();
    const ProfilerSection& frame = scene.getProfiler().getResult();
    EXPECT_EQ(frame.name, "root");
    // Whole lists are compared, so a step added, dropped or moved in the frame has to be changed
    // here as well.
    EXPECT_EQ(profiledChildren(frame), (std::vector<std::string>{"Scene::update", "particles", "skyRenderer update",
                                                                 "shadow maps", "scene shadow map", "Scene::render"}));
    // The expected names are built from the scene's own lists, effects before particle groups.
    // typeid names differ between compilers and cannot be written out as text.
    std::vector<std::string> parts;
    for (const auto& effect : scene.getEffects())
        parts.push_back(typeid(*effect).name());
    for (const auto& group : scene.getParticleGroups())
        parts.push_back(typeid(*group).name());
    EXPECT_EQ(profiledChildren(frame, "particles"), parts);
    // The fixed place guards the order itself, which the comparison above would follow if the list
    // were rearranged.
    EXPECT_EQ(parts[3], typeid(EngineWashEffect).name());
    const std::vector<std::string> drawn = profiledChildren(frame, "Scene::render");
    // More sections may follow the first three. The check stops the test before the indexes below
    // could run past the end.
    ASSERT_GE(drawn.size(), 3u);
    EXPECT_EQ(drawn[0], "plans");
    EXPECT_EQ(drawn[1], "turrets");
    EXPECT_EQ(drawn[2], "particles");
}
