// The XML form of block plans, which plan and ship files use.

#include "Plans/BlockPlan.h"
#include "Plans/XmlAttributes.h"

#include <boost/property_tree/ptree.hpp>

using boost::property_tree::ptree;
using plan_xml::attribute;
using plan_xml::floatText;

void BlockPlanItem::toXml(ptree& element) const
{
    element.put("<xmlattr>.index", index);
    element.put("<xmlattr>.maxDurability", floatText(maxDurability));
    element.put("<xmlattr>.currentDurability", floatText(durability));
    // The block fills the new child element in place, through the reference that add_child
    // returns.
    block.toXml(element.add_child("block", ptree()));
}

void BlockPlanItem::fromXml(const ptree& element)
{
    index = attribute<int32_t>(element, "index").value_or(0);
    maxDurability = attribute<float>(element, "maxDurability").value_or(0.0f);
    durability = attribute<float>(element, "currentDurability").value_or(0.0f);
    // A property tree keeps the attributes as a child of their own, so the loop picks children by
    // name.
    for (const auto& [name, child] : element)
    {
        if (name == "block")
            block.fromXml(child);
    }
    // Must follow the loop: a "type" on the item replaces the block index that the child set. The
    // value -1 counts as absent.
    const int typeOverride = attribute<int>(element, "type").value_or(-1);
    if (typeOverride != -1)
        block.setBlockIndex(typeOverride);
}

void BlockPlan::toXml(ptree& element) const
{
    element.put("<xmlattr>.accumulateHealth", accumulateHealth);
    for (const BlockPlanItem& item : items)
    {
        // add_child appends even when the name exists already, which gives every item its own
        // element.
        ptree& itemElement = element.add_child("item", ptree());
        itemElement.put("<xmlattr>.parent", item.getParentIndex());
        item.toXml(itemElement);
    }
}

void BlockPlan::fromXml(const ptree& element)
{
    clear();
    accumulateHealth = attribute<bool>(element, "accumulateHealth").value_or(true);
    std::vector<int32_t> parentIndices;
    std::vector<BlockPlanItem> parts;
    for (const auto& [name, child] : element)
    {
        if (name != "item")
            continue;
        // Both lists grow together, so entry i of each belongs to the same item. The parent stays
        // null until linkItems.
        parts.emplace_back(nullptr, 1).fromXml(child);
        parentIndices.push_back(attribute<int32_t>(child, "parent").value_or(-1));
    }
    linkItems(parentIndices, parts);
    setItems(std::move(parts));
    // The XML holds no index counter, so it is derived again from the items.
    updateIndexCounter();
}
