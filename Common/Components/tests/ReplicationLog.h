// Observes the replication hooks while it lives and writes each update as
// "update <type id>" with " important" for the important ones, and each
// jump as "jump <type id> (x:y)", into a log, its own or one that the test
// shares with receivers.
#pragma once

#include "Components/BaseComponent.h"
#include "Components/HyperspaceEngine.h"
#include "Components/ReplicationObserver.h"
#include "Utilities/Coordinates.h"

#include <sstream>
#include <string>
#include <vector>

class ReplicationLog final : public cp::ReplicationObserver
{
public:
    // Not delegating: the member is named only once the base is built, so
    // the object is a ReplicationLog when it is (UndefinedBehaviorSanitizer's
    // check of dynamic types reports the other order).
    ReplicationLog() : log(ownLog) { cp::observeReplication(this); }
    explicit ReplicationLog(std::vector<std::string>& log) : log(log) { cp::observeReplication(this); }
    ~ReplicationLog() { cp::observeReplication(nullptr); }
    ReplicationLog(const ReplicationLog&) = delete;
    ReplicationLog& operator=(const ReplicationLog&) = delete;

    void onComponentUpdate(cp::BaseComponent* component, bool important) override
    {
        log.push_back("update " + std::to_string(component->getType()) + (important ? " important" : ""));
    }
    void onComponentMessage(cp::BaseComponent* component, const DataStream&, bool) override
    {
        log.push_back("message " + std::to_string(component->getType()));
    }
    void onHyperspaceJump(cp::HyperspaceEngine& engine, const Coordinates& target) override
    {
        std::ostringstream text;
        text << "jump " << engine.getType() << " " << target;
        log.push_back(text.str());
    }

    const std::vector<std::string>& entries() const { return log; }

private:
    std::vector<std::string> ownLog;
    std::vector<std::string>& log;
};
