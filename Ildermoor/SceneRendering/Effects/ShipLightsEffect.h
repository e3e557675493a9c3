// The lights of craft: every entity with a cp::EnergySystem shows, in front
// of each light block (block type 61) of its plan, two glows at
// c + (0.6 s + 1) u, where c and s are the block's centre and size and u its
// box's up direction (+y for a plain cube), taken into the world with the
// craft's transform: one of size 1 in the material's colour and one of size
// 0.5 in the material's default block colour x 0.75 (alpha included). The
// block's own colour plays no part. Glows last one frame, so they are added
// again every frame.
//
// cp::Plan is used (a craft without one shows nothing); cp::Position is
// required. Units: world units. Threads: the main thread only.
#pragma once

#include "Effect.h"

class ShipLightsEffect final : public Effect
{
public:
    static constexpr int lightBlockType = 61;

    explicit ShipLightsEffect(IClientScene* scene);

    // The time step plays no part.
    void update(float dt) override;
};
