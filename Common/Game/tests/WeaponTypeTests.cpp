/*
 * Pins down the fixed facts about weapon kinds: the two lists of kind numbers, the entry that
 * weaponTypeInfo gives for six of the kinds, and its refusal of numbers that name no kind. Texts
 * and numbers are compared literally, so a changed entry has to be changed here too.
 */
#include "Game/WeaponType.h"
#include "Persistence/tests/StreamTesting.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

TEST(WeaponType, ListsAllKindsAndTheArmedOnesInPickOrder)
{
    EXPECT_EQ(allWeaponTypes(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    // Vectors compare element by element, so the order counts as well as the content. Eight of the
    // eleven kinds are listed; 2, 7 and 10 are left out.
    EXPECT_EQ(armedWeaponTypes(), (std::vector<int>{0, 3, 1, 4, 6, 5, 8, 9}));
}

TEST(WeaponType, GivesEachKindItsNameLookAndSound)
{
    struct Case
    {
        WeaponType type;
        std::string name, prefix, icon, sound;
        int appearance;
        bool firesBeam;
    };
    const Case cases[] = {
        {WeaponType::ChainGun, "Chaingun", "Chaingun", "data/textures/icons/minigun.png", "chaingun", 0, false},
        {WeaponType::MiningLaser, "Mining Laser", "Mining", "data/textures/icons/mining.png", "mining", 2, true},
        {WeaponType::RocketLauncher, "Rocket Launcher", "Launcher", "data/textures/icons/missile-swarm.png", "launcher",
         4, false},
        {WeaponType::RailGun, "Railgun", "Railgun", "data/textures/icons/beam.png", "railgun", 6, true},
        {WeaponType::LightningGun, "Lightning Gun", "Lightning", "data/textures/icons/lightning-branches.png",
         "lightning", 9, true},
        // Shares the lightning gun's appearance; plays the plain beam sound.
        {WeaponType::ForceGun, "Force Gun", "Force", "data/textures/icons/echo-ripples.png", "beam", 9, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const WeaponTypeInfo& info = weaponTypeInfo(c.type);
        EXPECT_EQ(info.name, c.name);
        EXPECT_EQ(info.prefix, c.prefix);
        EXPECT_EQ(info.icon, c.icon);
        EXPECT_EQ(info.sound, c.sound);
        EXPECT_EQ(info.appearance, c.appearance);
        EXPECT_EQ(info.firesBeam, c.firesBeam);
    }
}

TEST(WeaponType, RefusesANumberOutsideTheKinds)
{
    // The nearest numbers outside the valid range of 0 to 10, one on each side. The message must
    // name the refused number.
    for (int number : {-1, 11})
        EXPECT_EQ(errorOf<std::invalid_argument>([&] { weaponTypeInfo(static_cast<WeaponType>(number)); }),
                  "unknown weapon type: " + std::to_string(number));
}
