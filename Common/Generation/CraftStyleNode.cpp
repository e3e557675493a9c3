/*
 * Finds a node's attach rules by target index, draws growth directions from them and moves the
 * node through a binary stream. The rule accessors and the random draw share one search that
 * returns the first match, so a later rule for the same index stays hidden from them. The stream
 * carries no field names, so writing and reading must list the same fields in the same order, and
 * a new field belongs in both and in the comparison.
 */
#include "Generation/CraftStyleNode.h"

#include "Persistence/ColorEncoding.h"
#include "Persistence/ValueEncoding.h"
#include "Plans/PlanValueEncoding.h"
#include "Utilities/Random.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

AttachRule& CraftStyleNode::getRule(int32_t index)
{
    // as_const selects the const overload, which keeps this one from calling itself; the cast is
    // sound because this overload runs on a non-const node.
    return const_cast<AttachRule&>(std::as_const(*this).getRule(index));
}

const AttachRule& CraftStyleNode::getRule(int32_t index) const
{
    const AttachRule* rule = findRule(index);
    if (!rule)
        throw std::invalid_argument("index does not exist");
    return *rule;
}

int CraftStyleNode::getRandomDirection(int32_t index, glm::vec3& from, glm::vec3& to, Random& random) const
{
    const AttachRule* rule = findRule(index);
    // Returning before the draw leaves the random sequence untouched when there is nothing to
    // choose from.
    if (!rule || rule->directions.empty())
        return 1;
    // The bound of the draw is inclusive: three directions give last = 2 and positions 0 to 2.
    const auto last = int32_t(rule->directions.size()) - 1;
    const AttachDirection& direction = rule->directions[size_t(random.getInt(last))];
    from = direction.from;
    to = direction.to;
    return 0;
}

const AttachRule* CraftStyleNode::findRule(int32_t index) const
{
    const auto found =
        std::find_if(rules.begin(), rules.end(), [index](const AttachRule& rule) { return rule.index == index; });
    return found == rules.end() ? nullptr : &*found;
}

void CraftStyleNode::serialize(IOutDataStream& stream) const
{
    stream << name;
    stream << type;
    stream << index;
    stream << minChildren;
    stream << maxChildren;
    stream << maxRepetitions;
    stream << sizeFrom;
    stream << sizeTo;
    stream << parentSizeFactor;
    stream << parentPositionFactor;
    stream << color;
    stream << look;
    stream << up;
    stream << int32_t(rules.size());
    for (const AttachRule& rule : rules)
        rule.serialize(stream);
}

void CraftStyleNode::deserialize(IInDataStream& stream)
{
    stream >> name;
    stream >> type;
    stream >> index;
    stream >> minChildren;
    stream >> maxChildren;
    stream >> maxRepetitions;
    stream >> sizeFrom;
    stream >> sizeTo;
    stream >> parentSizeFactor;
    stream >> parentPositionFactor;
    stream >> color;
    stream >> look;
    stream >> up;
    int32_t count = 0;
    stream >> count;
    // A count of zero or below reads no rules.
    for (int32_t i = 0; i < count; ++i)
    {
        AttachRule rule;
        rule.deserialize(stream);
        rules.push_back(std::move(rule));
    }
}

// Floats compare exactly, and the same rules in another order make two nodes unequal.
bool CraftStyleNode::operator==(const CraftStyleNode& other) const
{
    return name == other.name && type == other.type && index == other.index && minChildren == other.minChildren &&
           maxChildren == other.maxChildren && maxRepetitions == other.maxRepetitions && sizeFrom == other.sizeFrom &&
           sizeTo == other.sizeTo && parentSizeFactor == other.parentSizeFactor &&
           parentPositionFactor == other.parentPositionFactor && color == other.color && look == other.look &&
           up == other.up && rules == other.rules;
}
