// Loads arbitrary text as the player's "templates.xml" the way the building
// inventory does (loadXmlFile, then every template's plan), saves the plans
// that loaded as it does, and loads the saved file again: the same plans must
// come back. A file that does not load is set aside by the game unsaved, which
// ends the input; the saved file must load. Crashes, leaks and hangs are
// findings too.
//
// Plans are compared as the game sees them: every item's links, block type,
// material, colour and durabilities exactly, its look and up as the box
// reports them (a cube keeps whichever pair it was given, all of which
// describe the same solid), and its centre and size to within four float
// steps. A box keeps its centre and size, from which the written corners are
// computed, so corners typed by hand that no float holds exactly (-0.8) come
// back from the first save a float step apart.

#include "FuzzSettingsFolder.h"
#include "Persistence/XmlFiles.h"
#include "Plans/BlockPlan.h"
#include "Plans/TemplatesDocument.h"

#include <algorithm>
#include <boost/property_tree/ptree.hpp>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

std::vector<BlockPlan> loadTemplatePlans(const boost::filesystem::path& path)
{
    boost::property_tree::ptree document;
    loadXmlFile(document, path);
    bool anySkipped = false;
    return TemplatesDocument::readPlans(document, anySkipped);
}

void saveTemplatePlans(const std::vector<BlockPlan>& plans, const boost::filesystem::path& path)
{
    std::vector<const BlockPlan*> saved;
    for (const BlockPlan& plan : plans)
        saved.push_back(&plan);
    saveXmlFile(TemplatesDocument::makeDocument(saved), path);
}

bool closeFloats(float first, float second)
{
    if (first == second || (std::isnan(first) && std::isnan(second)))
        return true;
    const float scale = std::max({1.0f, std::abs(first), std::abs(second)});
    return std::abs(first - second) <= 4.0f * std::numeric_limits<float>::epsilon() * scale;
}

bool closeVectors(const glm::vec3& first, const glm::vec3& second)
{
    return closeFloats(first.x, second.x) && closeFloats(first.y, second.y) && closeFloats(first.z, second.z);
}

bool sameExactly(float first, float second)
{
    return first == second || (std::isnan(first) && std::isnan(second));
}

int32_t parentIndexOf(const BlockPlanItem& item)
{
    return item.parent != nullptr ? item.parent->index : -1;
}

bool sameItems(const BlockPlanItem& first, const BlockPlanItem& second)
{
    const Block::Block& a = first.block;
    const Block::Block& b = second.block;
    return first.index == second.index && parentIndexOf(first) == parentIndexOf(second) &&
           sameExactly(first.maxDurability, second.maxDurability) && sameExactly(first.durability, second.durability) &&
           a.blockIndex == b.blockIndex && a.material.tier == b.material.tier && a.color.toInt() == b.color.toInt() &&
           a.box.getLook().value == b.box.getLook().value && a.box.getUp().value == b.box.getUp().value &&
           closeVectors(a.box.position, b.box.position) && closeVectors(a.box.size, b.box.size);
}

// The first difference, or "" when the plans are the same.
std::string differenceOf(const std::vector<BlockPlan>& first, const std::vector<BlockPlan>& second)
{
    if (first.size() != second.size())
        return std::to_string(first.size()) + " plans, then " + std::to_string(second.size());
    for (std::size_t plan = 0; plan < first.size(); ++plan)
    {
        const std::vector<BlockPlanItem>& items = first[plan].getItems();
        const std::vector<BlockPlanItem>& otherItems = second[plan].getItems();
        const std::string where = "plan " + std::to_string(plan);
        if (first[plan].accumulateHealth != second[plan].accumulateHealth)
            return where + ": accumulateHealth";
        if (items.size() != otherItems.size())
            return where + ": " + std::to_string(items.size()) + " items, then " + std::to_string(otherItems.size());
        for (std::size_t item = 0; item < items.size(); ++item)
            if (!sameItems(items[item], otherItems[item]))
                return where + ", item " + std::to_string(item) + " (index " + std::to_string(items[item].index) + ")";
    }
    return "";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const boost::filesystem::path path =
        FuzzSettingsFolder::holdingOnly("templates.xml", std::string(reinterpret_cast<const char*>(data), size));
    std::vector<BlockPlan> first;
    try
    {
        first = loadTemplatePlans(path);
    }
    catch (const std::exception&)
    {
        return 0;
    }
    saveTemplatePlans(first, path);
    const std::string saved = readFileToString(path);
    const std::string difference = differenceOf(first, loadTemplatePlans(path));
    if (!difference.empty())
    {
        std::cerr << "saved after the first load:\n" << saved << "\n";
        throw std::logic_error("templates.xml: the second load differs from the first: " + difference);
    }
    return 0;
}
