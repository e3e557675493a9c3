// Tools of the settings windows' tests: the test program's one client with
// its settings, key bindings, files and interface tint given back after
// each test, another screen size for a scope, a menu that records its error
// messages, clicks and keys sent through a menu, the shown elements of a
// tree, a player whose input is held across the menu's frames, the files
// the windows write, and the client's canvas read back.
#pragma once

#include "Ildermoor/Client/Client.h"
#include "Ildermoor/Client/tests/ClientTesting.h"
#include "Ildermoor/Rendering/GL/OpenGL.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Rendering/Text/Font.h"
#include "Ildermoor/Rendering/Text/FontCache.h"
#include "Ildermoor/Rendering/Textures/Texture.h"
#include "Ildermoor/Rendering/tests/RenderingTestAccess.h"
#include "Ildermoor/Rendering/tests/TextureTesting.h"
#include "Ildermoor/Settings/UserSettings.h"
#include "Ildermoor/UI/Input/GameInput.h"
#include "Ildermoor/UI/Input/InputEvent.h"
#include "Ildermoor/UI/Input/KeyboardInputEvent.h"
#include "Ildermoor/UI/Input/MouseInputEvent.h"
#include "Ildermoor/UI/Input/TextInputEvent.h"
#include "Ildermoor/UI/UIMenu.h"
#include "Ildermoor/UI/UIPalette.h"
#include "Ildermoor/UI/Widgets/UIButton.h"
#include "Ildermoor/UI/Widgets/UIComboBox.h"
#include "Ildermoor/UI/tests/GameInputTesting.h"
#include "Ildermoor/UI/tests/UITesting.h"
#include "Persistence/SettingsFolder.h"
#include "Utilities/Color.h"
#include "Utilities/tests/ManualTimeSource.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <boost/filesystem.hpp>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <glm/vec2.hpp>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

// The client, its settings and bindings for one test; at the end the
// settings, the bindings, "settings.ini", "controls.xml", the shader level
// and the tint are as they were.
class MenusTestClient
{
public:
    MenusTestClient()
        : client(testClient()), savedSettings(*client.getSettings()), savedBaseColor(ui::getBaseColor()),
          installed(environment)
    {
    }
    ~MenusTestClient()
    {
        *client.getSettings() = savedSettings;
        client.saveSettings();
        client.initShaderLevel();
        Rendering::getInstance()->setSuperSampling(savedSettings.superSampling);
        ui::setBaseColor(savedBaseColor);
    }
    MenusTestClient(const MenusTestClient&) = delete;
    MenusTestClient& operator=(const MenusTestClient&) = delete;

    Client& client;
    UserSettings& settings() const { return *client.getSettings(); }

    static boost::filesystem::path settingsFile() { return gut::getSettingsFolder() / "settings.ini"; }
    static boost::filesystem::path controlsFile() { return gut::getSettingsFolder() / "controls.xml"; }
    static std::string fileText(const boost::filesystem::path& path)
    {
        std::ifstream file(path.string());
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }

private:
    // Made first, ended last: the bindings go back before the file is written again.
    struct ControlsGuard
    {
        Client& client;
        ~ControlsGuard() { client.saveKeyBindings(); }
    };
    ControlsGuard controlsGuard{client};
    ScopedGameInputInstance gameInput;
    UserSettings savedSettings;
    Color savedBaseColor;
    // Interface sounds recorded, not played.
    RecordingUIEnvironment environment;
    ScopedUIEnvironment installed;
};

// For one scope the renderer reports another screen size (the canvas stays).
class MenusScreenSize
{
public:
    explicit MenusScreenSize(const glm::vec2& size) : saved(Rendering::getInstance()->getResolution())
    {
        RenderingTestAccess::setResolution(*Rendering::getInstance(), size);
    }
    ~MenusScreenSize() { RenderingTestAccess::setResolution(*Rendering::getInstance(), saved); }
    MenusScreenSize(const MenusScreenSize&) = delete;
    MenusScreenSize& operator=(const MenusScreenSize&) = delete;

private:
    glm::vec2 saved;
};

// A menu without status bar that records its error messages.
class MenusTestMenu : public UIMenu
{
public:
    MenusTestMenu() { setStatusBarShown(false); }

    std::vector<std::string> errors;

    void showError(const std::string& text) override
    {
        errors.push_back(text);
        UIMenu::showError(text);
    }

