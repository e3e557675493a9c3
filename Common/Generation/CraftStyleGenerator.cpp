/*
 * Creates the nodes of a style and supplies the random choices that elements share: sizes,
 * perpendicular directions, antennas and decorations. The generator owns every node made by
 * newNode and hands out plain pointers, while the helpers tie new nodes to existing ones by adding
 * rules and raising the child limit to match. Draws come from one random source, so the order of
 * calls shapes the style.
 */
#include "Generation/CraftStyleGenerator.h"

#include "Generation/CraftStyleNode.h"
#include "Generation/ElementRules.h"
#include "Utilities/Random.h"

#include <glm/geometric.hpp>

CraftStyleGenerator::CraftStyleGenerator(Random& random, const CraftStyleDescription& description)
    : CraftStyleDescription(description), random(random)
{
}

// Defined here, where CraftStyleNode is a complete type, as destroying the unique_ptrs that own
// the nodes requires.
CraftStyleGenerator::~CraftStyleGenerator() = default;

// The returned pointer does not own the node. It stays valid while more nodes are added, because
// the list holds unique_ptrs and the node itself does not move.
CraftStyleNode* CraftStyleGenerator::newNode()
{
    auto node = std::make_unique<CraftStyleNode>();
    node->index = indexManager.getIndex();
    node->color = Color(0.8f, 0.8f, 0.8f);
    nodes.push_back(std::move(node));
    return nodes.back().get();
}

glm::vec3 CraftStyleGenerator::randomSize()
{
    const glm::vec3 size = random.getVector(baseSize / variation, baseSize * variation);
    const float factor = random.getFloat(scale / variation, scale * variation);
    return size * factor;
}

const std::array<CraftStyleGenerator::PerpendicularChoice, 3>& CraftStyleGenerator::perpendicularChoices()
{
    // The first call takes three draws and later calls none, so the moment of that call affects
    // the draws after it. The fixed picks then hold for the generator's lifetime.
    if (!choices)
    {
        const Direction x(DirectionType::PositiveX);
        const Direction y(DirectionType::PositiveY);
        const Direction z(DirectionType::PositiveZ);
        const bool forX = random.getBool();
        const bool forY = random.getBool();
        const bool forZ = random.getBool();
        choices = std::array<PerpendicularChoice, 3>{PerpendicularChoice{y, z, forX ? y : z},
                                                     PerpendicularChoice{x, z, forY ? x : z},
                                                     PerpendicularChoice{y, x, forZ ? y : x}};
    }
    return *choices;
}

Direction CraftStyleGenerator::pickPerpendicular(Direction direction)
{
    const auto& all = perpendicularChoices();
    // A raw value outside the six directions has no axis of its own; it gets
    // the x axis' answer rather than failing in the middle of a style.
    if (direction.value < 0 || direction.value > 5)
        return all[0].fixed;

    // Opposite directions share an entry: raw values 4 and 5 both give 2, the z entry. A symmetric
    // style repeats its fixed pick, while others draw again on every call.
    const PerpendicularChoice& choice = all[size_t(direction.value / 2)];
    if (symmetric == 1)
        return choice.fixed;
    return random.getBool() ? choice.first : choice.second;
}

void CraftStyleGenerator::addAntennas(CraftStyleNode& node)
{
    const int count = random.getInt(0, maxAntennas);
    if (count <= 0)
        return;

    CraftStyleNode* antenna = newNode();
    antenna->name = "antenna";
    antenna->color = node.color;
    antenna->sizeFrom = {0.01f, 1.0f, 0.01f};
    antenna->sizeTo = {0.04f, 3.0f, 0.04f};
    // The count antennas share a single node, and the rule below demands exactly that many, so the
    // limit must grow by the same number or they would take places meant for other children.
    node.maxChildren += uint32_t(count);

    // Standing on top of the block, anywhere over its upper face.
    const glm::vec3 size = node.sizeFrom;
    const glm::vec3 from(-size.x / 2, size.y, -size.z / 2);
    const glm::vec3 to(size.x / 2, size.y, size.z / 2);
    node.rules.push_back(elements::ruleOver(*antenna, from, to, uint32_t(count), uint32_t(count), 1));
}

void CraftStyleGenerator::addDecorations(CraftStyleNode& node, Direction side, Direction along)
{
    // A row cannot run across a face along that face's own normal. Returning before the first draw
    // leaves the random sequence untouched.
    if (along.isParallel(side))
        return;

    const int count = random.getInt(2, 8);
    const glm::vec3 unit = along.toVector();
    const float thickness = random.getFloat(0.05f, 0.1f);
    const glm::vec3 half = node.sizeFrom / 2.0f;

    // A thin plate on the side face...
    const int sideAxis = side.value / 2;
    glm::vec3 plate = 0.9f * node.sizeFrom;
    plate[sideAxis] *= thickness;
    glm::vec3 position(0.0f);
    position[sideAxis] = side.toVector()[sideAxis] * half[sideAxis];

    // ... cut into 2n + 1 slices along the row, the first plate at the far edge.
    const int alongAxis = along.value / 2;
    plate[alongAxis] /= float(2 * count + 1);
    position[alongAxis] = -unit[alongAxis] * half[alongAxis];
    // Two slices per step leave a gap as wide as a plate: with size 1 along the row and count 2, a
    // plate is 0.9 / 5 = 0.18 and the step 0.36. The step is taken before the scaling below, so a
    // factor of 1.2 widens the plates to 0.216 and narrows the gaps to 0.144 without moving the
    // plates.
    const glm::vec3 step = 2.0f * plate * unit;
    if (along == Direction(DirectionType::PositiveY))
        plate *= random.getFloat(0.8f, 1.2f);

    // A node without size gets no plates, though the draws above have been made.
    if (plate == glm::vec3(0.0f))
        return;
    for (int k = 1; k <= count; ++k)
    {
        // Each plate has its own node and a rule that demands exactly one child, so the limit
        // rises by one per plate.
        node.maxChildren += 1;
        CraftStyleNode* decoration = newNode();
        decoration->name = "decoration";
        decoration->color = node.color;
        elements::setSize(*decoration, plate);

        // Plates may touch the block they decorate.
        AttachRule rule = elements::ruleAt(*decoration, position + float(k) * step, 1, 1, 1);
        rule.noIntersection = false;
        node.rules.push_back(rule);
    }
}
