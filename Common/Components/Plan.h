// The body of an entity: the component that owns its BlockPlan (never null,
// empty at construction) and the only door through which the running game
// changes it. Every change edits the plan, tells the receivers that depend on
// it and, for edits of single blocks, hands an update record to
// cp::sendComponentMessage (built only while replication is observed).
// Positions and sizes are in plan units.
//
// Receivers: sibling components insert their receivers into the public sets
// in initialize; each is told once per event, in set order, synchronously
// inside the operation; nothing removes them. onBlockPlanChanged ends every
// change; postInitialize sends the first one, followed by onAllBlocksChanged.
// When the plan has no block left and the entity is in a scene, the scene is
// asked to delete the entity at its next garbage collection.
//
// Invincibility: an entity whose cp::Durability is invincible takes no block
// damage and loses no block by destruction; healing and edits still apply.
//
// Update records, little-endian, after a type byte:
//   0 whole plan: the BlockPlan stream form (serializeUpdate only, no hook)
//   1 blocks added: uint32 count, per item int32 parent index (-1 none) and
//     the item's stream form (flag true)
//   2 block removed, 3 subtree removed, 6 block destroyed: int32 index (true)
//   4 block durability: int32 index, float durability after the change (false)
//   5 block colour: int32 index, uint32 0xAARRGGBB (false)
// deserializeUpdate applies one record; a type above 6 is ignored.
//
// Stored forms: the full form is the BlockPlan stream form alone; the table
// form is the BlockPlan's pair of tables "3_<entity index>_BlockPlan" (keyed
// by int) and "3_<entity index>_BlockPlanMeta" beside the entity's row.
// Readers refuse what the BlockPlan readers refuse, with their errors, and
// then keep the plan that was held.
//
// Errors of the BlockPlan propagate unchanged; no receiver is told then.
//
// Threads: the scene's thread; applyToPlan also on the thread of the worker
// that measures the entity, which then tells the change receivers there. No lock.
#pragma once

#include "Components/BaseComponent.h"
#include "Components/HolderRevision.h"
#include "Persistence/DataStream.h"
#include "Utilities/PointerSet.h"

#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

class BlockPlan;
class BlockPlanItem;
class BlockStatistics;
class ComponentHolder;
class Box;
class Color;
class Material;
class Matrix;
class Sphere;

namespace cp
{

class Durability;
class StructuralIntegrity;

class Plan final : public BaseComponent
{
public:
    static constexpr ComponentType componentType = ComponentType::Plan;

    // Each operation does nothing unless the receiver overrides it.
    class ChangeCallbackReceiver
    {
    public:
        // After every change of the plan.
        virtual void onBlockPlanChanged(Plan& plan);
        // After a change that may touch every block, and once at start-up.
        virtual void onAllBlocksChanged(Plan& plan);
        // After one block's type or colour changed.
        virtual void onBlockChanged(Plan& plan, BlockPlanItem& item);

    protected:
        ~ChangeCallbackReceiver() = default;
    };

    class BuildCallbackReceiver
    {
    public:
        // Before removeBlock takes the block out.
        virtual void onBlockRemove(Plan& plan, BlockPlanItem& item);
        // After it was removed; also for an index that named no block.
        virtual void onBlockRemoved(Plan& plan, int index);
        // After a block or a part was added; the item is the root of what was added.
        virtual void onBlockAdded(Plan& plan, BlockPlanItem& item);

    protected:
        ~BuildCallbackReceiver() = default;
    };

    // The tag is the caller's of inflictDamage or healBlock, passed on unchanged.
    class CombatCallbackReceiver
    {
    public:
        // Before a destroyed block leaves the plan.
        virtual void onBlockDestroyed(Plan& plan, BlockPlanItem& item);
        virtual void onBlockDamaged(Plan& plan, float amount, BlockPlanItem& item, int tag);
        virtual void onBlockHealed(Plan& plan, float amount, BlockPlanItem& item, int tag);

