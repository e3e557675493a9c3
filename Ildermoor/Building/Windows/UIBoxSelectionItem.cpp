/*
 * Puts a box shape into a selection grid and, when it is chosen while building, passes the box's
 * size on to the building state's block brush; elsewhere the choice is ignored.
 */
#include "UIBoxSelectionItem.h"

#include "Ildermoor/Building/CurrentBuildingState.h"
#include "Ildermoor/Building/PlayerBuildingState.h"
#include "Ildermoor/Rendering/GL/OpenGL.h"
#include "Ildermoor/Rendering/Textures/Texture.h"
#include "Ildermoor/SceneRendering/Icons/IconRendering.h"

UIBoxSelectionItem::UIBoxSelectionItem(Session* session, const Box& box, float iconDistance)
    : session(session), iconDistance(iconDistance), box(box)
{
}

UIBoxSelectionItem::~UIBoxSelectionItem() = default;

void UIBoxSelectionItem::onSelected()
{
    // The shapes window exists only in building mode; a selection reaching
    // the item in another state has nothing to set.
    PlayerBuildingState* building = currentBuildingState(session);
    if (building == nullptr)
        return;
    building->selectBlockBrush();
    building->setBlockSize(box.size);
}

UISelectionItem* UIBoxSelectionItem::clone() const
{
    auto* copy = new UIBoxSelectionItem(session, box, iconDistance);
    // The icon is drawn anew for each clone, even from an item that has one, because the texture
    // is held by a unique_ptr and cannot be shared.
    copy->texture = std::make_unique<Texture>(iconSide, iconSide, GL_RGBA);
    ui::renderBoxToTexture(*copy->texture, box, iconDistance);
    copy->texture->discardFrameBuffer();
    return copy;
}

Texture* UIBoxSelectionItem::getTexture() const
{
    return texture.get();
}
