/*
 * Builds the nodes and attach rules of an engine section: one input node, a detail chosen by a
 * single draw, and thrusters on the perpendicular sides. generate prepares the main node, passes
 * it to one variant and then to addThrusters; for every child made on the way, a rule is appended
 * and maxChildren goes up by one. The variants may change the main node's size and the element's
 * mirrorAxis, both of which addThrusters reads, so the thrusters have to come last.
 */
#include "Generation/ShipEngineElement.h"

#include "Generation/CraftStyleGenerator.h"
#include "Generation/CraftStyleNode.h"
#include "Generation/ElementRules.h"
#include "Utilities/Random.h"

#include <algorithm>

namespace
{

// Distance between two nozzles of a grid, and its reciprocal in single
// precision, which decides how many columns and rows fit.
constexpr float nozzlePitch = 0.72f;
// Has to change together with nozzlePitch, or the grid would hold more or fewer nozzles than its
// spacing has room for.
constexpr float nozzlesPerUnit = 1.3888888f;
// Far behind any node: the plan generator pulls the nozzle onto the back face.
constexpr float backFace = -1000.0f;

} // namespace

ShipEngineElement::ShipEngineElement(CraftStyleGenerator* generator, const glm::vec3& size)
    : ShipElement(generator, Direction(DirectionType::NegativeZ)), size(size)
{
}

void ShipEngineElement::generate()
{
    CraftStyleNode* main = createInputNode();
    main->name = "EngineMain";
    elements::setSize(*main, size);
    main->type = 1;
    // Starts at zero and rises with each rule added later, so it ends up as the number of child
    // rules: 4 for the plain variant, 5 with one sub node.
    main->maxChildren = 0;

    switch (random->getInt(0, 3))
    {
    case 0:
        main->color = elements::randomColor(*generator, *random);
        main->type = 3;
        break;
    case 1:
        generateSubEngine(*main);
        break;
    case 2:
        generateNozzle(*main);
        break;
    default:
        generateNozzleGrid(*main);
        break;
    }
    addThrusters(*main);
}

void ShipEngineElement::generateSubEngine(CraftStyleNode& main)
{
    main.color = generator->color2;
    // Kept on the element because addThrusters copies it into its rules when the generator is
    // symmetric.
    mirrorAxis = random->test(0.5f) ? 0 : 1;
    main.maxChildren += 1;

    CraftStyleNode* sub = createNode();
    sub->maxChildren = 0;
    sub->name = "engineSubNode";
    sub->type = 3;
    elements::setSize(*sub, random->getVector(main.sizeFrom, main.sizeTo));
    sub->color = elements::randomColor(*generator, *random);

    // Behind the main node and off the mirror axis, so that the mirrored copy
    // does not overlap it.
    glm::vec3 point = random->getVector(-main.sizeFrom, main.sizeFrom);
    if (point.z > 0.0f)
        point.z = -point.z;
    const int offAxis = mirrorAxis;
    // Picks the other one of x and y, which works only while mirrorAxis is 0 or 1.
    const int flatAxis = 1 - mirrorAxis;
    point[flatAxis] = 0.0f;
    // A sub node 2 wide on this axis moves out to at least 1, so its inner side does not cross the
    // centre; a point farther out stays.
    point[offAxis] = std::max(point[offAxis], sub->sizeFrom[offAxis] / 2.0f);
    main.rules.push_back(elements::ruleAt(*sub, point, 1, 1, 1));
}

void ShipEngineElement::generateNozzle(CraftStyleNode& main)
{
    main.maxChildren += 1;
    main.color = generator->color2;

    CraftStyleNode* sub = createNode();
    sub->maxChildren = 0;
    sub->name = "engineSubNode";
    sub->type = 3;
    elements::setSize(*sub, 1.2f * main.sizeTo);
    sub->color = elements::randomColor(*generator, *random);
    main.rules.push_back(elements::ruleAt(*sub, {0.0f, 0.0f, -1.0f}, 1, 1, 1));
}

void ShipEngineElement::generateNozzleGrid(CraftStyleNode& main)
{
    main.sizeFrom *= 1.5f;
    main.sizeTo *= 1.5f;
    main.color = generator->color1;

    // The cast rounds down: a width of 2 has grown to 3 above, and 3 * 1.3888888 = 4.17 gives 4
    // columns.
    const int columns = int(main.sizeFrom.x * nozzlesPerUnit);
    const int rows = int(main.sizeFrom.y * nozzlesPerUnit);
    // Happens when a side is still shorter than about one pitch after growing. The main node keeps
    // its larger size and color1.
    if (columns <= 0 || rows <= 0)
    {
        main.type = 3;
        return;
    }

    // Odd rows hold one nozzle fewer and sit between the others: every row is centred.
    float y = float(1 - rows) * (nozzlePitch / 2.0f);
    for (int row = 0; row < rows; ++row, y += nozzlePitch)
    {
        // With 4 columns the rows hold 4, 3, 4, ... nozzles, starting at x = -1.08 and -0.72 in
        // turn. With a single column the odd rows stay empty.
        const int count = columns - row % 2;
        float x = float(1 - count) * (nozzlePitch / 2.0f);
        for (int column = 0; column < count; ++column, x += nozzlePitch)
            addGridNozzle(main, x, y);
    }
}

void ShipEngineElement::addGridNozzle(CraftStyleNode& main, float x, float y)
{
    CraftStyleNode* nozzle = createNode();
    nozzle->maxChildren = 0;
    nozzle->name = "multiEngineNode";
    nozzle->type = 3;
    nozzle->color = generator->color2;
    // A width of 0.6 at a pitch of 0.72 leaves a gap of 0.12 between neighbours.
    nozzle->sizeFrom = {0.6f, 0.6f, 0.27f};
    nozzle->sizeTo = {0.6f, 0.6f, 0.33f};

    AttachRule rule = elements::ruleAt(*nozzle, {x, y, backFace}, 1, 1, 1);
    rule.mirrorDirection = mirrorAxis;
    main.rules.push_back(rule);
    main.maxChildren += 1;
}

void ShipEngineElement::addThrusters(CraftStyleNode& main)
{
    for (Direction side : direction.getPerpendiculars())
    {
        CraftStyleNode* thruster = createNode();
        thruster->maxChildren = 0;
        thruster->name = "engineThrusterNode";
        thruster->type = 7;
        thruster->color = generator->color2;

        AttachRule rule;
        if (generator->symmetric == 1)
        {
            rule = elements::ruleAlong(*thruster, side, 1, 1, 1);
            rule.mirrorDirection = mirrorAxis;
        }
        else
        {
            // Anywhere over the main block when nothing is mirrored.
            const glm::vec3 half = main.sizeFrom / 2.0f;
            rule = elements::ruleOver(*thruster, -half, half, 1, 1, 1);
        }
        // Half of the main node as the variant left it: in the grid variant a side of 2 has become
        // 3, so the thruster gets 1.5.
        thruster->sizeFrom = main.sizeFrom / 2.0f;
        thruster->sizeTo = main.sizeTo / 2.0f;
        main.maxChildren += 1;
        main.rules.push_back(rule);
    }
}
