// Helpers of the plan and durability tests: receivers that write every event
// into one shared log, an observer that keeps the update records that reach
// the replication hook (and logs "record <type>" where they come), a scene
// that counts deletion requests, and small plans.
#pragma once

#include "Components/Durability.h"
#include "Components/Plan.h"
#include "Components/ReplicationObserver.h"
#include "Persistence/DataStream.h"
#include "Persistence/tests/StreamTesting.h"
#include "Plans/BlockPlan.h"
#include "Scene/tests/TestScene.h"

#include <cstdint>
#include <map>
#include <sstream>
#include <string>
#include <vector>

using EventLog = std::vector<std::string>;

// Shortest text of a number, as "2.5" or "-1".
template <typename Number> std::string textOf(Number value)
{
    std::ostringstream text;
    text << value;
    return text.str();
}

// Hears every event of a plan. onBlockPlanChanged is logged with " (empty)"
// when the plan has no block left; the split parts are kept.
class RecordingPlanReceiver final : public cp::Plan::ChangeCallbackReceiver,
                                    public cp::Plan::BuildCallbackReceiver,
                                    public cp::Plan::CombatCallbackReceiver,
                                    public cp::Plan::SplitCallbackReceiver
{
public:
    explicit RecordingPlanReceiver(EventLog& log) : log(log) {}

    // Joins every set of the plan; the split set only when asked.
    void listenTo(cp::Plan& plan, bool splits = false)
    {
        plan.changeReceivers.insert(this);
        plan.buildReceivers.insert(this);
        plan.destroyedReceivers.insert(this);
        plan.damagedReceivers.insert(this);
        plan.healedReceivers.insert(this);
        if (splits)
            plan.splitReceivers.insert(this);
    }

    void onBlockPlanChanged(cp::Plan& plan) override
    {
        log.push_back(std::string("onBlockPlanChanged") + (plan.isEmpty() ? " (empty)" : ""));
    }
    void onAllBlocksChanged(cp::Plan&) override { log.push_back("onAllBlocksChanged"); }
    void onBlockChanged(cp::Plan&, BlockPlanItem& item) override { logItem("onBlockChanged", item); }
    void onBlockRemove(cp::Plan&, BlockPlanItem& item) override { logItem("onBlockRemove", item); }
    void onBlockRemoved(cp::Plan&, int index) override { log.push_back("onBlockRemoved " + textOf(index)); }
    void onBlockAdded(cp::Plan&, BlockPlanItem& item) override { logItem("onBlockAdded", item); }
    void onBlockDestroyed(cp::Plan& plan, BlockPlanItem& item) override
    {
        // Still in the plan while the receivers hear of it.
        logItem(plan.getBlock(item.index) == &item ? "onBlockDestroyed" : "onBlockDestroyed (gone)", item);
    }
    void onBlockDamaged(cp::Plan&, float amount, BlockPlanItem& item, int tag) override
    {
        logItem("onBlockDamaged", item, " " + textOf(amount) + " " + textOf(tag));
    }
    void onBlockHealed(cp::Plan&, float amount, BlockPlanItem& item, int tag) override
    {
        logItem("onBlockHealed", item, " " + textOf(amount) + " " + textOf(tag));
    }
    void onPartsSplitOff(cp::Plan&, std::vector<BlockPlan>& parts) override
    {
        log.push_back("onPartsSplitOff " + textOf(parts.size()));
        splitParts = parts;
    }

    std::vector<BlockPlan> splitParts;

private:
    void logItem(const std::string& event, const BlockPlanItem& item, const std::string& rest = "")
    {
        log.push_back(event + " " + textOf(item.index) + rest);
    }

    EventLog& log;
};

// Hears every event of a hull durability.
class RecordingHullReceiver final : public cp::Durability::DamageCallbackReceiver,
                                    public cp::Durability::HealCallbackReceiver,
                                    public cp::Durability::DestroyedCallbackReceiver
{
public:
    explicit RecordingHullReceiver(EventLog& log) : log(log) {}

    void listenTo(cp::Durability& durability)
    {
        durability.damageReceivers.insert(this);
        durability.healReceivers.insert(this);
        durability.destroyedReceivers.insert(this);
    }

    void onDamaged(cp::Durability& durability, double amount, int tag) override
    {
        log.push_back("onDamaged " + textOf(amount) + " " + textOf(tag) + " at " + textOf(durability.getDurability()));
    }
    void onHealed(cp::Durability& durability, double amount, int tag) override
    {
        log.push_back("onHealed " + textOf(amount) + " " + textOf(tag) + " at " + textOf(durability.getDurability()));
    }
    void onDestroyed(cp::Durability&) override { log.push_back("onDestroyed"); }

private:
    EventLog& log;
};

// Observes the replication hooks while it lives.
class RecordedReplication final : public cp::ReplicationObserver
{
public:
    struct Record
    {
        std::vector<uint8_t> bytes;
        bool important;
    };

    // With a log, each record also goes into it as "record <type>" and each
    // update as "update".
    explicit RecordedReplication(EventLog* log = nullptr) : log(log) { cp::observeReplication(this); }
    ~RecordedReplication() { cp::observeReplication(nullptr); }
    RecordedReplication(const RecordedReplication&) = delete;
    RecordedReplication& operator=(const RecordedReplication&) = delete;

    void onComponentUpdate(cp::BaseComponent*, bool) override
    {
        ++updates;
        if (log != nullptr)
            log->push_back("update");
    }
    void onComponentMessage(cp::BaseComponent*, const DataStream& record, bool important) override
    {
        records.push_back(Record{bytesOf(record), important});
        if (log != nullptr)
            log->push_back("record " + textOf(int(records.back().bytes.at(0))));
    }

    // The last record as a stream to read or to apply.
    DataStream lastRecord() const { return streamOf(records.back().bytes); }

    std::vector<Record> records;
    int updates = 0;

private:
    EventLog* log;
};

// Counts the deletion requests per entity before marking as every scene does.
class CountingScene final : public TestScene
{
public:
    void deleteEntity(Entity* entity) override
    {
        ++deletions[entity];
        TestScene::deleteEntity(entity);
    }

    std::map<Entity*, int> deletions;
};

// A hull block of 1x1x1 at (x, 0, 0).
inline BlockPlanItem* addCube(BlockPlan& plan, float x, int parentIndex, int index = -1)
{
    return plan.addBlock(glm::vec3(x, 0.0f, 0.0f), glm::vec3(1.0f), parentIndex, index, Color(0xFF808080u), Material(0),
                         Matrix(), 1);
}

// count cubes in a row along x, block i at x = i with index i, each the child
// of the one before; only neighbours touch, so removing a block cuts off
// those behind it.
inline BlockPlan chainPlan(int count)
{
    BlockPlan plan;
    for (int i = 0; i < count; ++i)
        addCube(plan, float(i), i - 1, i);
    return plan;
}

// The full form, to compare plans byte for byte.
inline std::vector<uint8_t> fullFormOf(const cp::BaseComponent& component)
{
    DataStream stream;
    component.serialize(stream);
    return bytesOf(stream);
}

inline std::vector<uint8_t> streamFormOf(const BlockPlan& plan)
{
    DataStream stream;
    plan.serialize(stream);
    return bytesOf(stream);
}
