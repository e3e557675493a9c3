// The checks a style must pass before the plan generator may grow it. Every
// check runs over the whole style, even after others found problems, so that
// the author of a style file sees all problems at once.

#include "Generation/CraftStyle.h"

#include <cstdint>
#include <ostream>
#include <set>

namespace
{

using Nodes = std::vector<CraftStyleNode>;

// The comparison is exact, so "Root" does not count as a root node.
const std::string rootName = "root";

// Begins a report line and hands back the stream, so that the caller can append the message and
// end the line.
std::ostream& lineFor(std::ostream& report, const CraftStyleNode& node)
{
    return report << "node " << node.name;
}

// Exactly one root passes. No root is one problem, and every root after the first is another, so
// three roots count as two problems.
int checkRoot(const Nodes& nodes, std::ostream& report)
{
    int problems = 0;
    bool found = false;
    for (const CraftStyleNode& node : nodes)
    {
        if (node.name != rootName)
            continue;
        if (found)
        {
            lineFor(report, node) << ": root node is already defined" << std::endl;
            ++problems;
        }
        found = true;
    }
    if (!found)
    {
        report << "no root node was found" << std::endl;
        ++problems;
    }
    return problems;
}

// A node's own rules are searched too, so a node that attaches itself counts as a target.
bool isTargetOfAnyRule(const Nodes& nodes, int32_t index)
{
    for (const CraftStyleNode& node : nodes)
    {
        for (const AttachRule& rule : node.rules)
        {
            if (rule.index == index)
                return true;
        }
    }
    return false;
}

// Asks only whether some rule names the node's index; it does not follow the rules from the root.
// The root is exempt because growth begins there.
int checkReachability(const Nodes& nodes, std::ostream& report)
{
    int problems = 0;
    for (const CraftStyleNode& node : nodes)
    {
        if (node.name == rootName || isTargetOfAnyRule(nodes, node.index))
            continue;
        lineFor(report, node) << ": this node cannot be attached to any other node" << std::endl;
        ++problems;
    }
    return problems;
}

// Compares every pair once and reports the later node of each clashing pair. Three nodes with one
// index therefore give three problems, not two.
int checkUniqueIndices(const Nodes& nodes, std::ostream& report)
{
    int problems = 0;
    for (size_t earlier = 0; earlier < nodes.size(); ++earlier)
    {
        for (size_t later = earlier + 1; later < nodes.size(); ++later)
        {
            if (nodes[later].index != nodes[earlier].index)
                continue;
            lineFor(report, nodes[later])
                << ": index " << nodes[later].index << " is already used by " << nodes[earlier].name << std::endl;
            ++problems;
        }
    }
    return problems;
}

// The plan generator draws one number below the sum of a node's weights, and
// its draws are 32-bit.
int checkWeights(const Nodes& nodes, std::ostream& report)
{
    int problems = 0;
    for (const CraftStyleNode& node : nodes)
    {
        // A 64-bit sum keeps the comparison below meaningful: weights of 2000000000 and 200000000
        // give 2200000000, which is reported, while a 32-bit sum would overflow before it could be
        // tested.
        int64_t sum = 0;
        for (const AttachRule& rule : node.rules)
        {
            // Weights of zero or below are reported one by one and stay out of the sum, so that
            // they cannot hide an excess of the others.
            if (rule.probability > 0)
            {
                sum += rule.probability;
                continue;
            }
            lineFor(report, node) << ": probability of attachmentRule " << rule.index << " is <= 0" << std::endl;
            ++problems;
        }
        if (sum > INT32_MAX)
        {
            lineFor(report, node) << ": sum of the probabilities of its attachmentRules exceeds " << INT32_MAX
                                  << std::endl;
            ++problems;
        }
    }
    return problems;
}

// The two limits are tested separately, so a node without rules but with minChildren 1 and
// maxChildren 2 gives two problems.
int checkChildrenWithoutRules(const Nodes& nodes, std::ostream& report)
{
    int problems = 0;
    for (const CraftStyleNode& node : nodes)
    {
        if (!node.rules.empty())
            continue;
        if (node.minChildren != 0)
        {
            lineFor(report, node) << ": no children can be attached although minChildren is > 0" << std::endl;
            ++problems;
        }
        if (node.maxChildren != 0)
        {
            lineFor(report, node) << ": no children can be attached although maxChildren is > 0" << std::endl;
            ++problems;
        }
    }
    return problems;
}

// The number of children that the rules demand together, as the sum of their minimums.
uint64_t obligatoryChildren(const CraftStyleNode& node)
{
    // Summed wide, so that huge minimums cannot wrap round to a small total.
    uint64_t sum = 0;
    for (const AttachRule& rule : node.rules)
        sum += rule.minNumber;
    return sum;
}

int checkChildCounts(const Nodes& nodes, std::ostream& report)
{
    int problems = 0;
    for (const CraftStyleNode& node : nodes)
    {
        if (node.minChildren > node.maxChildren)
        {
            lineFor(report, node) << ": minChildren > maxChildren" << std::endl;
            ++problems;
        }
        // Equality is allowed: minimums of 2 and 3 fit a maxChildren of 5 but not of 4.
        if (!node.rules.empty() && obligatoryChildren(node) > node.maxChildren)
        {
            lineFor(report, node) << ": number of obligatory children exceeds max number of children" << std::endl;
            ++problems;
        }
    }
    return problems;
}

int checkRuleTargets(const Nodes& nodes, std::ostream& report)
{
    // All indices are gathered before the first rule is tested, because a rule may name a node
    // that comes later in the list.
    std::set<int32_t> indices;
    for (const CraftStyleNode& node : nodes)
        indices.insert(node.index);
    int problems = 0;
    for (const CraftStyleNode& node : nodes)
    {
        for (const AttachRule& rule : node.rules)
        {
            if (indices.contains(rule.index))
                continue;
            lineFor(report, node) << ": rule index " << rule.index << " does not exist." << std::endl;
            ++problems;
        }
    }
    return problems;
}

// Rule lookups in a node return the first match for an index, so a second rule for it would never
// be found by them.
int checkDuplicateRules(const Nodes& nodes, std::ostream& report)
{
    int problems = 0;
    for (const CraftStyleNode& node : nodes)
    {
        std::set<int32_t> seen;
        for (const AttachRule& rule : node.rules)
        {
            // The insertion reports false when the index was already there, so three rules for one
            // index count as two problems.
            if (seen.insert(rule.index).second)
                continue;
            lineFor(report, node) << ": There are multiple rules for index " << rule.index << "." << std::endl;
            ++problems;
        }
    }
    return problems;
}

} // namespace

// Returns the number of problems, 0 for a style that passes. The order of the calls is the order
// of the report. One mistake may count in several checks: a lone root without rules, with
// minChildren 1 and maxChildren 0, fails both checkChildrenWithoutRules and checkChildCounts and
// gives 2.
int CraftStyle::validate(std::ostream& report) const
{
    int problems = checkRoot(nodes, report);
    problems += checkReachability(nodes, report);
    problems += checkUniqueIndices(nodes, report);
    problems += checkWeights(nodes, report);
    problems += checkChildrenWithoutRules(nodes, report);
    problems += checkChildCounts(nodes, report);
    problems += checkRuleTargets(nodes, report);
    problems += checkDuplicateRules(nodes, report);
    return problems;
}
