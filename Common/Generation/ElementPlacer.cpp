/*
 * Grows a ship by picking a placed parent, one of its free directions and a connector there at
 * random, then writing an attach rule from that connector to a new element. placeRoot has to run
 * first, because placeKind needs a parent to choose from and crossConnect reads the front of the
 * placed list. That list holds plain pointers and repeats parents, while a second list owns each
 * element once and keeps the pointers valid for the placer's lifetime. crossConnect then adds
 * rules between elements that already exist.
 */
#include "Generation/ElementPlacer.h"

#include "Generation/CraftStyleGenerator.h"
#include "Generation/CraftStyleNode.h"
#include "Generation/ElementKinds.h"
#include "Generation/ElementRules.h"
#include "Generation/ShipRootElement.h"
#include "Utilities/Random.h"

#include <algorithm>
#include <utility>

namespace
{

// How many distinct placed elements, from the root on, may get a second parent.
constexpr size_t crossConnectedElements = 8;

// The rule a parent gets for a new element: at most one copy straight along
// the direction, mirrored as the parent mirrors.
AttachRule linkTemplate(Direction direction, int mirrorDirection)
{
    // The minimum of 0 demands no copy. The maximum has to be 1 and not 0, since 0 would set no
    // limit.
    AttachRule rule = elements::templateAlong(direction, 0, 1, 1);
    rule.mirrorDirection = mirrorDirection;
    return rule;
}

// Every link adds room for ten more children at the parent's connector.
constexpr int childrenPerLink = 10;

} // namespace

ElementPlacer::ElementPlacer(CraftStyleGenerator& generator) : generator(generator)
{
}

// Defined here, where ShipElement is a complete type; the header just declares it, and deleting
// through unique_ptr needs the full class.
ElementPlacer::~ElementPlacer() = default;

void ElementPlacer::placeRoot()
{
    auto root = std::make_unique<ShipRootElement>(&generator);
    root->generate();
    // The plain pointer is taken before the move, which leaves root null.
    placedElements.push_back(root.get());
    elements.push_back(std::move(root));
}

bool ElementPlacer::placeKind(int kind)
{
    std::vector<Direction> free;
    ShipElement* parent = chooseParent(kind, free);
    if (!parent)
        return false;

    // Engines belong at the back whenever the parent has room there.
    const Direction back(DirectionType::NegativeZ);
    // With -z as the one entry left, weightPreferred appends nothing, so a preferred direction
    // cannot pull an engine away from the back.
    if (kind == 3 && std::find(free.begin(), free.end(), back) != free.end())
        free = {back};
    free = weightPreferred(std::move(free), generator.preferredDirection);

    Random& random = generator.random;
    const Direction direction = random.pick(free);
    ShipElement::NodeList connectors = parent->connectors(direction);
    CraftStyleNode* connector = random.pick(connectors);

    std::unique_ptr<ShipElement> child = elements::makeKindElement(generator, kind, direction);
    // The rule follows the direction drawn above even for kinds 3 and 5, whose elements are made
    // without it.
    parent->addAttachRule(connector, child.get(), linkTemplate(direction, parent->mirrorAxis), direction,
                          childrenPerLink);
    // After the first child the list is [root, root, child], so the next draw tries the root first
    // with a chance of 2 in 3.
    placedElements.push_back(parent);
    placedElements.push_back(child.get());
    elements.push_back(std::move(child));
    return true;
}

ShipElement* ElementPlacer::chooseParent(int kind, std::vector<Direction>& free)
{
    const std::list<Direction> allowed = allowedDirections(kind);
    std::vector<ShipElement*> candidates = placedElements;
    while (!candidates.empty())
    {
        ShipElement* candidate = generator.random.pick(candidates);
        // Removes all repeats of the candidate at once, so a rejected element is not tried again
        // and the loop ends.
        std::erase(candidates, candidate);

        free.clear();
        for (Direction direction : candidate->availableDirections())
            if (allowed.empty() || std::find(allowed.begin(), allowed.end(), direction) != allowed.end())
                free.push_back(direction);
        if (!free.empty())
            return candidate;
    }
    return nullptr;
}

