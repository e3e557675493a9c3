// Writes the stream forms of valid craft styles into the folder given as the
// only argument: the seed corpus of CraftStyleStreamFuzz. Invented ship and
// station styles, and a small hand-made one whose rule weights are large.

#include "Generation/CraftStyle.h"
#include "Generation/CraftStyleDescription.h"
#include "Generation/CraftStyleDescriptions.h"
#include "Generation/CraftStyleGenerator.h"
#include "Generation/GenerateCraftStyle.h"
#include "Persistence/DataStream.h"
#include "Persistence/FileHelpers.h"
#include "Utilities/Random.h"
#include "Utilities/Seed.h"

#include <boost/filesystem/path.hpp>
#include <cstdint>
#include <iostream>
#include <string>
#include <vector>

namespace
{

// The seed is the only source of variation, so a seed and kind name one style. The same random
// object goes to the description first and to the generator after it, so swapping or adding draws
// in between can change what a seed yields.
CraftStyle inventedStyle(uint64_t seed, bool station)
{
    Random random{Seed(seed)};
    CraftStyleDescription description;
    if (station)
        makeStationStyleDescription(description, random);
    else
        makeShipStyleDescription(description, random, true);
    CraftStyleGenerator generator(random, description);
    return generateCraftStyle(generator);
}

// A root with two heavily weighted children along x.
CraftStyle weightedStyle()
{
    CraftStyle style;
    CraftStyleNode root;
    root.name = "root";
    root.maxChildren = 20;
    root.sizeFrom = root.sizeTo = glm::vec3(2.0f);
    // Each pass makes a rule and the child it refers to; both carry the same index, 1 or 2, which
    // ties them together.
    for (int32_t index : {1, 2})
    {
        AttachRule rule;
        rule.index = index;
        // Two such weights add up to 2000000000, still below the signed 32-bit limit of
        // 2147483647; a third would pass it.
        rule.probability = 1000000000;
        rule.directions.push_back({glm::vec3(2.0f, 0.0f, 0.0f), glm::vec3(3.0f, 1.0f, 1.0f)});
        root.rules.push_back(rule);

        CraftStyleNode child;
        child.name = "child" + std::to_string(index);
        child.index = index;
        child.sizeFrom = glm::vec3(0.5f);
        child.sizeTo = glm::vec3(1.5f);
        style.nodes.push_back(child);
    }
    // The root is copied in only now, when the loop has given it both rules, and goes to the
    // front: root, child1, child2.
    style.nodes.insert(style.nodes.begin(), root);
    return style;
}

} // namespace

int main(int argumentCount, char** arguments)
{
    // The program's own name counts as an argument, hence 2 for one folder.
    if (argumentCount != 2)
    {
        std::cerr << "usage: CraftStyleStreamSeeds <corpus folder>\n";
        return 2;
    }
    const boost::filesystem::path folder = arguments[1];
    std::vector<CraftStyle> styles{weightedStyle()};
    // With the weighted style first, the files come out as style0 weighted, style1 and style2 the
    // ship and station of seed 1, style3 and style4 those of seed 2.
    for (uint64_t seed : {1, 2})
    {
        styles.push_back(inventedStyle(seed, false));
        styles.push_back(inventedStyle(seed, true));
    }
    int number = 0;
    for (const CraftStyle& style : styles)
    {
        DataStream stream;
        style.serialize(stream);
        const StreamBytes bytes = stream.getBuffer();
        // Built from the iterator range, the string keeps zero bytes that a C string would end at.
        writeFile(folder / ("style" + std::to_string(number++) + ".bin"), std::string(bytes.begin(), bytes.end()));
    }
    return 0;
}
