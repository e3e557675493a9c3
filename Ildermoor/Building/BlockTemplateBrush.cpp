#include "BlockTemplateBrush.h"

#include "Ildermoor/Client/Client.h"
#include "Plans/BlockPlan.h"

BlockTemplateBrush::BlockTemplateBrush(Client& client, PlayerBuildingState& state) : Brush(client.getSession(), &state)
{
}

void BlockTemplateBrush::setPlan(const BlockPlan& value)
{
    plan = std::make_shared<BlockPlan>(value);
}
