// The real main menu under seeded random walks of a player's input: moves,
// presses and releases of every mouse button held across frames, drags (of
// titles too), the wheel, keys with the characters they type, Escape among
// them, now and then a release lost outside the game's window. After each
// walk the player lets go of everything and the menu must still answer:
// every open window closes by Escape, its close box or its "Close" button,
// nothing keeps the menu's priority, and a button of the main window takes
// the hover. A walk that leaves the menu deaf (or throws) fails naming its
// seed and its last steps; VANTREL_MENU_WALK_SEED=<seed> runs that walk
// alone.
//
// A walk is a function of its seed: a generator of its own, the clock of
// the player's frames, and settings, bindings and a menu made anew for it.

#include "MenusTesting.h"

#include "Ildermoor/Menus/MainMenu.h"
#include "Ildermoor/Menus/SettingsWindow.h"
#include "Ildermoor/UI/UIScrollFrame.h"
#include "Ildermoor/UI/UIWindow.h"
#include "Ildermoor/UI/Widgets/UIButton.h"
#include "Ildermoor/UI/Widgets/UIComboBox.h"
#include "Ildermoor/UI/Widgets/UIFrame.h"
#include "Ildermoor/UI/Widgets/UILabel.h"
#include "Utilities/Random.h"
#include "Utilities/Seed.h"
#include "Utilities/tests/ManualTimeSource.h"
#include "Utilities/tests/RecordingOpener.h"

