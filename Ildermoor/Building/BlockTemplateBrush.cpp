/*
 * Copies each plan into a new shared object, leaving holders of the earlier one with theirs.
 */
#include "BlockTemplateBrush.h"

#include "Plans/BlockPlan.h"
#include "PlayerBuildingState.h"

BlockTemplateBrush::BlockTemplateBrush(Client&, PlayerBuildingState& state) : Brush(&state.getSession(), &state)
{
}

void BlockTemplateBrush::setPlan(const BlockPlan& value)
{
    plan = std::make_shared<BlockPlan>(value);
}
