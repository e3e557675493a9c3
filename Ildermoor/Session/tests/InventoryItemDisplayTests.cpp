/*
 * Checks that drawing an inventory item into an icon texture covers part of it for a turret,
 * leaves it untouched for a system upgrade and for an item of kind 3, and throws std::bad_cast
 * when an item reports kind 0 or 1 but belongs to no item class.
 */
#include "InventoryItemTesting.h"

#include "Game/SystemUpgradeTemplate.h"
#include "Ildermoor/Client/tests/ClientTesting.h"
#include "Ildermoor/Rendering/GL/OpenGL.h"
#include "Ildermoor/Rendering/Textures/Texture.h"
#include "Ildermoor/Rendering/tests/TextureTesting.h"
#include "Ildermoor/Session/InventoryItemDisplay.h"
#include "Utilities/Color.h"

#include <cstddef>
#include <cstdint>
#include <gtest/gtest.h>
#include <typeinfo>
#include <vector>

namespace
{

std::size_t countVisibleIconTexels(const std::vector<uint8_t>& rgba)
{
    std::size_t visible = 0;
    // Byte 3 is the alpha of the first RGBA texel, so the step of 4 visits alphas and colour alone
    // does not count.
    for (std::size_t at = 3; at < rgba.size(); at += 4)
        visible += rgba[at] != 0 ? 1 : 0;
    return visible;
}

} // namespace

TEST(InventoryItemDisplay, TurretsAreDrawnIntoTheIconAndOtherKindsLeaveIt)
{
    testClient();
    Texture icon(64, 64, GL_RGBA);
    icon.clear(Color(0u));
    renderInventoryItemIcon(rareRailgunTurret(), icon);
    const std::vector<uint8_t> turret = texelsOf(icon);
    EXPECT_GT(countVisibleIconTexels(turret), 64u) << "nothing drawn";
    // Not the whole square either: the turret stands in it.
    EXPECT_LT(countVisibleIconTexels(turret), 64u * 64u);

    // Neither empty nor opaque, so clearing or drawing over the icon would show in the comparison.
    icon.clear(Color(0x80402010u));
    const std::vector<uint8_t> before = texelsOf(icon);
    renderInventoryItemIcon(
        SystemUpgradeTemplate("data/scripts/systems/cargoextension.lua", Rarity(2), Seed(uint64_t(1))), icon);
    renderInventoryItemIcon(KindOnlyItem(3), icon);
    EXPECT_EQ(texelsOf(icon), before);

    for (const int kind : {0, 1})
    {
        SCOPED_TRACE(kind);
        EXPECT_THROW(renderInventoryItemIcon(KindOnlyItem(kind), icon), std::bad_cast);
    }
}
