// Invents a craft style from the generator's description: a root element,
// then for each listed kind, in order, a new ship element hung from a randomly
// chosen element already placed (ElementPlacer.h), cross connections when the
// description asks for them, and last the style made of the nodes in creation
// order, the root's first, with createEngines and createDocks of the
// description.
//
// Node indices restart at 0 for every style, and the generator is left
// without nodes, so that it can build the next one. A kind that no placed
// element has room for is skipped. Errors: std::invalid_argument "collection
// is empty" for a direction without connectors, "Unknown ship element kind:
// N" for a kind outside 0 to 6; the elements' own errors pass through. After
// an error too the generator is left without nodes.
//
// Draws: those of ElementPlacer, from the generator's random source; the same
// source and description give the same style on any thread. Threads: the
// generator's.
#pragma once

class CraftStyle;
class CraftStyleGenerator;

CraftStyle generateCraftStyle(CraftStyleGenerator& generator);
