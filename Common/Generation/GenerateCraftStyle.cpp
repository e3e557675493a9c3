/*
 * Runs one complete style generation: an ElementPlacer fills the generator with nodes, and these
 * are then copied into the returned style. The generator's nodes are working storage that a guard
 * clears on return or exception.
 */
#include "Generation/GenerateCraftStyle.h"

#include "Generation/CraftStyle.h"
#include "Generation/CraftStyleGenerator.h"
#include "Generation/ElementPlacer.h"

namespace
{

// Empties the generator's nodes and index manager when a style is done, or
// failed, so that no node of one style leaks into the next.
class GeneratorNodesReset
{
public:
    explicit GeneratorNodesReset(CraftStyleGenerator& generator) : generator(generator) {}
    ~GeneratorNodesReset()
    {
        generator.nodes.clear();
        generator.indexManager.clear();
    }
    GeneratorNodesReset(const GeneratorNodesReset&) = delete;
    GeneratorNodesReset& operator=(const GeneratorNodesReset&) = delete;

private:
    CraftStyleGenerator& generator;
};

CraftStyle styleOfNodes(const CraftStyleGenerator& generator)
{
    CraftStyle style;
    style.createEngines = generator.createEngines;
    style.createDocks = generator.createDocks;
    style.nodes.reserve(generator.nodes.size());
    for (const auto& node : generator.nodes)
        style.nodes.push_back(*node);
    return style;
}

} // namespace

CraftStyle generateCraftStyle(CraftStyleGenerator& generator)
{
    generator.indexManager.clear();
    const GeneratorNodesReset reset(generator);
    {
        // The inner block destroys the placer and its elements while the nodes they were built
        // from still exist.
        ElementPlacer placer(generator);
        placer.placeRoot();
        const std::list<int> kinds = generator.kinds;
        for (int kind : kinds)
            placer.placeKind(kind);
        if (generator.crossConnect)
            placer.crossConnect();
    }
    // The style is copied before reset clears the nodes, because locals are destroyed after the
    // return value has been made.
    return styleOfNodes(generator);
}
