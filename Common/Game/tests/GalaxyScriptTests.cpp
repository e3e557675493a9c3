#include "Game/GalaxyScript.h"

#include "Plans/Material.h"
#include "Scripting/GameScript.h"
#include "Utilities/Coordinates.h"

#include <gtest/gtest.h>
#include <numeric>
#include <vector>

TEST(GalaxyScript, LoadsTheShippedScriptOnce)
{
    GameScript& script = galaxyScript();
    EXPECT_TRUE(script.valid);
    EXPECT_EQ(&galaxyScript(), &script);
    EXPECT_EQ(script.path.generic_string(), "data/scripts/lib/galaxy.lua");
}

TEST(GalaxyScript, FindsSomeMaterialEverywhereAndTheBestOnlyNearTheCentre)
{
    for (const Coordinates sector : {Coordinates(0, 0), Coordinates(250, 0), Coordinates(500, 500)})
    {
        SCOPED_TRACE(sector.x);
        const std::vector<float> probabilities = getMaterialProbabilities(sector);
        ASSERT_EQ(probabilities.size(), 7u);
        for (float probability : probabilities)
            EXPECT_GE(probability, 0.0f);
        EXPECT_GT(std::accumulate(probabilities.begin(), probabilities.end(), 0.0f), 0.0f);
    }
    EXPECT_GT(getMaterialProbabilities(Coordinates(0, 0))[6], 0.0f);
    EXPECT_EQ(getMaterialProbabilities(Coordinates(500, 500))[6], 0.0f);
}

TEST(GalaxyScript, GrowsTheDangerTowardTheCentre)
{
    const auto centre = getSectorWeaponDPS(Coordinates(0, 0));
    const auto outside = getSectorWeaponDPS(Coordinates(400, 0));
    EXPECT_GT(centre.first, outside.first);
    EXPECT_GT(centre.second, outside.second);
    EXPECT_GT(getSectorMiningDPS(Coordinates(0, 0)).first, getSectorMiningDPS(Coordinates(400, 0)).first);
    EXPECT_GT(getSectorRichnessFactor(Coordinates(0, 0)), getSectorRichnessFactor(Coordinates(400, 0)));
    EXPECT_GT(getSectorMaterialStrength(Coordinates(0, 0)), getSectorMaterialStrength(Coordinates(400, 0)));
    EXPECT_GT(getSectorShipVolume(Coordinates(0, 0)), getSectorShipVolume(Coordinates(400, 0)));
}

TEST(GalaxyScript, AnswersEveryBalancingQuestion)
{
    EXPECT_GT(getShipVolumeDeviation(), 0.0);
    EXPECT_GT(getCraftWeaponDPS(10.0), 0.0);
    const double beltSize = getMaterialBeltSizeRadius();
    EXPECT_GT(beltSize, 0.0);
    // One belt per tier, the best innermost; the lowest tier everywhere.
    EXPECT_DOUBLE_EQ(getMaterialBeltRadius(Material(6)), beltSize);
    for (int tier = 2; tier < 7; ++tier)
    {
        SCOPED_TRACE(tier);
        EXPECT_DOUBLE_EQ(getMaterialBeltRadius(Material(tier - 1)) - getMaterialBeltRadius(Material(tier)), beltSize);
    }
    EXPECT_GT(getMaterialBeltRadius(Material(0)), getMaterialBeltRadius(Material(1)));
}
