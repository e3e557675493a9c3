/*
 * Checks the table of block and material pairs. Refusals mostly sit beside a permitted pair with
 * the same block or material, so a rule that is too broad fails as well.
 */
#include "Plans/BlockMaterialRules.h"

#include <gtest/gtest.h>

TEST(BlockMaterialRules, ForbiddenPairsAndTheirNeighbours)
{
    struct Case
    {
        int blockTypeId;
        MaterialType material;
        bool allowed;
    };
    // For example, block 52 refuses Iron but takes Titanium, and block 184 refuses Titanium but
    // takes Devoriv.
    const Case cases[] = {
        {52, MaterialType::Iron, false},      {52, MaterialType::Titanium, true}, {51, MaterialType::Titanium, true},
        {184, MaterialType::Titanium, false}, {184, MaterialType::Devoriv, true}, {10, MaterialType::Devoriv, false},
        {8, MaterialType::Devoriv, false},    {8, MaterialType::Doredir, true},   {107, MaterialType::Vantrel, false},
        {53, MaterialType::Divaroz, false},   {53, MaterialType::Vantrel, true},  {1, MaterialType::Iron, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(gut::isBlockMaterialAllowed(c.blockTypeId, Material(c.material)), c.allowed)
            << c.blockTypeId << " " << int(c.material);
}
