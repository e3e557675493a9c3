// Loads arbitrary text as the player's "templates.xml" the way the building
// inventory does (loadXmlFile, then every template's plan), saves the plans
// that loaded as it does, then loads and saves what was saved once more: the
// second save must write what the first wrote
// (FuzzSettingsFolder::requireSavedAgainAsSaved). The plans' XML form is the
// comparison, not their binary one: that keeps the look and up a cube was
// given, which describe the same solid whatever they are. Crashes, leaks and
// hangs are findings too.

#include "FuzzSettingsFolder.h"
#include "Persistence/XmlFiles.h"
#include "Plans/BlockPlan.h"
#include "Plans/TemplatesDocument.h"

#include <boost/property_tree/ptree.hpp>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <vector>

namespace
{

// False for a file that does not load, which the game sets aside unsaved.
bool loadAndSaveTemplates()
{
    const boost::filesystem::path path = gut::getSettingsFolder() / "templates.xml";
    boost::property_tree::ptree document;
    try
    {
        loadXmlFile(document, path);
    }
    catch (const std::exception&)
    {
        return false;
    }
    bool anySkipped = false;
    const std::vector<BlockPlan> plans = TemplatesDocument::readPlans(document, anySkipped);
    std::vector<const BlockPlan*> saved;
    for (const BlockPlan& plan : plans)
        saved.push_back(&plan);
    saveXmlFile(TemplatesDocument::makeDocument(saved), path);
    return true;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSettingsFolder::use();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSettingsFolder::requireSavedAgainAsSaved("templates.xml", data, size, loadAndSaveTemplates);
    return 0;
}
