// The visible end of blocks: an explosion where a single block is destroyed,
// a cloud of dust for stone, and a burst of explosions scattered over the
// craft when its hull is destroyed. A client component: it holds nothing,
// sends nothing and only asks the scene for effects, and only a scene that
// shows the game (IClientScene) gets asked; elsewhere the events pass.
//
// Sizes are the block's box diagonal in plan units; positions are the block
// centres mapped into the world by the entity's current transform.
//
// Connection: initialize listens to the plan's destroyed blocks (the plan is
// required: "Component Plan not found" otherwise) and, when the entity has
// one, to its durability's end. Without durability no burst ever comes.
//
// Burst: min(blocks / 10, 25) explosions, none below 10 blocks; each takes
// two draws of threadRandom(): the block (getInt over all items, repeats
// allowed), then its size factor (getFloat in [1, 2)).
//
// No stored form, no update. A clone has no owner and no connection.
//
// Threads: the scene's thread; draws on that thread's generator.
#pragma once

#include "Components/BaseComponent.h"
#include "Components/Durability.h"
#include "Components/Plan.h"

class IClientScene;

namespace cp
{

class BlockExplosions : public BaseComponent,
                        public Plan::CombatCallbackReceiver,
                        public Durability::DestroyedCallbackReceiver
{
public:
    static constexpr ComponentType componentType = ComponentType::BlockExplosions;

    // Stone blocks crumble into dust of this colour.
    static constexpr float dustRed = 0.9f;
    static constexpr float dustGreen = 0.5f;
    static constexpr float dustBlue = 0.3f;
    // The block type category of stone.
    static constexpr int stoneCategory = 3;
    // A burst has one explosion per this many blocks, up to maxBurst.
    static constexpr int blocksPerExplosion = 10;
    static constexpr int maxBurst = 25;

    explicit BlockExplosions(Entity* owner = nullptr);

    void initialize() override;
    BaseComponent* clone() const override;

    // One explosion, or dust for stone, at the block while it is still part of the plan.
    void onBlockDestroyed(Plan& plan, BlockPlanItem& item) override;
    // Damage and healing show no effect.
    void onBlockDamaged(Plan& plan, float amount, BlockPlanItem& item, int tag) override;
    void onBlockHealed(Plan& plan, float amount, BlockPlanItem& item, int tag) override;
    // Runs explodeAll.
    void onDestroyed(Durability& durability) override;

    // The burst over the whole craft.
    virtual void explodeAll();

private:
    // The scene when it shows the game, else null.
    IClientScene* clientScene() const;
    glm::vec3 worldCentre(const BlockPlanItem& item) const;
};

} // namespace cp
