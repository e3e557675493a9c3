// Writes "templates.xml" files into the folder given as the only argument:
// the seed corpus of TemplatesXmlFuzz. The seed plans as one templates file,
// and each alone.

#include "Persistence/XmlFiles.h"
#include "PlanSeedPlans.h"
#include "Plans/TemplatesDocument.h"

#include <boost/filesystem/path.hpp>
#include <boost/property_tree/ptree.hpp>
#include <iostream>
#include <string>
#include <vector>

int main(int argumentCount, char** arguments)
{
    if (argumentCount != 2)
    {
        std::cerr << "usage: TemplatesXmlSeeds <corpus folder>\n";
        return 2;
    }
    const boost::filesystem::path folder = arguments[1];
    const std::vector<BlockPlan> plans = makeSeedPlans();
    std::vector<const BlockPlan*> all;
    for (const BlockPlan& plan : plans)
    {
        all.push_back(&plan);
        saveXmlFile(TemplatesDocument::makeDocument({&plan}),
                    folder / ("template" + std::to_string(all.size()) + ".xml"));
    }
    saveXmlFile(TemplatesDocument::makeDocument(all), folder / "templates.xml");
    return 0;
}
