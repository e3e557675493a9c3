/*
 * Builds a spike as a chain of nodes, each attached to the one before by a rule along the
 * element's direction. generate makes the root and then moves outward, keeping a pointer to the
 * latest node so that the next segment can be hung on it.
 */
#include "Generation/SpikeElement.h"

#include "Generation/CraftStyleGenerator.h"
#include "Generation/CraftStyleNode.h"
#include "Generation/ElementRules.h"
#include "Utilities/Random.h"

SpikeElement::SpikeElement(CraftStyleGenerator* generator, Direction direction, float scale)
    : ShipElement(generator, direction), scale(scale)
{
}

void SpikeElement::generate()
{
    CraftStyleNode* root = createInputNode();
    root->maxChildren = 0;
    root->name = "spikeRoot";
    root->type = 1;
    root->color = generator->color2;
    root->sizeFrom = 0.75f * scale * generator->randomSize();
    root->sizeTo = 0.8f * scale * generator->randomSize();

    const int segments = random->getInt(2, 3);
    CraftStyleNode* previous = root;
    for (int i = 0; i < segments; ++i)
    {
        // Makes room for the one rule pushed onto the same node below.
        previous->maxChildren += 1;
        CraftStyleNode* segment = createNode();
        segment->name = "spikeSub";
        segment->type = 1;
        segment->color = generator->color2;
        // With 3 segments the thickness is 0.3, 0.2 and 0.1, and the length 4.3, 4.2 and 4.1, all
        // times scale.
        const auto thickness = float(double(segments - i) * 0.1);
        elements::setSize(*segment, elements::sizeAlong(direction, (4.0f + thickness) * scale, thickness * scale));
        previous->rules.push_back(elements::ruleAlong(*segment, direction, 1, 1, 1));
        previous = segment;
    }
}
