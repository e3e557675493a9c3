/*
 * Holds one saved plan for the selection grid and draws its picture lazily: getTexture is const
 * yet may centre the mutable plan and create the texture, while later calls hand back the one
 * already drawn.
 */
#include "ShipSelectionItem.h"

#include "Ildermoor/Rendering/GL/OpenGL.h"
#include "Ildermoor/Rendering/Textures/Texture.h"
#include "Ildermoor/SceneRendering/Icons/IconRendering.h"

#include <glm/vec3.hpp>
#include <utility>

ShipSelectionItem::ShipSelectionItem(BlockPlan plan, const boost::filesystem::path& path)
    : plan(std::move(plan)), path(path)
{
    UITooltipLine name;
    name.text = path.filename().string();
    tooltipLines.push_back(name);
}

ShipSelectionItem::~ShipSelectionItem() = default;

UISelectionItem* ShipSelectionItem::clone() const
{
    auto* copy = new ShipSelectionItem(plan, path);
    copy->tooltipLines = tooltipLines;
    copy->thumbnail = thumbnail;
    return copy;
}

Texture* ShipSelectionItem::getTexture() const
{
    if (!thumbnail)
        renderThumbnail();
    return thumbnail.get();
}

void ShipSelectionItem::setPlan(const BlockPlan& value)
{
    plan = value;
    // An existing texture is drawn over in place, so clones that share it show the new picture
    // while their own plan stays the old one.
    renderThumbnail();
}

void ShipSelectionItem::setPlanUndrawn(const BlockPlan& value)
{
    plan = value;
    thumbnail.reset();
}

void ShipSelectionItem::renderThumbnail() const
{
    if (!thumbnail)
        thumbnail = std::make_shared<Texture>(thumbnailSide, thumbnailSide, GL_RGBA);
    plan.displace(-plan.boundingBox.position);
    ui::renderBlockPlanToTexture(*thumbnail, plan, glm::vec3(-1.0f));
    thumbnail->discardFrameBuffer();
}
