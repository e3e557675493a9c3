// The test program's settings folder and its one Client (ClientTesting.h).

#include "ClientTesting.h"
#include "Ildermoor/Client/Client.h"
#include "Ildermoor/Rendering/tests/HiddenGLContext.h"
#include "Persistence/SettingsFolder.h"
#include "Utilities/tests/TemporaryFolder.h"

#include <boost/filesystem.hpp>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>

namespace
{

std::unique_ptr<Client>& testClientSlot()
{
    static std::unique_ptr<Client> client;
    return client;
}

class ClientTestEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        // As the GL tests: Mesa's software renderer through X11, no sound
        // device, no boxes that wait for a click.
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
        setenv("SDL_VIDEODRIVER", "x11", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        setenv("ALSOFT_DRIVERS", "null", 0);
        setenv("VANTREL_NO_DIALOGS", "1", 0);
        setSettingsFolder(settingsBase.getPath());
        const boost::filesystem::path folder = gut::getSettingsFolder();
        std::ofstream((folder / "settings.ini").string())
            << "[Game]\nshowDriverWarning=false\n[Graphics]\nwindowMode=1\nresolutionX=640\nresolutionY=480\n"
            // A session's sky painted at a small size: the software renderer
            // takes seconds for the full one.
            << "backgroundResolutionFactor=0.0625\nplanetResolutionFactor=0.125\n";
        std::ofstream((folder / "client.ini").string()) << "[Version]\nMajor=0\nMinor=8\nPatch=6\n";
    }

    void TearDown() override { testClientSlot().reset(); }

private:
    TemporaryFolder settingsBase;
};

[[maybe_unused]] testing::Environment* const clientEnvironment =
    testing::AddGlobalTestEnvironment(new ClientTestEnvironment);

} // namespace

Client& testClient()
{
    std::unique_ptr<Client>& client = testClientSlot();
    if (!client)
    {
        client = std::make_unique<Client>();
        client->initialize(nullptr);
        HiddenGLContext::keepDriverLoaded();
    }
    return *client;
}
