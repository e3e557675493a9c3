/*
 * Sends real press and release events to a UIShowButton and then looks at the hidden flags of the
 * elements it controls. A press first treats its shown list as one group, with the first element's
 * state choosing the direction, and then hides everything on its hidden list. Each press starts
 * from the state the last one left, which is why every case clicks twice. The last test checks
 * that null elements are refused and leave both lists unchanged.
 */
#include "Ildermoor/UI/tests/UITesting.h"

#include "Ildermoor/UI/Widgets/UIShowButton.h"

#include <glm/vec2.hpp>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

// The state of the first shown element speaks for the group, so a mixed group becomes uniform
// after one press. The hidden list is applied last and wins for an element on both lists.
TEST(UIShowButton, TheFirstShownElementDecidesAndTheHiddenListIsHiddenOnEveryPress)
{
    // Elements are named by one letter; a string lists elements, or the
    // hidden ones among a, b and c.
    struct Case
    {
        const char* name;
        bool toggle;
        const char* shown;
        const char* hiddenList;
        const char* hiddenBefore;
        const char* hiddenAfterFirstPress;
        const char* hiddenAfterSecondPress;
    };
    // Take shown "ab" with a also on the hidden list: a is visible, so the first press hides both.
    // On the second a is hidden, so both are shown, and then the hidden list hides a again,
    // leaving "a".
    const Case cases[] = {
        {"toggle, the first visible: all hidden, then all shown", true, "ab", "", "b", "ab", ""},
        {"toggle, the first hidden: all shown, then all hidden", true, "ab", "", "a", "", "ab"},
        {"without toggle every press shows", false, "ab", "", "b", "", ""},
        {"the hidden list also when the targets go", true, "a", "c", "", "ac", "c"},
        {"an element on both lists ends hidden", true, "ab", "a", "", "ab", "a"},
        {"an element on both lists, without toggle", false, "ab", "a", "ab", "a", "a"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        RecordingUIEnvironment environment;
        // Installed before the button gets any event and destroyed before the environment it
        // refers to.
        const ScopedUIEnvironment installed(environment);
        UILog log;
        // The map holds plain pointers for lookup by letter, and the vector below owns the
        // elements. Its sorted keys also make hiddenNow list the letters in order, as the expected
        // strings do.
        std::map<char, UIElement*> elements;
        std::vector<std::unique_ptr<RecordingElement>> owned;
        for (const char name : std::string("abc"))
        {
            owned.push_back(std::make_unique<RecordingElement>(log, std::string(1, name)));
            elements[name] = owned.back().get();
            if (std::string(c.hiddenBefore).find(name) != std::string::npos)
                elements[name]->hide();
        }
        const std::string shown = c.shown;
        // The constructor takes the first shown element, the one that decides, so a case must name
        // at least one.
        UIShowButton button(elements[shown[0]], "Show", glm::vec2(0.0f), glm::vec2(100.0f, 40.0f));
        // For a single letter substr(1) is a valid empty string, and nothing is added.
        for (const char name : shown.substr(1))
            button.addShownElement(elements[name]);
        for (const char name : std::string(c.hiddenList))
            button.addHiddenElement(elements[name]);
        // The default has to be read before the case overwrites it.
        EXPECT_TRUE(button.toggle) << "toggles by default";
        button.toggle = c.toggle;

        const auto hiddenNow = [&]
        {
            std::string names;
            for (const auto& [name, element] : elements)
                if (element->hidden)
                    names += name;
            return names;
        };
        // A click: the left button down and up over the button.
        const auto click = [&]
        {
            // (50, 20) is the middle of the 100 by 40 button.
            deliver(button, mousePress(1, 50.0f, 20.0f));
            deliver(button, mouseRelease(1, 50.0f, 20.0f));
        };
        click();
        EXPECT_EQ(hiddenNow(), c.hiddenAfterFirstPress);
        click();
        EXPECT_EQ(hiddenNow(), c.hiddenAfterSecondPress);
    }
}

TEST(UIShowButton, RefusesANullElement)
{
    EXPECT_THROW(UIShowButton(nullptr, "Show", glm::vec2(0.0f), glm::vec2(10.0f)), std::invalid_argument);
    UILog log;
    RecordingElement target(log, "target");
    UIShowButton button(&target, "Show", glm::vec2(0.0f), glm::vec2(10.0f));
    EXPECT_THROW(button.addShownElement(nullptr), std::invalid_argument);
    EXPECT_THROW(button.addHiddenElement(nullptr), std::invalid_argument);
    // The refused calls added nothing: the one entry left is the constructor's target.
    EXPECT_EQ(button.getShownElements().size(), 1u);
    EXPECT_TRUE(button.getHiddenElements().empty());
}
