// The brush that mounts turrets of the inventory on blocks. For now it holds
// the inventory position of the turret to place; placing comes with the turret
// brush's own work.
//
// Threads: the main thread only.
#pragma once

#include "Brush.h"

class Client;

class TurretBrush final : public Brush
{
public:
    TurretBrush(Client& client, PlayerBuildingState& state);

    void update(float) override {}
    void render() override {}
    void accept(Visitor& visitor) override { visitor.visit(*this); }

    // The inventory position of the turret to place; -1 none.
    int getTurretIndex() const { return turretIndex; }
    void setTurretIndex(int index) { turretIndex = index; }

private:
    int turretIndex = -1;
};
