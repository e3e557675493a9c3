// Writes the XML forms of valid plans into the folder given as the only
// argument: the seed corpus of PlanXmlFuzz.

#include "PlanSeedPlans.h"

#include <boost/filesystem/path.hpp>
#include <iostream>
#include <string>

int main(int argumentCount, char** arguments)
{
    if (argumentCount != 2)
    {
        std::cerr << "usage: PlanXmlSeeds <corpus folder>\n";
        return 2;
    }
    const boost::filesystem::path folder = arguments[1];
    int number = 0;
    for (const BlockPlan& plan : makeSeedPlans())
        plan.save(folder / ("plan" + std::to_string(number++) + ".xml"), "ship");
    return 0;
}
