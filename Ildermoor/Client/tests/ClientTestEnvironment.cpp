// The test program's settings folder, its background craft and its one
// Client (ClientTesting.h); the ships folder emptied after each test.

#include "BackgroundCraftTesting.h"
#include "ClientTesting.h"
#include "Ildermoor/Building/Windows/SavedShipsWindow.h"
#include "Ildermoor/Client/Client.h"
#include "Ildermoor/Rendering/Textures/Texture.h"
#include "Ildermoor/Rendering/tests/HiddenGLContext.h"
#include "Ildermoor/States/BackgroundCraftGenerator.h"
#include "Ildermoor/Session/ShipFiles.h"
#include "Ildermoor/UI/Input/Input.h"
#include "Persistence/SettingsFolder.h"
#include "Utilities/Color.h"
#include "Utilities/tests/TemporaryFolder.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <algorithm>
#include <boost/filesystem.hpp>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>

namespace
{

// Never destroyed at exit: a death test's child ends by exit() inside its
// test, where TearDown never ran, and a static Client's destructor would then
// save the key bindings through statics that exit had destroyed already (the
// game's own Client is not destroyed by exit either).
std::unique_ptr<Client>& testClientSlot()
{
    static std::unique_ptr<Client>* const client = new std::unique_ptr<Client>();
    return *client;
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
               // Skies of 128 texels a face: the loading screen and the main
               // menu build many, and 2048 would take the software renderer
               // seconds each.
               "backgroundResolutionFactor=0.0625\nplanetResolutionFactor=0.0625\n";
        std::ofstream((folder / "client.ini").string()) << "[Version]\nMajor=0\nMinor=8\nPatch=6\n";
        // The loading screen's and the main menu's craft, one block at once:
        // the game's own take up to seconds under the sanitizers.
        BackgroundCraftGenerator::install([](BackgroundCraft) { return backgroundCraftRow(1); });
        // Mesa's software renderer takes many samples per fetch for
        // anisotropic filtering: with it the client's tests took half as
        // long again, and none of their pictures depends on it. The texture
        // tests check the filter itself.
        Texture::limitAnisotropy(1.0f);
        // Most sessions of the tests end in building mode, which saves the
        // ship on leaving and drew its 512 x 512 thumbnail into a window about
        // to go; the saved-ships tests that look at the picture turn it on.
        SavedShipsWindow::setAutosaveDrawsThumbnail(false);
    }

    void TearDown() override { testClientSlot().reset(); }

private:
    TemporaryFolder settingsBase;
};

[[maybe_unused]] testing::Environment* const clientEnvironment =
    testing::AddGlobalTestEnvironment(new ClientTestEnvironment);

// Each test starts with an empty ships folder: the saves of earlier tests'
// sessions piled up there (some fifty a run), and every new session's
// saved-ships window read them all, as its automatic save read them in turn
// for a free name.
class ShipsFolderEmptier : public testing::EmptyTestEventListener
{
public:
    void OnTestEnd(const testing::TestInfo&) override
    {
        boost::system::error_code ignored;
        boost::filesystem::remove_all(getShipsFolder(), ignored);
    }
};

[[maybe_unused]] const bool shipsFolderEmptied =
    (testing::UnitTest::GetInstance()->listeners().Append(new ShipsFolderEmptier), true);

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

SDL_Event keyEvent(SDL_Keycode key, bool down)
{
    SDL_Event event = {};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.keysym.sym = key;
    return event;
}

void startFrameWithKeys(Client& client, const std::vector<SDL_Keycode>& keys, bool down)
{
    Input& input = *client.getInput();
    input.beginFrame();
    for (const SDL_Keycode key : keys)
        input.processEvent(keyEvent(key, down));
}

void saveClientPicture(const std::vector<uint8_t>& pixels, int width, int height, const std::string& name)
{
    const char* folder = std::getenv("VANTREL_PICTURE_FOLDER");
    if (folder == nullptr)
        return;
    const size_t rowBytes = size_t(width) * 4;
    std::vector<uint8_t> topDown(pixels.size());
    for (int row = 0; row < height; ++row)
        std::copy_n(&pixels[size_t(height - 1 - row) * rowBytes], rowBytes, &topDown[size_t(row) * rowBytes]);
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(topDown.data(), width, height, 32, int(rowBytes), SDL_PIXELFORMAT_RGBA32);
    IMG_SavePNG(surface, (std::string(folder) + "/" + name + ".png").c_str());
    SDL_FreeSurface(surface);
}

std::vector<Color> rowsFromTheTop(const std::vector<Color>& bottomUp, int width, int height,
                                  const std::string& name)
{
    // The bytes only for a picture that is saved: made pixel by pixel, they
    // cost more than the drawing.
    if (!name.empty() && std::getenv("VANTREL_PICTURE_FOLDER") != nullptr)
    {
        std::vector<uint8_t> bytes;
        for (const Color& c : bottomUp)
            bytes.insert(bytes.end(), {c.r, c.g, c.b, c.a});
        saveClientPicture(bytes, width, height, name);
    }
    std::vector<Color> rows;
    rows.reserve(bottomUp.size());
    for (int y = height - 1; y >= 0; --y)
        rows.insert(rows.end(), bottomUp.begin() + y * width, bottomUp.begin() + (y + 1) * width);
    return rows;
}