#include <SDL2/SDL_keycode.h>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <glm/vec2.hpp>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace
{

// 20 walks of 300 steps: about 45 s under the sanitizers on a machine of
// 8 cores, three quarters of it drawing the menu in the frames.
constexpr uint64_t menuWalkCount = 20;
constexpr int menuWalkSteps = 300;
// Wide and high enough that every settings window lies on the screen.
const glm::vec2 menuWalkScreen(1280.0f, 1024.0f);

// What the player does, drawn from the walk's generator.
class MenuWalk
{
public:
    MenuWalk(MainMenu& menu, MenusPlayer& player, uint64_t seed) : menu(menu), player(player), random(Seed(seed)) {}

    void walk(int steps)
    {
        for (int step = 0; step < steps; ++step)
        {
            takeStep();
            player.frames(random.getInt(1, 2));
        }
    }

    // Escape, the close box or "Close" on the topmost window that is open
    // (the main window and the hub, which has no way to close, left aside)
    // until none is; six tries for each. Names the first that stays open.
    std::string closeEveryWindow()
    {
        std::map<const UIWindow*, int> tries;
        for (int attempt = 0; attempt < 40; ++attempt)
        {
            UIWindow* window = topmostClosableWindow();
            if (window == nullptr)
                return "";
            const int tried = ++tries[window];
            if (tried > 6)
                return "\"" + window->getCaption() + "\" did not close";
            closeOnce(*window, tried);
        }
        return "the windows kept opening";
    }

    // Off the button, then onto it: it must light up.
    std::string hoverMainButton(const std::string& caption)
    {
        const UIButton* button = findShownButton(*menu.getMainWindow(), caption);
        if (button == nullptr)
            return "no main-menu button \"" + caption + "\"";
        player.moveTo(glm::vec2(50.0f, 50.0f));
        player.frames();
        player.moveTo(middleOf(*button));
        player.frames();
        return button->isHovered() ? "" : "\"" + caption + "\" takes no hover";
    }

private:
    MainMenu& menu;
    MenusPlayer& player;
    Random random;

    static constexpr SDL_Keycode walkKeys[] = {SDLK_ESCAPE, SDLK_a,    SDLK_RETURN, SDLK_TAB,   SDLK_BACKSPACE,
                                               SDLK_DELETE, SDLK_LEFT, SDLK_RIGHT,  SDLK_UP,    SDLK_DOWN,
                                               SDLK_r,      SDLK_w,    SDLK_q,      SDLK_e,     SDLK_k,
                                               SDLK_0,      SDLK_5,    SDLK_9,      SDLK_SPACE, SDLK_LSHIFT};

    template <typename T> T& pick(const std::vector<T*>& from)
    {
        return *from[size_t(random.getInt(int(from.size()) - 1))];
    }
    template <typename T> T pick(const std::set<T>& from)
    {
        return *std::next(from.begin(), random.getInt(int(from.size()) - 1));
    }

    void takeStep()
    {
        const int roll = random.getInt(0, 99);
        if (roll < 25)
            player.moveTo(pickTarget());
        else if (roll < 45)
        {
            // One draw after the other: the order of a call's arguments is the compiler's.
            const glm::vec2 target = pickTarget();
            const int button = pickButton();
            player.click(target, button, random.getInt(1, 3));
        }
        else if (roll < 53)
        {
            player.moveTo(pickTarget());
            player.press(pickButton());
        }
        else if (roll < 61)
            releaseAHeldButton();
        else if (roll < 67)
            dragSomething();
        else if (roll < 75)
        {
            player.moveTo(pickTarget());
            player.wheel(float(random.getInt(-3, 3)));
        }
        else if (roll < 87)
            player.keyDown(walkKeys[random.getInt(int(std::size(walkKeys)) - 1)]);
        else if (roll < 95)
        {
            if (!player.heldKeys.empty())
                player.keyUp(pick(player.heldKeys));
        }
        else if (roll < 99)
            player.loseARelease();
        else
            player.tap(SDLK_ESCAPE);
    }

    int pickButton() { return random.test(0.7f) ? 1 : random.getInt(2, 3); }

    void releaseAHeldButton()
    {
        if (random.getBool())
            player.moveTo(pickTarget());
        if (!player.heldButtons.empty())
            player.release(pick(player.heldButtons));
    }

    // A drag by a title strip or from any target; now and then its release
    // is lost, and then a player back in the game's window often grabs a
    // title again.
    void dragSomething()
    {
        const bool byTitle = random.getBool();
        const bool lost = drag(byTitle);
        if (byTitle && lost && random.getBool())
        {
            player.frames(random.getInt(1, 3));
            drag(true);
        }
    }

    // Whether the release was lost.
    bool drag(bool byTitle)
    {
        const glm::vec2 from = byTitle ? pickTitleStrip() : pickTarget();
        const glm::vec2 to = pickTarget();
        player.moveTo(from);
        player.press(1);
        const int legs = random.getInt(1, 4);
        for (int leg = 1; leg <= legs; ++leg)
        {
            player.frames();
            player.moveTo(from + (to - from) * (float(leg) / float(legs)));
        }
        player.frames();
        const bool lost = random.test(0.1f);
        if (lost)
            player.loseARelease();
        else
            player.release(1);
        return lost;
    }

    glm::vec2 pointIn(const glm::vec2& lower, const glm::vec2& upper)
    {
        const glm::vec2 size = upper - lower;
        if (size.x < 3.0f || size.y < 3.0f)
            return (lower + upper) * 0.5f;
        const float x = 1.0f + random.getFloat(size.x - 2.0f);
        const float y = 1.0f + random.getFloat(size.y - 2.0f);
        return lower + glm::vec2(x, y);
    }

    // Where a player aims: now and then anywhere, else a row of an open
    // list, or a place of a shown window, the topmost most often.
    glm::vec2 pickTarget()
    {
        if (random.test(0.1f))
            return pointIn(glm::vec2(0.0f), menuWalkScreen);
        const std::vector<UIComboBox*> openLists = openComboBoxes();
        if (!openLists.empty() && random.test(0.5f))
        {
            const UIComboBox& box = pick(openLists);
            const float rowHeight = float(box.getRowHeight());
            const float row = float(random.getInt(box.getEntryCount()));
            return pointIn(glm::vec2(box.lower.x, box.upper.y + rowHeight * row),
                           glm::vec2(box.upper.x, box.upper.y + rowHeight * (row + 1.0f)));
        }
        const std::vector<UIWindow*> windows = shownElementsOf<UIWindow>(menu);
        UIWindow* window = windows.front();
        for (UIWindow* candidate : windows)
            if (candidate->layer > window->layer)
                window = candidate;
        if (random.test(0.4f))
            window = &pick(windows);
        return pickTargetIn(*window);
    }

    std::vector<UIComboBox*> openComboBoxes() const
    {
        std::vector<UIComboBox*> open;
        for (UIComboBox* box : shownElementsOf<UIComboBox>(menu))
            if (box->isOpen())
                open.push_back(box);
        return open;
    }

    // The close box, the title strip, the body, the bar of a scroll frame,
    // or an element that takes input (labels and frames left aside).
    glm::vec2 pickTargetIn(const UIWindow& window)
    {
        const glm::vec2 stripLower(window.lower.x, window.lower.y - UIWindow::titleBarHeight);
        const glm::vec2 closeLower(window.upper.x - UIWindow::titleBarHeight, stripLower.y);
        const int part = random.getInt(0, 19);
        if (part == 0 && window.isCloseable())
            return pointIn(closeLower, glm::vec2(window.upper.x, window.lower.y));
        if (part <= 2 && window.hasTitleBar())
            return pointIn(stripLower, glm::vec2(closeLower.x, window.lower.y));
        std::vector<UIElement*> inside;
        collectShownElements(window, inside);
        std::vector<UIElement*> takers;
        for (UIElement* element : inside)
            if (dynamic_cast<UILabel*>(element) == nullptr && dynamic_cast<UIFrame*>(element) == nullptr)
                takers.push_back(element);
        if (takers.empty() || part == 3)
            return pointIn(window.lower, window.upper);
        const UIElement& element = pick(takers);
        if (const auto* frame = dynamic_cast<const UIScrollFrame*>(&element))
            return pointIn(glm::vec2(frame->upper.x - UIScrollFrame::barWidth, frame->lower.y), frame->upper);
        return pointIn(element.lower, element.upper);
    }

    // The title strip of a shown window that has one, else any target.
    glm::vec2 pickTitleStrip()
    {
        std::vector<UIWindow*> titled;
        for (UIWindow* window : shownElementsOf<UIWindow>(menu))
            if (window->hasTitleBar())
                titled.push_back(window);
        if (titled.empty())
            return pickTarget();
        const UIWindow& window = pick(titled);
        return pointIn(glm::vec2(window.lower.x, window.lower.y - UIWindow::titleBarHeight),
                       glm::vec2(window.upper.x - UIWindow::titleBarHeight, window.lower.y));
    }

    UIWindow* topmostClosableWindow() const
    {
        UIWindow* topmost = nullptr;
        for (UIWindow* window : shownElementsOf<UIWindow>(menu))
        {
            if (window == menu.getMainWindow() || window == menu.getSettingsWindow())
                continue;
            if (topmost == nullptr || window->layer >= topmost->layer)
                topmost = window;
        }
        return topmost;
    }

    // Escape first (where it closes), then "Close", then the close box.
    void closeOnce(const UIWindow& window, int tried)
    {
        const UIButton* closeButton = findShownButton(window, "Close");
        if (tried % 3 == 1 && window.closeOnEscape)
            player.tap(SDLK_ESCAPE);
        else if (tried % 3 == 2 && closeButton != nullptr)
            player.click(middleOf(*closeButton));
        else
            player.click(glm::vec2(window.upper.x - 15.0f, window.lower.y - 15.0f));
    }
};

// One walk from a new menu: empty when the menu answered afterwards, else
// what failed and the walk's last steps.
std::string walkTheMainMenu(uint64_t seed)
{
    MenusTestClient testClient;
    const MenusScreenSize screen(menuWalkScreen);
    // The bug-report link opens nothing.
    const RecordingOpener opener;
    // Before the menu: its timers start on this clock.
    ManualTimeSource clock;
    MainMenu menu(&testClient.client);
    // The buttons that would leave the menu (a session, the credits, the
    // end of the game) do nothing.
    for (const char* caption : {"Build Ship/Wreckage", "Build Station", "Credits", "Exit Game"})
        findShownButton(*menu.getMainWindow(), caption)->setCallback([](UIButton*) {});
    MenusPlayer player(menu, clock);
    MenuWalk walk(menu, player, seed);
    std::string failure;
    try
    {
        walk.walk(menuWalkSteps);
        player.letGo();
        failure = walk.closeEveryWindow();
        if (failure.empty() && menu.getPriorityElement() != nullptr)
            failure = "an element keeps the menu's priority with every window closed";
        if (failure.empty())
            failure = walk.hoverMainButton("Credits");
    }
    catch (const std::exception& error)
    {
        failure = std::string("an event threw \"") + error.what() + "\"";
    }
    return failure.empty() ? "" : failure + "; the last steps:\n" + player.lastSteps();
}

} // namespace

TEST(MainMenuWalk, TheMenuAnswersAfterEveryRandomWalkOfAPlayersInput)
{
    std::vector<uint64_t> seeds;
    if (const char* one = std::getenv("VANTREL_MENU_WALK_SEED"))
        seeds.push_back(std::stoull(one));
    else
        for (uint64_t seed = 1; seed <= menuWalkCount; ++seed)
            seeds.push_back(seed);
    for (uint64_t seed : seeds)
    {
        const std::string failure = walkTheMainMenu(seed);
        if (!failure.empty())
            ADD_FAILURE() << "the walk of seed " << seed << " (VANTREL_MENU_WALK_SEED=" << seed
                          << " replays it) left the menu deaf: " << failure;
    }
}