    bool send(InputEvent&& event) { return receive(event); }
    // A press and its release of the button at the point.
    void click(float x, float y, int button = 1)
    {
        send(mousePress(button, x, y));
        send(mouseRelease(button, x, y));
    }
    // A key's press and release.
    void key(int code)
    {
        send(KeyboardInputEvent(code, 1));
        send(KeyboardInputEvent(code, 0));
    }
    // Opens the box and presses the row, which reports the choice also when
    // it does not change the selection.
    void choose(UIComboBox& box, int row)
    {
        clickOn(box);
        const glm::vec2 inRow(box.lower.x + 10.0f, box.upper.y + 20.0f * float(row) + 10.0f);
        send(mouseMove(inRow.x, inRow.y));
        update();
        click(inRow.x, inRow.y);
    }
    // A click at the middle of the element.
    void clickOn(const UIElement& element, int button = 1)
    {
        const glm::vec2 middle = (element.lower + element.upper) * 0.5f;
        click(middle.x, middle.y, button);
    }
};

// Every element shown: not hidden itself, nor through a container above it.
inline void collectShownElements(const UIContainer& container, std::vector<UIElement*>& shown)
{
    for (UIElement* child : container.getChildren())
    {
        if (child->hidden)
            continue;
        shown.push_back(child);
        if (const auto* inner = dynamic_cast<const UIContainer*>(child))
            collectShownElements(*inner, shown);
    }
}

template <typename Element> std::vector<Element*> shownElementsOf(const UIContainer& container)
{
    std::vector<UIElement*> shown;
    collectShownElements(container, shown);
    std::vector<Element*> found;
    for (UIElement* element : shown)
        if (auto* typed = dynamic_cast<Element*>(element))
            found.push_back(typed);
    return found;
}

// The shown button of the tree with the caption, or null.
inline UIButton* findShownButton(const UIContainer& container, const std::string& caption)
{
    for (UIButton* button : shownElementsOf<UIButton>(container))
        if (button->getCaption() == caption)
            return button;
    return nullptr;
}

inline glm::vec2 middleOf(const UIElement& element)
{
    return (element.lower + element.upper) * 0.5f;
}

// A player at a menu, with the frames the main menu state runs for its
// menu: the menu drawn, the frame's events handed to it in order, then its
// update; the test's clock moves 1/60 s a frame. What the player presses
// stays down across frames until released; a release can also be lost (let
// go outside the game's window), which the menu never hears. The player
// keeps a line for each thing it did, the last 40.
class MenusPlayer
{
public:
    MenusPlayer(UIMenu& menu, ManualTimeSource& clock) : menu(menu), clock(clock) {}

    void frames(int count = 1)
    {
        for (int frame = 0; frame < count; ++frame)
        {
            menu.renderOverlay();
            std::vector<std::shared_ptr<InputEvent>> events;
            events.swap(queued);
            for (const std::shared_ptr<InputEvent>& event : events)
                menu.receive(*event);
            menu.update();
            clock.advance(1.0 / 60.0);
        }
    }

    void moveTo(const glm::vec2& point)
    {
        const glm::vec2 motion = point - mouse;
        mouse = point;
        queued.push_back(std::make_shared<MouseInputEvent>(mouseMove(mouse.x, mouse.y, motion.x, motion.y)));
        note("move to " + pointText(mouse));
    }
    void press(int button)
    {
        if (!heldButtons.insert(button).second)
            return;
        queued.push_back(std::make_shared<MouseInputEvent>(mousePress(button, mouse.x, mouse.y)));
        note("press " + std::to_string(button) + " at " + pointText(mouse));
    }
    void release(int button)
    {
        heldButtons.erase(button);
        queued.push_back(std::make_shared<MouseInputEvent>(mouseRelease(button, mouse.x, mouse.y)));
        note("release " + std::to_string(button) + " at " + pointText(mouse));
    }
    // Moves there, presses, holds for the frames, releases; a frame after.
    void click(const glm::vec2& point, int button = 1, int heldFrames = 1)
    {
        moveTo(point);
        press(button);
        frames(heldFrames);
        release(button);
        frames();
    }
    void clickOn(const UIElement& element) { click(middleOf(element)); }
    void wheel(float notches)
    {
        queued.push_back(std::make_shared<MouseInputEvent>(mouseMove(mouse.x, mouse.y, 0.0f, 0.0f, notches)));
        note("wheel " + std::to_string(int(notches)) + " at " + pointText(mouse));
    }
    // As the platform sends a key: its press, then the character it types.
    void keyDown(SDL_Keycode key)
    {
        heldKeys.insert(key);
        queued.push_back(std::make_shared<KeyboardInputEvent>(key, 1));
        if (key >= SDLK_SPACE && key < SDLK_DELETE)
            queued.push_back(std::make_shared<TextInputEvent>(std::string(1, char(key))));
        note("key down " + std::to_string(key));
    }
    void keyUp(SDL_Keycode key)
    {
        heldKeys.erase(key);
        queued.push_back(std::make_shared<KeyboardInputEvent>(key, 0));
        note("key up " + std::to_string(key));
    }
    // Down in one frame, up in the next; a frame after.
    void tap(SDL_Keycode key)
    {
        keyDown(key);
        frames();
        keyUp(key);
        frames();
    }
    // The lowest button held, else the lowest key, goes up unheard.
    void loseARelease()
    {
        if (!heldButtons.empty())
        {
            note("lost release " + std::to_string(*heldButtons.begin()));
            heldButtons.erase(heldButtons.begin());
        }
        else if (!heldKeys.empty())
        {
            note("lost key up " + std::to_string(*heldKeys.begin()));
            heldKeys.erase(heldKeys.begin());
        }
    }
    // Every button and key held goes up where the mouse is; two frames.
    void letGo()
    {
        for (int button : std::set<int>(heldButtons))
            release(button);
        for (int key : std::set<int>(heldKeys))
            keyUp(key);
        frames(2);
    }

