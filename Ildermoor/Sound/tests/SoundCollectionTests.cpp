/*
 * Checks how a SoundCollection turns a pattern into names, picks one by index or at random, and
 * fills in its own range and volume where a call gives zero. The played sounds are judged by the
 * sound system's list and by the OpenAL source of the newest entry. The later tests start no
 * sounds: they compare the game's ready-made groups and weapon sets with tables of literal names,
 * counts, ranges and volumes, so a change to a group needs the same change here.
 */
#include "SoundTesting.h"

#include "Ildermoor/Sound/Sound.h"
#include "Ildermoor/Sound/SoundCollection.h"
#include "Ildermoor/Sound/SoundGroups.h"
#include "Ildermoor/Sound/WeaponSoundSets.h"

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

// The range of 40 and volume of 0.5 of hums differ from the values the tests pass themselves, so a
// source shows whether the collection's or the call's value was used.
class SoundCollectionTest : public SoundSystemTest
{
protected:
    // Two names of the long sound, the second in other letters.
    const SoundCollection hums{{"hum", "HUM"}, 40.0f, 0.5f};

    // New sounds are appended, so the last one belongs to the latest play call. The list must not
    // be empty.
    ALuint lastSource() const { return sound.getSounds().back()->getSource(); }
};

} // namespace

TEST(SoundCollection, APatternGivesItsNamesFromFirstToLast)
{
    const SoundCollection metal("impact_metal%i", 1, 11, 100.0f, 0.75f);
    std::vector<std::string> expected;
    // Both ends are included and the number is not padded: 1 to 11 gives eleven names, from
    // impact_metal1 to impact_metal11.
    for (int number = 1; number <= 11; ++number)
        expected.push_back("impact_metal" + std::to_string(number));
    EXPECT_EQ(metal.names, expected);
    EXPECT_EQ(metal.getRange(), 100.0f);
    EXPECT_EQ(metal.getVolume(), 0.75f);

    // The number may stand in the middle of the pattern, and equal ends give one name.
    EXPECT_EQ(SoundCollection("weapon/cannon%i_1", 2, 2, 1.0f, 1.0f).names,
              std::vector<std::string>{"weapon/cannon2_1"});
    // A last number below the first is no error; it gives a collection without names.
    EXPECT_TRUE(SoundCollection("explosion%i", 3, 2, 1.0f, 1.0f).names.empty());
}

TEST_F(SoundCollectionTest, AnEmptyCollectionHasNothingToPickAtRandom)
{
    const SoundCollection empty("explosion%i", 1, 0, 100.0f, 1.0f);
    // The message is checked once by catching the exception; the other two overloads are checked
    // for its type only.
    try
    {
        empty.playRandom(0.0f);
        FAIL() << "played";
    }
    catch (const std::invalid_argument& error)
    {
        EXPECT_STREQ(error.what(), "collection is empty");
    }
    EXPECT_THROW(empty.playRandom(glm::vec3(0.0f), 0.0f, 0.0f), std::invalid_argument);
    EXPECT_THROW(empty.playRandom(glm::vec3(0.0f), 4, 0.0f, 0.0f), std::invalid_argument);
    // The refusal comes before a sound is started, so nothing may be left in the list.
    EXPECT_TRUE(sound.getSounds().empty());
}

TEST_F(SoundCollectionTest, AnIndexOutsideTheNamesIsRefused)
{
    const SoundCollection metal("impact_metal%i", 1, 11, 100.0f, 0.75f);
    // The entity exists, so that the overload bound to entity 4 has only the index to object to.
    entityAt(4, glm::vec3(0.0f));
    // Eleven names have the indices 0 to 10, so 11 is the first one too high and -1 the first one
    // too low.
    for (int index : {11, -1})
    {
        SCOPED_TRACE(index);
        EXPECT_THROW(metal.play(index, 0.0f), std::out_of_range);
        EXPECT_THROW(metal.play(index, glm::vec3(0.0f), 0.0f, 0.0f), std::out_of_range);
        EXPECT_THROW(metal.play(index, glm::vec3(0.0f), 4, 0.0f, 0.0f), std::out_of_range);
    }
    EXPECT_TRUE(sound.getSounds().empty());
    // Indices count from 0 while this pattern counts from 1, so index 10 is impact_metal11.
    metal.play(10, 0.0f);
    EXPECT_EQ(sound.getSounds().back()->getPath(), boost::filesystem::path("data/sfx/impact_metal11.wav"));
}

