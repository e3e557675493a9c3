/*
 * Creates the single node a style grows from, sized by a draw of the generator, and hands it to
 * connectEverywhere so that other elements can follow.
 */
#include "Generation/ShipRootElement.h"

#include "Generation/CraftStyleGenerator.h"
#include "Generation/CraftStyleNode.h"
#include "Generation/ElementRules.h"

ShipRootElement::ShipRootElement(CraftStyleGenerator* generator)
    : ShipElement(generator, Direction(DirectionType::PositiveZ))
{
}

void ShipRootElement::generate()
{
    CraftStyleNode* root = createInputNode();
    root->maxChildren = 2;
    root->name = "root";
    elements::setSize(*root, generator->randomSize());

    // An axis of -1 means none; mirrorAxis then keeps its earlier value.
    if (generator->mirrorAxis != -1 && generator->symmetric == 1)
        mirrorAxis = generator->mirrorAxis;
    connectEverywhere(root);
}
