// The brush that places a whole template plan. For now it holds the template
// (a copy; null until one is set) and the material it is placed in; placing
// comes with the template brush's own work.
//
// Threads: the main thread only.
#pragma once

#include "Brush.h"
#include "Plans/Material.h"

#include <memory>

class BlockPlan;

class Client;

class BlockTemplateBrush final : public Brush
{
public:
    BlockTemplateBrush(Client& client, PlayerBuildingState& state);

    void update(float) override {}
    void render() override {}
    void accept(Visitor& visitor) override { visitor.visit(*this); }

    // Keeps a copy of the plan.
    void setPlan(const BlockPlan& plan);
    const std::shared_ptr<BlockPlan>& getPlan() const { return plan; }
    const Material& getMaterial() const { return material; }
    void setMaterial(const Material& value) { material = value; }

private:
    std::shared_ptr<BlockPlan> plan;
    Material material;
};