    std::string lastSteps() const
    {
        std::string text;
        for (const std::string& line : steps)
            text += "  " + line + "\n";
        return text;
    }

    glm::vec2 mouse = glm::vec2(300.0f, 300.0f);
    std::set<int> heldButtons;
    std::set<int> heldKeys;

private:
    UIMenu& menu;
    ManualTimeSource& clock;
    std::vector<std::shared_ptr<InputEvent>> queued;
    std::deque<std::string> steps;

    void note(const std::string& line)
    {
        steps.push_back(line);
        if (steps.size() > 40)
            steps.pop_front();
    }
    static std::string pointText(const glm::vec2& point)
    {
        return "(" + std::to_string(int(point.x)) + ", " + std::to_string(int(point.y)) + ")";
    }
};

// For one scope the file's folder is a plain file, so no save can write the
// file (something at the file's own path that is not a regular file is left
// alone without an error); afterwards the folder is back with all it held.
class UnwritableMenusFile
{
public:
    explicit UnwritableMenusFile(const boost::filesystem::path& path)
        : folder(path.parent_path()), aside(folder.string() + ".aside")
    {
        boost::filesystem::rename(folder, aside);
        std::ofstream(folder.string()) << "in the way";
    }
    ~UnwritableMenusFile()
    {
        boost::filesystem::remove(folder);
        boost::filesystem::rename(aside, folder);
    }
    UnwritableMenusFile(const UnwritableMenusFile&) = delete;
    UnwritableMenusFile& operator=(const UnwritableMenusFile&) = delete;

private:
    boost::filesystem::path folder;
    boost::filesystem::path aside;
};

// The client's canvas after the menu's frame on the background, addressed
// from the top left as the interface counts pixels.
class MenusCanvas
{
public:
    // The fonts named are sampled texel for texel (Mesa's software renderer
    // blends atlas texels far apart under the anisotropic filtering that
    // every atlas upload sets): a first frame fills their atlases.
    MenusCanvas(UIMenu& menu, const Color& background, const std::vector<int>& fontSizes)
    {
        Rendering& rendering = *Rendering::getInstance();
        rendering.clear(background);
        menu.renderOverlay();
        for (int size : fontSizes)
            sampleWithoutAnisotropy(*FontCache::getFont("Xolonium", size, false)->getTexture());
        rendering.clear(background);
        menu.renderOverlay();
        const glm::vec2 size = rendering.getRenderTargetSize();
        width = int(size.x);
        height = int(size.y);
        pixels.resize(size_t(width) * size_t(height) * 4);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    }

    Color at(int x, int y) const
    {
        const uint8_t* pixel = &pixels[(size_t(height - 1 - y) * size_t(width) + size_t(x)) * 4];
        return Color(int(pixel[0]), int(pixel[1]), int(pixel[2]));
    }

    // The pixels strictly inside the rectangle whose red, green and blue
    // all lie above 200: white text on a dark face.
    int countBright(const glm::ivec2& lower, const glm::ivec2& upper) const
    {
        int bright = 0;
        for (int y = lower.y + 1; y < upper.y; ++y)
            for (int x = lower.x + 1; x < upper.x; ++x)
            {
                const Color pixel = at(x, y);
                bright += pixel.r > 200 && pixel.g > 200 && pixel.b > 200 ? 1 : 0;
            }
        return bright;
    }

    // Writes the picture, upright, for a person to look at.
    void savePng(const std::string& path) const
    {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
            {
                const Color color = at(x, y);
                auto* target = static_cast<uint8_t*>(surface->pixels) + ptrdiff_t(y) * surface->pitch + 4 * x;
                target[0] = color.r;
                target[1] = color.g;
                target[2] = color.b;
                target[3] = 255;
            }
        IMG_SavePNG(surface, path.c_str());
        SDL_FreeSurface(surface);
    }

    int width = 0;
    int height = 0;

private:
    std::vector<uint8_t> pixels;
};

// Red, green and blue each within the tolerance.
inline testing::AssertionResult menusColorNear(const Color& found, const Color& expected, int tolerance)
{
    if (std::abs(found.r - expected.r) <= tolerance && std::abs(found.g - expected.g) <= tolerance &&
        std::abs(found.b - expected.b) <= tolerance)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "found " << found << ", expected " << expected;
}