    protected:
        ~CombatCallbackReceiver() = default;
    };

    class SplitCallbackReceiver
    {
    public:
        // The parts that lost their connection when a block was destroyed,
        // each a plan of its own, before they are discarded.
        virtual void onPartsSplitOff(Plan& plan, std::vector<BlockPlan>& parts);

    protected:
        ~SplitCallbackReceiver() = default;
    };

    explicit Plan(Entity* owner = nullptr);
    ~Plan() override;

    void postInitialize() override;
    void serialize(IOutDataStream& stream) const override;
    void deserialize(IInDataStream& stream) override;
    void serializeUpdate(IOutDataStream& stream) const override;
    void deserializeUpdate(IInDataStream& stream) override;
    // Throws std::invalid_argument "table has no database" for a table that
    // no DataBase holds; the DataBase's errors propagate.
    void saveToTable(DataTable& table) const override;
    // Throws std::invalid_argument "table has no keys" for a table without
    // key column; a missing sub-table throws the DataBase's error.
    void loadFromTable(const DataTable& table) override;
    // A copy of the plan; no receivers.
    BaseComponent* clone() const override;

    // Queries; none notifies.
    const std::vector<BlockPlanItem>& getItems() const;
    // Read-only: every edit goes through the component, so receivers hear of it.
    const BlockPlan& getBlockPlan() const;
    BlockPlanItem* getRoot() const;
    bool isEmpty() const;
    // Null when no block has the index.
    BlockPlanItem* getBlock(int index) const;
    const Box& getBoundingBox() const;
    // Around the bounding box: its centre, half its diagonal.
    const Sphere& getBoundingSphere() const;
    // Computed on first use after a change.
    const BlockStatistics& getStatistics() const;
    // The items of one block type, in the order the BlockPlan keeps them.
    const std::vector<BlockPlanItem*>& getBlocksByType(int blockType) const;
    // A copy of the block and its descendants; empty for an unknown index.
    BlockPlan getSubPlan(int index) const;

    // Whole-plan edits: each edits, then onBlockPlanChanged, then
    // onAllBlocksChanged; none writes a record.
    void setPlan(BlockPlan&& replacement);
    void setPlan(const BlockPlan& replacement);
    void setMaterial(const Material& material);
    void setColor(const Color& color);
    void setAccumulatingBlockHealth(bool accumulate);
    // The statistics become the plan's cached ones.
    void applyToPlan(const BlockStatistics& statistics);

    // Adds one block (BlockPlan::addBlock), onBlockPlanChanged, onBlockAdded; record 1.
    BlockPlanItem* addBlock(const glm::vec3& position, const glm::vec3& size, int parentIndex, int index,
                            const Color& color, const Material& material, const Matrix& orientation, int blockType);
    // Attaches a copy of the part re-rooted at its block rootIndex below the
    // block parentIndex, onBlockPlanChanged, onBlockAdded; record 1 lists the
    // attached blocks breadth first. Returns the attached root.
    BlockPlanItem* addPlan(int parentIndex, const BlockPlan& part, int rootIndex);
    // onBlockRemove when the index names a block, the removal,
    // onBlockPlanChanged, onBlockRemoved; record 2 in any case.
    void removeBlock(int index);
    // The removal with all descendants, onBlockPlanChanged; record 3 in any case.
    void removeSubTree(int index);
    // Nothing for an unknown index; else the edit, onBlockPlanChanged,
    // onBlockChanged. changeBlock writes no record, setBlockColor record 5.
    void changeBlock(int index, int blockType);
    void setBlockColor(int index, const Color& color);
    // Damages the block, unless the entity's cp::StructuralIntegrity holds it
    // this time; record 4 with its durability, onBlockDamaged with the full
    // amount either way; a block at 0 or below is destroyed. Nothing for an
    // unknown index or an invincible entity.
    void inflictDamage(float amount, int index, int tag);
    // Heals the block up to its maximum, invincible or not; record 4, onBlockHealed.
    void healBlock(float amount, int index, int tag);
    // Record 6, onBlockDestroyed while the block is still there, the removal
    // (parts that lose their connection go to the split receivers, or with
    // the block when there are none), onBlockPlanChanged. Nothing for an
    // unknown index or an invincible entity.
    void destroyBlock(int index);
    // The same for each index that names a block, with one onBlockPlanChanged
    // at the end; nothing for an invincible entity.
    void destroyBlocks(const std::vector<int>& indices);