TEST_F(SoundCollectionTest, ARangeOrVolumeOfZeroStandsForTheCollections)
{
    entityAt(4, glm::vec3(0.0f));
    struct Case
    {
        const char* call;
        float range;
        float volume;
        float maximum;
        float gain;
    };
    // A call without a position takes no range, so the range column has no effect there. Its
    // sources are expected to have a maximum distance of 20, although the collection's range is
    // 40.
    const Case cases[] = {
        {"defaults at a point", 0.0f, 0.0f, 40.0f, 0.5f},
        {"own range and volume", 10.0f, 0.25f, 10.0f, 0.25f},
        {"defaults bound to an entity", 0.0f, 0.0f, 40.0f, 0.5f},
        {"defaults at the listener", 0.0f, 0.0f, 20.0f, 0.5f},
        {"own volume at the listener", 0.0f, 0.25f, 20.0f, 0.25f},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.call);
        const std::string call = test.call;
        // The label also selects the overload: "entity" and "listener" are searched for in it, and
        // any other text means a plain point. Rewording a label can change what is tested.
        if (call.find("entity") != std::string::npos)
            hums.play(1, glm::vec3(1.0f), 4, test.range, test.volume);
        else if (call.find("listener") != std::string::npos)
            hums.play(1, test.volume);
        else
            hums.play(1, glm::vec3(1.0f), test.range, test.volume);
        EXPECT_FLOAT_EQ(sourceFloat(lastSource(), AL_MAX_DISTANCE), test.maximum);
        EXPECT_FLOAT_EQ(sourceFloat(lastSource(), AL_GAIN), test.gain);
        // Index 1 is "HUM", yet the file is hum.wav: the name is put in lower case to make the
        // path.
        EXPECT_EQ(sound.getSounds().back()->getPath(), boost::filesystem::path("data/sfx/hum.wav"));
    }
    EXPECT_EQ(sound.getSounds().back()->getEntity(), -1);
    // Position 2 is the third case, the one bound to entity 4. This works because no update runs
    // during the loop, so all five sounds are still listed in order.
    EXPECT_EQ(sound.getSounds()[2]->getEntity(), 4);
}

TEST_F(SoundCollectionTest, RandomPlaysPickEveryMember)
{
    const SoundCollection explosions("explosion%i", 0, 6, 550.0f, 0.7f);
    std::set<std::string> played;
    // If the seven members are equally likely, the chance that 200 draws miss one is below one in
    // a billion, so the test is random but does not fail by bad luck in practice.
    for (int draw = 0; draw < 200; ++draw)
    {
        explosions.playRandom(glm::vec3(1.0f), 0.0f, 0.0f);
        played.insert(sound.getSounds().back()->getPath().string());
    }
    EXPECT_EQ(played.size(), 7u);
    // A std::set is sorted, so its two ends are the lowest and the highest number, which shows
    // that both limits of the pattern can be drawn.
    EXPECT_EQ(*played.begin(), "data/sfx/explosion0.wav");
    EXPECT_EQ(*played.rbegin(), "data/sfx/explosion6.wav");
}

