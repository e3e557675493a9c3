// The brush that selects blocks by painting over them: while the left button
// is held, every block the mouse passes over joins the building state's
// selection, or with Ctrl held leaves it. The block under the mouse shows a
// white wire box. It sends no requests; delete, copy and focus use the
// selection later.
//
// Threads: the main thread only.
#pragma once

#include "Brush.h"

class Client;

class SelectionBrush final : public Brush
{
public:
    SelectionBrush(Client& client, PlayerBuildingState& state);

    void update(float dt) override;
    void render() override;
    void accept(Visitor& visitor) override { visitor.visit(*this); }
};
