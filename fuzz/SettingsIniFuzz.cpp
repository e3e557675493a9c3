// Loads arbitrary text as the player's "settings.ini" the way a start does,
// saves it as the game does, then loads and saves what was saved once more:
// the second save must write what the first wrote
// (FuzzSettingsFolder::requireSavedAgainAsSaved). Crashes, leaks and hangs
// are findings too.

#include "FuzzSettingsFolder.h"
#include "Ildermoor/Settings/UserSettings.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSettingsFolder::requireSavedAgainAsSaved(
        "settings.ini", data, size,
        []
        {
            UserSettings settings(std::vector<glm::ivec2>{{1920, 1080}, {1280, 1024}});
            settings.load();
            settings.save();
            return true;
        });
    return 0;
}