std::list<Direction> ElementPlacer::allowedDirections(int kind) const
{
    // A kind without an entry yields an empty list, which chooseParent reads as no restriction; an
    // entry holding an empty list means the same.
    const auto found = generator.directionsByKind.find(kind);
    return found == generator.directionsByKind.end() ? std::list<Direction>() : found->second;
}

std::vector<Direction> ElementPlacer::weightPreferred(std::vector<Direction> directions, int preferred)
{
    if (preferred == -1)
        return directions;
    const auto copies = std::count_if(directions.begin(), directions.end(),
                                      [preferred](Direction direction) { return direction.value == preferred; });
    if (copies == 0)
        return directions;
    // With 4 directions, one of them preferred, 2 * (4 - 1) = 6 copies are added, which makes 7
    // preferred entries among 10.
    const auto extra = 2 * (std::ptrdiff_t(directions.size()) - copies);
    for (std::ptrdiff_t i = 0; i < extra; ++i)
        directions.push_back(Direction(preferred));
    return directions;
}

void ElementPlacer::crossConnect()
{
    // An element placed several times in a row counts once.
    std::vector<ShipElement*> partners;
    // Just neighbours are compared: [root, root, A, root, B] becomes [root, A, root, B].
    for (ShipElement* element : placedElements)
        if (partners.empty() || partners.back() != element)
            partners.push_back(element);

    ShipElement* root = placedElements.front();
    // The limit counts entries of partners, and those of the root use up places although the loop
    // skips them.
    const size_t visited = std::min(partners.size(), crossConnectedElements);
    for (size_t i = 0; i < visited; ++i)
    {
        ShipElement* child = partners[i];
        if (child != root)
            connectToPartner(*child, partners);
    }
}

bool ElementPlacer::connectToPartner(ShipElement& child, std::vector<ShipElement*> partners)
{
    // partners is a copy, so this shuffle leaves the caller's list in the order its index loop
    // relies on.
    shuffleBySwaps(partners);
    for (ShipElement* partner : partners)
    {
        // Nothing but the child itself is ruled out: an element hanging below the child may become
        // its parent, so the rules can form a loop.
        if (partner == &child)
            continue;
        const std::list<Direction> available = partner->availableDirections();
        std::vector<Direction> directions(available.begin(), available.end());
        shuffleBySwaps(directions);
        for (Direction direction : directions)
        {
            const ShipElement::NodeList listed = partner->connectors(direction);
            std::vector<CraftStyleNode*> connectors(listed.begin(), listed.end());
            shuffleBySwaps(connectors);
            for (CraftStyleNode* connector : connectors)
            {
                if (hasRuleTo(*connector, child))
                    continue;
                // A second parent never mirrors: the copy stands where the first parent put it.
                partner->addAttachRule(connector, &child, linkTemplate(direction, -1), direction, childrenPerLink);
                return true;
            }
        }
    }
    return false;
}

// Rules name their target by node index, so a link to the child is recognised by comparing with
// the index of its input node.
bool ElementPlacer::hasRuleTo(const CraftStyleNode& connector, ShipElement& child)
{
    // The child's input node is asked anew for every rule compared.
    for (const AttachRule& rule : connector.rules)
        if (rule.index == child.getRandomInputNode()->index)
            return true;
    return false;
}

template <typename Entry> void ElementPlacer::shuffleBySwaps(std::vector<Entry>& entries)
{
    // For an empty list last is -1 and nothing is drawn. Each position draws from the whole range,
    // not from the entries still to come; narrowing it would change the styles made.
    const int last = int(entries.size()) - 1;
    for (int j = 0; j <= last; ++j)
        std::swap(entries[size_t(j)], entries[size_t(generator.random.getInt(0, last))]);
}
