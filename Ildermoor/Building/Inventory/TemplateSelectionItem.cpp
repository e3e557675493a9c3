/*
 * Keeps a copy of a block plan with its picture and hands the plan to the template brush when
 * chosen. The constructor moves the copy first and renders the picture from it afterwards, so the
 * two agree. getTexture() lends the picture out, and renderTooltip() draws the same texture large
 * at the place previewCorner() finds.
 */
#include "TemplateSelectionItem.h"

#include "BuildingInventory.h"
#include "Ildermoor/Building/CurrentBuildingState.h"
#include "Ildermoor/Building/PlayerBuildingState.h"

#include "Ildermoor/Rendering/Drawing/QuadRenderer.h"
#include "Ildermoor/Rendering/GL/OpenGL.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Rendering/GL/SavedZBufferState.h"
#include "Ildermoor/Rendering/Textures/Texture.h"
#include "Ildermoor/SceneRendering/Icons/IconRendering.h"
#include "Ildermoor/UI/UIPalette.h"
#include "Utilities/Color.h"

#include <algorithm>

namespace
{

// Above the lists and their own tooltips.
constexpr int templatePreviewLayer = 100;

} // namespace

TemplateSelectionItem::TemplateSelectionItem(Session* session, BuildingInventory* inventory, const BlockPlan& source)
    : session(session), inventory(inventory), plan(std::make_shared<BlockPlan>(source))
{
    // Moves only the item's copy; the plan passed in stays where it is.
    plan->displace(-plan->boundingBox.position);
    icon = std::make_shared<Texture>(iconSide, iconSide, GL_RGBA);
    ui::renderBlockPlanTemplateToTexture(*icon, *plan);
    icon->discardFrameBuffer();
    deletable = true;
}

TemplateSelectionItem::~TemplateSelectionItem() = default;

void TemplateSelectionItem::onSelected()
{
    PlayerBuildingState* state = currentBuildingState(session);
    if (state == nullptr)
        return;
    state->selectTemplateBrush();
    state->setTemplatePlan(*plan);
    // The material is read at the moment of choice; a later change reaches the brush through
    // MaterialCombo.
    state->setTemplateBrushMaterial(inventory->getTemplateBrushMaterial());
}

UISelectionItem* TemplateSelectionItem::clone() const
{
    return new TemplateSelectionItem(session, inventory, *plan);
}

Texture* TemplateSelectionItem::getTexture() const
{
    return icon.get();
}

glm::vec2 TemplateSelectionItem::previewCorner(int x, int y, const glm::vec2& screen)
{
    glm::vec2 corner(float(x - previewOffsetLeft), float(y + previewOffsetDown));
    for (int axis = 0; axis < 2; ++axis)
    {
        // On a 1920 x 1080 screen the mouse at (1900, 1000) gives the corner (1772, 1020), which
        // puts the picture 108 and 196 pixels over the edges, so the corner moves to (1664, 824).
        const float excess = corner[axis] + float(iconSide) - screen[axis];
        if (excess > 0.0f)
            corner[axis] -= excess;
        // Comes after the shift, so that a screen smaller than the picture still shows its
        // upper-left part.
        corner[axis] = std::max(corner[axis], 0.0f);
    }
    return corner;
}

void TemplateSelectionItem::renderTooltip(int x, int y)
{
    Rendering* rendering = Rendering::getInstance();
    if (rendering == nullptr)
        return;
    const glm::vec2 lower = previewCorner(x, y, rendering->getResolution());
    const glm::vec2 upper = lower + glm::vec2(float(iconSide));
    const SavedZBufferState depthState(*rendering);
    rendering->disableZBuffer();
    // Black goes under the picture, so that its transparent parts do not show the lists behind.
    QuadRenderer::renderRect(lower, upper, Color(0xff000000u), templatePreviewLayer);
    QuadRenderer::renderRenderedTexture(lower, upper, Color(0xffffffffu), icon.get(), templatePreviewLayer);
    QuadRenderer::renderFrame(lower, upper, ui::borderColor(), templatePreviewLayer);
}
