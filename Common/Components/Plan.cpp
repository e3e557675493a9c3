// The plan component's life, stored forms, queries, whole-plan edits and
// notifications; the edits of single blocks are in PlanBlockEdits.cpp, the
// update records in PlanRecords.cpp.

#include "Plan.h"

#include "Components/BspTree.h"
#include "Components/ComponentRegistrar.h"
#include "Components/Durability.h"
#include "Components/Entity.h"
#include "Components/StructuralIntegrity.h"
#include "Persistence/ColumnElementTypes.h"
#include "Persistence/DataBase.h"
#include "Plans/BlockPlan.h"
#include "Scene/Scene.h"
#include "Utilities/Format.h"

#include <stdexcept>

namespace cp
{

void Plan::ChangeCallbackReceiver::onBlockPlanChanged(Plan&)
{
}
void Plan::ChangeCallbackReceiver::onAllBlocksChanged(Plan&)
{
}
void Plan::ChangeCallbackReceiver::onBlockChanged(Plan&, BlockPlanItem&)
{
}
void Plan::BuildCallbackReceiver::onBlockRemove(Plan&, BlockPlanItem&)
{
}
void Plan::BuildCallbackReceiver::onBlockRemoved(Plan&, int)
{
}
void Plan::BuildCallbackReceiver::onBlockAdded(Plan&, BlockPlanItem&)
{
}
void Plan::CombatCallbackReceiver::onBlockDestroyed(Plan&, BlockPlanItem&)
{
}
void Plan::CombatCallbackReceiver::onBlockDamaged(Plan&, float, BlockPlanItem&, int)
{
}
void Plan::CombatCallbackReceiver::onBlockHealed(Plan&, float, BlockPlanItem&, int)
{
}
void Plan::SplitCallbackReceiver::onPartsSplitOff(Plan&, std::vector<BlockPlan>&)
{
}

Plan::Plan(Entity* owner) : BaseComponent(owner, componentType), plan(std::make_unique<BlockPlan>())
{
}

// The receiver sets, the sibling cache and the record stream are left out of the initialisers, so
// a copy starts with fresh ones and holds no pointer to the receivers or siblings of the source's
// entity.
Plan::Plan(const Plan& other) : BaseComponent(other), plan(std::make_unique<BlockPlan>(*other.plan))
{
}

// The receivers may be deleted already when the entity goes; none is told.
Plan::~Plan() = default;

// Sent here and not in initialize, because siblings insert their receivers there and an earlier
// call would miss the later ones. An entity in a scene whose plan is still empty is put up for
// deletion by this first notification, so the plan has to be filled before.
void Plan::postInitialize()
{
    notifyWholePlanChanged();
}

void Plan::serialize(IOutDataStream& stream) const
{
    plan->serialize(stream);
}

// Read aside first, so that a refused form keeps the held plan and the
// receivers never see a plan they were not told of.
void Plan::deserialize(IInDataStream& stream)
{
    BlockPlan read;
    read.deserialize(stream);
    *plan = std::move(read);
    notifyWholePlanChanged();
}

void Plan::saveToTable(DataTable& table) const
{
    DataBase* base = table.getOwner();
    if (base == nullptr)
        throw std::invalid_argument("table has no database");
    // Both table names carry this index, so the plans of several entities fit into one database:
    // entity 12 gets 3_12_BlockPlan and 3_12_BlockPlanMeta. A plan without an entity is written
    // under index 0.
    const int entityIndex = getEntity() != nullptr ? getEntity()->getIndex() : 0;
    DataTable* items = base->createTable(itemTableName(entityIndex), columnTypeId<int>);
    DataTable* meta = base->createTable(metaTableName(entityIndex));
    plan->saveTable(*items, *meta);
}

void Plan::loadFromTable(const DataTable& table)
{
    if (!table.hasKeys())
        throw std::invalid_argument("table has no keys");
    DataBase* base = table.getOwner();
    if (base == nullptr)
        throw std::invalid_argument("table has no database");
    // The row's key is the index under which the entity was saved.
    const int entityIndex = table.getKey<int>();
    DataTable* items = base->getTable(itemTableName(entityIndex));
    DataTable* meta = base->getTable(metaTableName(entityIndex));
    BlockPlan read;
    read.loadTable(*items, *meta);
    *plan = std::move(read);
    notifyWholePlanChanged();
}

BaseComponent* Plan::clone() const
{
    return new Plan(*this);
}

std::string Plan::itemTableName(int entityIndex)
{
    return ut::format("%i_%i_BlockPlan", int(componentType), entityIndex);
}

std::string Plan::metaTableName(int entityIndex)
{
    return ut::format("%i_%i_BlockPlanMeta", int(componentType), entityIndex);
}

const BlockPlan& Plan::getBlockPlan() const
{
    return *plan;
}

const std::vector<BlockPlanItem>& Plan::getItems() const
{
    return plan->getItems();
}

BlockPlanItem* Plan::getRoot() const
{
    return plan->getRoot();
}

bool Plan::isEmpty() const
{
    return plan->getItems().empty();
}

// The pointer allows writing although the method is const. A change made through it reaches
// neither receivers nor replication, so an edit has to send its own notifications, as
// setBlockColor does.
BlockPlanItem* Plan::getBlock(int index) const
{
    return plan->getBlock(index);
}

const Box& Plan::getBoundingBox() const
{
    return plan->boundingBox;
}

const Sphere& Plan::getBoundingSphere() const
{
    return plan->boundingSphere;
}

const BlockStatistics& Plan::getStatistics() const
{
    return plan->getStatistics();
}

const std::vector<BlockPlanItem*>& Plan::getBlocksByType(int blockType) const
{
    return plan->getBlocksByType(blockType);
}

BlockPlan Plan::getSubPlan(int index) const
{
    BlockPlanItem* item = plan->getBlock(index);
    return item != nullptr ? BlockPlan(*item) : BlockPlan();
}

// Moves into the held BlockPlan instead of replacing the pointer, so a reference obtained from
// getBlockPlan still refers to this component's plan afterwards.
void Plan::setPlan(BlockPlan&& replacement)
{
    *plan = std::move(replacement);
    notifyWholePlanChanged();
}

void Plan::setPlan(const BlockPlan& replacement)
{
    *plan = replacement;
    notifyWholePlanChanged();
}

void Plan::setMaterial(const Material& material)
{
    plan->setMaterial(material);
    notifyWholePlanChanged();
}

void Plan::setColor(const Color& color)
{
    plan->setColor(color);
    notifyWholePlanChanged();
}

void Plan::setAccumulatingBlockHealth(bool accumulate)
{
    plan->setAccumulateHealth(accumulate);
    notifyWholePlanChanged();
}

// Replaces no block. The receivers are told all the same, because some derive values from the
// statistics: PlanMaxDurability takes the hull's maximum from them.
void Plan::applyToPlan(const BlockStatistics& statistics)
{
    plan->setStatistics(statistics);
    notifyWholePlanChanged();
}

// The order matters: the first call rebuilds the BspTree, so receivers of the second one can query
// the new tree. An empty plan has already requested the entity's deletion when the second call
// goes out.
void Plan::notifyWholePlanChanged()
{
    onBlockPlanChanged();
    notifyAllBlocksChanged();
}

// The entity's tree is rebuilt first, registered or not, so that every
// receiver already queries the tree of the new plan; it is not told twice.
void Plan::onBlockPlanChanged()
{
    BspTree* tree = getEntity() != nullptr ? getEntity()->tryGet<BspTree>() : nullptr;
    if (tree != nullptr)
        tree->onBlockPlanChanged(*this);
    // The set holds pointers to the receiver base, so the tree is converted to that base before
    // comparing. Without a tree the cast yields null and no registered receiver is left out.
    changeReceivers.forEach(
        [&](ChangeCallbackReceiver* receiver)
        {
            if (receiver != static_cast<ChangeCallbackReceiver*>(tree))
                receiver->onBlockPlanChanged(*this);
        });
    // Comes last, but not last in every edit: after removeBlock has taken the final block,
    // onBlockRemoved and the removal record still follow this request.
    requestDeletionWhenEmpty();
}

// The entity stays in place until the scene's next garbage collection, so
// every receiver has seen the empty plan by then.
void Plan::requestDeletionWhenEmpty()
{
    if (!isEmpty())
        return;
    if (Scene* scene = getScene())
        scene->deleteEntity(getEntity());
}

void Plan::refreshSiblings() const
{
    const Entity* entity = getEntity();
    if (siblingsFoundIn.matches(entity))
        return;
    // A sibling that was not found is remembered too, as null, so an entity without one is not
    // searched again on each hit. Without an entity both pointers become null, and the two queries
    // below answer false.
    siblingsFoundIn.remember(entity);
    cachedDurability = entity ? entity->tryGet<Durability>() : nullptr;
    cachedIntegrity = entity ? entity->tryGet<StructuralIntegrity>() : nullptr;
}

bool Plan::isInvincible() const
{
    refreshSiblings();
    return cachedDurability != nullptr && cachedDurability->isInvincible();
}

bool Plan::isHeldByIntegrityField(int index) const
{
    refreshSiblings();
    return cachedIntegrity != nullptr && cachedIntegrity->isProtected(index);
}

void Plan::notifyAllBlocksChanged()
{
    // Unlike onBlockPlanChanged, this does not single out the BspTree: a tree that registered
    // itself is told here in set order like any other receiver.
    changeReceivers.forEach([&](ChangeCallbackReceiver* receiver) { receiver->onAllBlocksChanged(*this); });
}

void Plan::notifyBlockChanged(BlockPlanItem& item)
{
    changeReceivers.forEach([&](ChangeCallbackReceiver* receiver) { receiver->onBlockChanged(*this, item); });
}

void Plan::notifyBlockAdded(BlockPlanItem& item)
{
    buildReceivers.forEach([&](BuildCallbackReceiver* receiver) { receiver->onBlockAdded(*this, item); });
}

void Plan::notifyBlockRemove(BlockPlanItem& item)
{
    buildReceivers.forEach([&](BuildCallbackReceiver* receiver) { receiver->onBlockRemove(*this, item); });
}

void Plan::notifyBlockRemoved(int index)
{
    buildReceivers.forEach([&](BuildCallbackReceiver* receiver) { receiver->onBlockRemoved(*this, index); });
}

// The list is passed by non-const reference, so a receiver may move parts out of it, and the
// receivers after it in set order see what is left.
void Plan::notifyPartsSplitOff(std::vector<BlockPlan>& parts)
{
    splitReceivers.forEach([&](SplitCallbackReceiver* receiver) { receiver->onPartsSplitOff(*this, parts); });
}

void Plan::notifyBlockDestroyed(BlockPlanItem& item)
{
    // Written before a receiver runs, so that the records of edits a receiver makes in response
    // come after this one.
    sendBlockDestroyed(item.index);
    destroyedReceivers.forEach([&](CombatCallbackReceiver* receiver) { receiver->onBlockDestroyed(*this, item); });
}

void Plan::notifyBlockDamaged(float amount, BlockPlanItem& item, int tag)
{
    // The record carries the durability left, the receivers get the amount of the hit. For a block
    // at 100 that the integrity field holds against a hit of 40, the record says 100 and the
    // receivers hear 40.
    sendBlockDurability(item.index, item.durability);
    damagedReceivers.forEach([&](CombatCallbackReceiver* receiver)
                             { receiver->onBlockDamaged(*this, amount, item, tag); });
}

void Plan::notifyBlockHealed(float amount, BlockPlanItem& item, int tag)
{
    // The amount is what was asked for, not what was gained: a block at 90 of 100 healed by 30 is
    // recorded at 100, while the receivers hear 30.
    sendBlockDurability(item.index, item.durability);
    healedReceivers.forEach([&](CombatCallbackReceiver* receiver)
                            { receiver->onBlockHealed(*this, amount, item, tag); });
}

} // namespace cp

const cp::ComponentRegistrar<cp::Plan> planInFactory(cp::ComponentType::Plan);
