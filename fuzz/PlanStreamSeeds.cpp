// Writes the stream forms of valid plans into the folder given as the only
// argument: the seed corpus of PlanStreamFuzz.

#include "Persistence/DataStream.h"
#include "Persistence/FileHelpers.h"
#include "PlanSeedPlans.h"

#include <boost/filesystem/path.hpp>
#include <iostream>
#include <string>

int main(int argumentCount, char** arguments)
{
    if (argumentCount != 2)
    {
        std::cerr << "usage: PlanStreamSeeds <corpus folder>\n";
        return 2;
    }
    const boost::filesystem::path folder = arguments[1];
    int number = 0;
    for (const BlockPlan& plan : makeSeedPlans())
    {
        DataStream stream;
        plan.serialize(stream);
        const StreamBytes bytes = stream.getBuffer();
        writeFile(folder / ("plan" + std::to_string(number++) + ".bin"), std::string(bytes.begin(), bytes.end()));
    }
    return 0;
}
