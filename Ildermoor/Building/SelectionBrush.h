// The brush that selects blocks and turrets by clicking; its highlight comes
// with the selection brushes' own work.
//
// Threads: the main thread only.
#pragma once

#include "Brush.h"

class Client;

class SelectionBrush final : public Brush
{
public:
    SelectionBrush(Client& client, PlayerBuildingState& state);

    void update(float) override {}
    void render() override {}
    void accept(Visitor& visitor) override { visitor.visit(*this); }
};
