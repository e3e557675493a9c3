/*
 * Turns a property tree into block plans and back, leaving the form of a single plan to BlockPlan.
 * Reading tolerates bad elements one by one, while writing lets an exception from a plan reach the
 * caller.
 */
#include "TemplatesDocument.h"

#include "Utilities/ConsoleLog.h"

#include <boost/property_tree/ptree.hpp>
#include <exception>
#include <ostream>
#include <utility>

namespace pt = boost::property_tree;

std::vector<BlockPlan> TemplatesDocument::readPlans(const pt::ptree& document, bool& anySkipped)
{
    std::vector<BlockPlan> plans;
    anySkipped = false;
    for (const auto& [name, group] : document)
    {
        if (name != "templates")
            continue;
        for (const auto& [childName, element] : group)
        {
            if (childName != "template")
                continue;
            // A fresh plan per element, so one that fails halfway is dropped and leaves nothing
            // behind in the next.
            BlockPlan plan;
            try
            {
                plan.fromXml(element);
            }
            catch (const std::exception& error)
            {
                consoleLog << "skipped a template that cannot be read: " << error.what() << std::endl;
                anySkipped = true;
                continue;
            }
            plans.push_back(std::move(plan));
        }
    }
    return plans;
}

pt::ptree TemplatesDocument::makeDocument(const std::vector<const BlockPlan*>& plans)
{
    pt::ptree document;
    // The group is added even for an empty list, and plans are written straight into the tree
    // through this reference. The pointers must not be null.
    pt::ptree& group = document.add_child("templates", pt::ptree());
    for (const BlockPlan* plan : plans)
        plan->toXml(group.add_child("template", pt::ptree()));
    return document;
}