TEST(SoundGroups, TheGameMakesItsGroupsAtStart)
{
    struct Case
    {
        // A reference, so the table looks at the game's own objects and copies none.
        const SoundCollection& group;
        const char* first;
        const char* last;
        size_t count;
        float range;
        float volume;
    };
    const Case cases[] = {
        {explosionSounds, "explosion0", "explosion6", 7, 550.0f, 0.7f},
        {rockSmashSounds, "rock_smash1", "rock_smash6", 6, 200.0f, 0.4f},
        {rockExplosionSounds, "rock_explosion1", "rock_explosion3", 3, 200.0f, 0.4f},
        {interfaceErrorSounds, "interface/error1", "interface/error2", 2, 300.0f, 1.0f},
        {placeTurretSounds, "interface/place_turret1", "interface/place_turret3", 3, 200.0f, 0.5f},
        {beamActivateSounds, "weapon/beam_activate1", "weapon/beam_activate10", 10, 150.0f, 0.15f},
        {metalImpactSoundCollection, "impact_metal1", "impact_metal11", 11, 100.0f, 0.75f},
        {metalPlasmaImpactSoundCollection, "impact_metal_plasma1", "impact_metal_plasma3", 3, 100.0f, 0.75f},
        {stoneImpactSoundCollection, "impact_stone1", "impact_stone6", 6, 100.0f, 0.75f},
        {shieldImpactSoundCollection, "impact_shield1", "impact_shield3", 3, 100.0f, 1.0f},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.first);
        // An ASSERT, because front() and back() below are undefined for an empty vector.
        ASSERT_EQ(test.group.names.size(), test.count);
        EXPECT_EQ(test.group.names.front(), test.first);
        EXPECT_EQ(test.group.names.back(), test.last);
        EXPECT_EQ(test.group.getRange(), test.range);
        EXPECT_EQ(test.group.getVolume(), test.volume);
    }
    // Comparing addresses shows that the function returns the shared group itself and not an equal
    // copy.
    EXPECT_EQ(&impactSoundCollection(stoneImpactSounds), &stoneImpactSoundCollection);
    EXPECT_EQ(&impactSoundCollection(shieldImpactSounds), &shieldImpactSoundCollection);
}

TEST(WeaponSoundSets, OneCollectionPerVariantInOrder)
{
    struct Case
    {
        const char* name;
        std::vector<std::string> lastMembers;
        float range;
        float volume;
    };
    const Case cases[] = {
        {"cannon", {"weapon/cannon1_1", "weapon/cannon2_1"}, 600.0f, 0.65f},
        {"chaingun", {"weapon/chaingun1_5", "weapon/chaingun2_5"}, 300.0f, 0.3f},
        {"railgun", {"weapon/railgun1_5", "weapon/railgun2_5"}, 600.0f, 0.75f},
        {"plasma", {"weapon/plasma1_5", "weapon/plasma2_5", "weapon/plasma3_5"}, 400.0f, 0.55f},
        {"bolter", {"weapon/bolter1_5"}, 350.0f, 0.55f},
        {"launcher", {"weapon/launcher1_5"}, 300.0f, 0.5f},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        const std::vector<SoundCollection>* set = findWeaponSoundSet(test.name);
        ASSERT_NE(set, nullptr);
        // The sizes must agree before the loop, which uses the same index for both vectors.
        ASSERT_EQ(set->size(), test.lastMembers.size());
        for (size_t variant = 0; variant < set->size(); ++variant)
        {
            const SoundCollection& collection = (*set)[variant];
            EXPECT_EQ(collection.names.back(), test.lastMembers[variant]);
            // The last digit of a variant's last name is its number of members:
            // "weapon/chaingun1_5" gives '5' - '0' = 5. This holds while members count from 1 and
            // stay below 10, and while all variants of a set have equally many.
            EXPECT_EQ(collection.names.size(), size_t(test.lastMembers[0].back() - '0'));
            EXPECT_EQ(collection.getRange(), test.range);
            EXPECT_EQ(collection.getVolume(), test.volume);
        }
    }
    EXPECT_EQ(findWeaponSoundSet("laser"), nullptr);
    // The lookup is case-sensitive, and an unknown name gives a null pointer instead of an empty
    // set.
    EXPECT_EQ(findWeaponSoundSet("Cannon"), nullptr);
}