    // Rebuilds the entity's cp::BspTree first (whether it registered or not),
    // tells the other change receivers in set order, then asks the scene to
    // delete an entity whose plan is empty.
    void onBlockPlanChanged();

    // Each tells one set without any change.
    void notifyAllBlocksChanged();
    void notifyBlockChanged(BlockPlanItem& item);
    void notifyBlockAdded(BlockPlanItem& item);
    void notifyBlockRemove(BlockPlanItem& item);
    void notifyBlockRemoved(int index);
    void notifyPartsSplitOff(std::vector<BlockPlan>& parts);
    // These write their record first: 6, resp. 4 with the item's durability.
    void notifyBlockDestroyed(BlockPlanItem& item);
    void notifyBlockDamaged(float amount, BlockPlanItem& item, int tag);
    void notifyBlockHealed(float amount, BlockPlanItem& item, int tag);

    // Each writes one record without touching the plan; sendBlocksAdded
    // writes every item with its parent's index.
    void sendBlocksAdded(const std::vector<BlockPlanItem*>& items);
    void sendBlockRemoved(int index);
    void sendSubTreeRemoved(int index);
    void sendBlockDurability(int index, float durability);
    void sendBlockColor(int index, const Color& color);
    void sendBlockDestroyed(int index);

    // Not owned.
    PointerSet<ChangeCallbackReceiver> changeReceivers;
    PointerSet<CombatCallbackReceiver> destroyedReceivers;
    PointerSet<CombatCallbackReceiver> damagedReceivers;
    PointerSet<CombatCallbackReceiver> healedReceivers;
    PointerSet<BuildCallbackReceiver> buildReceivers;
    PointerSet<SplitCallbackReceiver> splitReceivers;

private:
    Plan(const Plan& other);

    // The whole-plan notification pair.
    void notifyWholePlanChanged();
    bool isInvincible() const;
    // Whether the entity's integrity field holds the block this time.
    bool isHeldByIntegrityField(int index) const;
    // Looks the durability and the integrity field up again when the entity
    // or its component set changed since the last look.
    void refreshSiblings() const;
    // Record 6, onBlockDestroyed and the removal, without onBlockPlanChanged;
    // false for an unknown index.
    bool removeDestroyedBlock(int index);
    void requestDeletionWhenEmpty();

    // The records of deserializeUpdate.
    void applyBlocksAdded(IInDataStream& stream);
    void applyBlockDurability(IInDataStream& stream);
    // Writes the type byte, the block index and what writeRest(DataStream&)
    // adds, and hands the record to the replication hook.
    template <typename WriteRest>
    void sendShortRecord(uint8_t type, int32_t index, bool important, WriteRest writeRest);
    // The names of the two tables of the table form for the entity index.
    static std::string itemTableName(int entityIndex);
    static std::string metaTableName(int entityIndex);

    std::unique_ptr<BlockPlan> plan;
    // Every hit asks whether the entity is invincible and whether its field
    // holds the block; both siblings are looked up again only when the entity
    // or its component set changed.
    mutable HolderRevision siblingsFoundIn;
    mutable const Durability* cachedDurability = nullptr;
    mutable const StructuralIntegrity* cachedIntegrity = nullptr;
    // The stream of the short records (types 2 to 6): every hit writes one
    // while replication is observed, and a fresh stream per record would cost
    // more than the rest of the hit. A record written while the stream is out
    // with the hook (an edit made from inside it) takes a fresh one.
    DataStream recordRoom;
    bool recordRoomLent = false;
};

} // namespace cp
