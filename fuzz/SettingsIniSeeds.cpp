// Writes "settings.ini" files into the folder given as the only argument:
// the seed corpus of SettingsIniFuzz. The game's own saves of the defaults
// and of a player's changes, and hand-edited files with quoted names,
// character references and values outside their ranges.

#include "Ildermoor/Settings/UserSettings.h"
#include "Persistence/FileHelpers.h"
#include "Persistence/SettingsFolder.h"

#include <boost/filesystem/path.hpp>
#include <iostream>
#include <vector>

namespace
{

void saveAsSeed(const UserSettings& settings, const boost::filesystem::path& seed)
{
    settings.save();
    copyFile(gut::getSettingsFolder() / "settings.ini", seed);
}

} // namespace

int main(int argumentCount, char** arguments)
{
    if (argumentCount != 2)
    {
        std::cerr << "usage: SettingsIniSeeds <corpus folder>\n";
        return 2;
    }
    const boost::filesystem::path folder = arguments[1];
    const std::vector<glm::ivec2> displayModes{{1920, 1080}, {1280, 1024}};
    saveAsSeed(UserSettings(displayModes), folder / "defaults.ini");

    UserSettings changed(displayModes);
    changed.playerName = "Pilot \"Nine\" = [one]; \\ #";
    changed.gamma = 1.7f;
    changed.bloom = false;
    changed.masterVolume = 0.25f;
    changed.resolutionX = 1280;
    changed.resolutionY = 1024;
    saveAsSeed(changed, folder / "changed.ini");

    writeFile(folder / "hand-edited.ini", "; by hand\n[Game]\nplayerName=&#0; \"x\"\n[Graphics]\n"
                                          "superSampling=1e30\nresolutionX=99999\nuir=300\n[Sound]\nmasterVolume=3\n");
    return 0;
}
