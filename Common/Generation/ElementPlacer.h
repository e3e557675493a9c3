// Places the ship elements of a style one by one: each new element of a kind
// hangs from a randomly chosen element already placed, at one of its free
// connectors, through one attach rule; with cross connections, some elements
// then get a second parent. The placer owns every element it made and deletes
// them with itself; their nodes stay with the generator.
//
// Draws, in order (raw values of the generator's random source):
// - placeRoot: the root's generate.
// - placeKind: per candidate parent tried, getInt(count - 1) over the
//   candidates left (none for the last one); getInt(count - 1) over the
//   weighted free directions and over the chosen direction's connectors (none
//   for a single entry); the element's own (ElementKinds.h); the new element's
//   input node (none for one).
// - crossConnect, per visited element but the root: a shuffle of the partner
//   list, and per partner tried a shuffle of its free directions and per
//   direction tried one of its connectors; each shuffle takes getInt(0, n - 1)
//   per position (none for n = 1).
//
// Threads: a placer belongs to its generator's thread.
#pragma once

#include "Plans/Direction.h"

#include <list>
#include <memory>
#include <vector>

class CraftStyleGenerator;
class CraftStyleNode;
class ShipElement;

class ElementPlacer
{
public:
    explicit ElementPlacer(CraftStyleGenerator& generator);
    ~ElementPlacer();
    ElementPlacer(const ElementPlacer&) = delete;
    ElementPlacer& operator=(const ElementPlacer&) = delete;

    // The root element; the placed list starts as [root].
    void placeRoot();
    // Hangs a new element of the kind from a placed element with a free
    // connector in an allowed direction, and appends the parent again and
    // then the new element to the placed list, so that chosen parents gain
    // weight. Returns false, placing nothing, when no placed element offers
    // an allowed direction. Engines take -z whenever the parent offers it.
    // Throws std::invalid_argument "collection is empty" when the chosen
    // direction offers no connector; the elements' own errors pass through.
    bool placeKind(int kind);
    // Gives each of the first eight distinct placed elements but the root at
    // most one further parent, at a free connector of another element.
    void crossConnect();

    // The elements in placing order, parents repeated.
    const std::vector<ShipElement*>& placed() const { return placedElements; }

    // The directions with preferred (a direction value; -1 none) weighted up:
    // when present once among n, 2(n - 1) further copies are appended, so that
    // it is taken with weight 2n - 1 of 3n - 2.
    static std::vector<Direction> weightPreferred(std::vector<Direction> directions, int preferred);

private:
    CraftStyleGenerator& generator;
    std::vector<std::unique_ptr<ShipElement>> elements;
    std::vector<ShipElement*> placedElements;

    // The allowed free directions of a randomly chosen placed element, tried
    // until one has some; null when none has.
    ShipElement* chooseParent(int kind, std::vector<Direction>& free);
    std::list<Direction> allowedDirections(int kind) const;
    // Links child under the first partner that has a free connector without a
    // rule to the child; true when one had.
    bool connectToPartner(ShipElement& child, std::vector<ShipElement*> partners);
    bool hasRuleTo(const CraftStyleNode& connector, ShipElement& child);
    template <typename Entry> void shuffleBySwaps(std::vector<Entry>& entries);
};
