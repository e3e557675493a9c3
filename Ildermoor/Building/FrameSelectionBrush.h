// The brush that selects the blocks inside a frame drawn on the screen; the
// frame comes with the selection brushes' own work.
//
// Threads: the main thread only.
#pragma once

#include "Brush.h"

class Client;

class FrameSelectionBrush final : public Brush
{
public:
    FrameSelectionBrush(Client& client, PlayerBuildingState& state);

    void update(float) override {}
    void render() override {}
    void accept(Visitor& visitor) override { visitor.visit(*this); }
};
