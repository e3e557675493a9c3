// One template of the building inventory's template list: its own copy of
// a block plan, centred on the origin, with a 256 x 256 picture of it.
// Choosing it takes up the template brush with the plan and the inventory's
// template material; resting the mouse on it shows the picture large.
//
// Deletable (the Delete key removes it from its list). Copies share
// nothing. GL names owned: the picture, through the shared texture.
// Threads: the main thread only.
#pragma once

#include "Ildermoor/UI/UISelectionItem.h"
#include "Plans/BlockPlan.h"

#include <glm/vec2.hpp>
#include <memory>

class BuildingInventory;
class Session;
class Texture;

class TemplateSelectionItem final : public UISelectionItem
{
public:
    static constexpr int iconSide = 256;
    // The preview's corner lies this far left of and below the mouse.
    static constexpr int previewOffsetLeft = 128;
    static constexpr int previewOffsetDown = 20;

    TemplateSelectionItem(Session* session, BuildingInventory* inventory, const BlockPlan& plan);
    ~TemplateSelectionItem() override;

    void onSelected() override;
    UISelectionItem* clone() const override;
    Texture* getTexture() const override;
    void renderTooltip(int x, int y) override;

    // The preview's upper-left corner for the mouse at (x, y), kept on a
    // screen of the given size.
    static glm::vec2 previewCorner(int x, int y, const glm::vec2& screen);

    const BlockPlan& getPlan() const { return *plan; }

private:
    // Neither is owned.
    Session* session;
    BuildingInventory* inventory;
    std::shared_ptr<BlockPlan> plan;
    std::shared_ptr<Texture> icon;
};
