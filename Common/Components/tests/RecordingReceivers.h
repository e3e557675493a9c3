// Receivers for the tests of the position, name and hierarchy components.
// Each writes what it is told into one shared log as "<name> <event>", with
// the child's or parent's entity index where the event names an entity
// ("ship onChildRegistered 7", "link onParentChanged null"), so that a test
// reads the order of events across several receivers.
#pragma once

#include "Components/Children.h"
#include "Components/Entity.h"
#include "Components/Name.h"
#include "Components/ParentEntity.h"
#include "Components/Position.h"

#include <string>
#include <vector>

class RecordingReceiver final : public cp::Position::CallbackReceiver,
                                public cp::Name::CallbackReceiver,
                                public cp::Children::ChildRegistrationReceiver,
                                public cp::ParentEntity::CallbackReceiver
{
public:
    RecordingReceiver(std::vector<std::string>& log, std::string name) : log(log), name(std::move(name)) {}

    void onTranslationChanged(const cp::Position&) override { record("onTranslationChanged"); }
    void onOrientationChanged(const cp::Position&) override { record("onOrientationChanged"); }
    void onNameChanged(cp::Name& changed) override { record("onNameChanged " + changed.getName()); }
    void onChildRegistered(cp::Children&, Entity* child) override
    {
        record("onChildRegistered " + std::to_string(child->getIndex()));
    }
    void onChildUnregistered(cp::Children&, Entity* child) override
    {
        record("onChildUnregistered " + std::to_string(child->getIndex()));
    }
    void onParentChanged(cp::ParentEntity&, Entity* parent) override
    {
        record("onParentChanged " + (parent ? std::to_string(parent->getIndex()) : std::string("null")));
    }

    // Inserts this receiver into both sets of the position.
    void listenTo(cp::Position& position)
    {
        position.translationReceivers.insert(this);
        position.orientationReceivers.insert(this);
    }

private:
    void record(const std::string& event) { log.push_back(name + " " + event); }

    std::vector<std::string>& log;
    std::string name;
};
