/*
 * Looks up nodes of a style by name or index, and streams and compares whole styles. Lookups walk
 * the list from the front, so among duplicates the first node wins. Serializing writes the two
 * flags and the node count before the nodes, and deserialize relies on that order.
 */
#include "Generation/CraftStyle.h"

#include "Persistence/ValueEncoding.h"

#include <algorithm>
#include <utility>

int32_t CraftStyle::getRootIndex() const
{
    const auto root =
        std::find_if(nodes.begin(), nodes.end(), [](const CraftStyleNode& node) { return node.name == "root"; });
    return root == nodes.end() ? -1 : root->index;
}

CraftStyleNode* CraftStyle::getNode(int32_t index)
{
    // Shares the search of the const overload; casting const away is allowed here because this
    // overload runs on a non-const style, whose nodes are not const either.
    return const_cast<CraftStyleNode*>(std::as_const(*this).getNode(index));
}

const CraftStyleNode* CraftStyle::getNode(int32_t index) const
{
    // Matches the node's own index field, not its position in the list; the two may differ.
    const auto found =
        std::find_if(nodes.begin(), nodes.end(), [index](const CraftStyleNode& node) { return node.index == index; });
    return found == nodes.end() ? nullptr : &*found;
}

void CraftStyle::serialize(IOutDataStream& stream) const
{
    stream << createEngines;
    stream << createDocks;
    stream << int32_t(nodes.size());
    for (const CraftStyleNode& node : nodes)
        node.serialize(stream);
}

void CraftStyle::deserialize(IInDataStream& stream)
{
    // Drops the old nodes first, so that a reused style does not mix them with those read.
    nodes.clear();
    stream >> createEngines;
    stream >> createDocks;
    int32_t count = 0;
    stream >> count;
    // Each node is read whole before it joins the list, so a failed read
    // leaves only complete nodes.
    for (int32_t i = 0; i < count; ++i)
    {
        CraftStyleNode node;
        node.deserialize(stream);
        nodes.push_back(std::move(node));
    }
}

bool CraftStyle::operator==(const CraftStyle& other) const
{
    return nodes == other.nodes && createEngines == other.createEngines && createDocks == other.createDocks;
}
