// Writes "client.ini" files into the folder given as the only argument: the
// seed corpus of ClientIniFuzz. The game's own files with the defaults and
// with changed values, and one of an older version with a player's values.

#include "Ildermoor/Settings/GraphicsTuning.h"
#include "Persistence/FileHelpers.h"
#include "Persistence/SettingsFolder.h"

#include <boost/filesystem/path.hpp>
#include <iostream>

int main(int argumentCount, char** arguments)
{
    if (argumentCount != 2)
    {
        std::cerr << "usage: ClientIniSeeds <corpus folder>\n";
        return 2;
    }
    const boost::filesystem::path folder = arguments[1];
    const boost::filesystem::path file = gut::getSettingsFolder() / "client.ini";

    GraphicsTuning tuning;
    copyFile(file, folder / "defaults.ini");
    tuning.Gamma = 1.7f;
    tuning.BackgroundMinNebulasPerType = 3;
    tuning.AOWorkerThreads = 5;
    tuning.save();
    copyFile(file, folder / "changed.ini");

    writeFile(folder / "older-version.ini",
              "[Version]\nMajor=0\nMinor=7\nPatch=6\n[Graphics]\nGamma=1.7\nBloom=false\nBloomPasses=5\n");
    return 0;
}
