/*
 * Builds the small plan drawn as a block type's icon: one block, or two for a light, then scaled
 * and recoloured as a whole. The extra block has to be added before the scaling and the material
 * step, so that both take it in.
 */
#include "BlockIconPlan.h"

#include "Plans/BlockType.h"
#include "Plans/Material.h"
#include "Utilities/Color.h"
#include "Utilities/Matrix.h"

#include <glm/vec3.hpp>

namespace
{

// Block type ids of the table that get an icon scale of their own.
namespace icon_block
{
constexpr int thruster = 7;
constexpr int framework = 9;
constexpr int shieldGenerator = 50;
constexpr int energyContainer = 51;
constexpr int generator = 52;
constexpr int integrityFieldGenerator = 53;
constexpr int computerCore = 54;
constexpr int solarPanel = 60;
constexpr int light = 61;
constexpr int glow = 150;
constexpr int glowCategory = 15;
} // namespace icon_block

constexpr float defaultIconScale = 5.0f;

// A default unit block grows to 5 units; the solar panel is already 5 wide and so stays at 1.
float iconScaleOf(int blockTypeId)
{
    switch (blockTypeId)
    {
    case icon_block::thruster:
    case icon_block::generator:
        return 1.5f;
    case icon_block::framework:
        return 0.5f;
    case icon_block::shieldGenerator:
    case icon_block::energyContainer:
    case icon_block::integrityFieldGenerator:
    case icon_block::computerCore:
    case icon_block::solarPanel:
        return 1.0f;
    default:
        return defaultIconScale;
    }
}

} // namespace

namespace ui
{

BlockPlan makeBlockIconPlan(int blockTypeId, const Material& material)
{
    // Tested by category, 15, not by the type id 150, so other types of that category count as
    // glowing too.
    const bool glowing = getBlockType(blockTypeId).category == icon_block::glowCategory;
    const glm::vec3 blockSize =
        blockTypeId == icon_block::solarPanel ? glm::vec3(5.0f, 0.2f, 5.0f) : glm::vec3(1.0f);
    BlockPlan plan =
        createSingleBlockPlan(glm::vec3(0.0f), blockSize, blockTypeId, material, material.getBlockColor(), Matrix());
    // The 0.1 glow block ends up 0.5 wide after the scaling by 5.
    if (blockTypeId == icon_block::light)
        plan.addBlock(glm::vec3(0.0f, 1.5f, 0.0f), glm::vec3(0.1f), 0, -1, material.getColor(), material, Matrix(),
                      icon_block::glow);
    plan.scale(glm::vec3(iconScaleOf(blockTypeId)));
    plan.setMaterial(material);
    // Looks at the requested type alone; a light's added glow block got the display colour when it
    // was created.
    if (glowing)
        plan.setColor(material.getColor());
    return plan;
}

} // namespace ui
