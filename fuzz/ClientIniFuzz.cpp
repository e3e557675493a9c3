// Loads arbitrary text as the player's "client.ini" the way the graphics
// tuning does at its first use, whose load writes the file back, then loads
// what was written once more: the second write must be what the first wrote
// (FuzzSettingsFolder::requireSavedAgainAsSaved). Crashes, leaks and hangs
// are findings too.

#include "FuzzSettingsFolder.h"
#include "Ildermoor/Settings/GraphicsTuning.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSettingsFolder::requireSavedAgainAsSaved("client.ini", data, size,
                                                 []
                                                 {
                                                     const GraphicsTuning loadedAndWrittenBack;
                                                     return true;
                                                 });
    return 0;
}
