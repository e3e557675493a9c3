/*
 * Checks the check box's state, reports, sounds and drawing. The first three tests use a box on
 * its own and call its setters or deliver presses to it. The last one draws it in a menu with the
 * box at either end and compares the caption with the same text drawn by hand through a second
 * UIMenu.
 */
#include "Ildermoor/UI/tests/MenuTesting.h"
#include "Ildermoor/UI/tests/UITesting.h"
#include "Ildermoor/UI/tests/WidgetTesting.h"

#include "Ildermoor/UI/UIPalette.h"
#include "Ildermoor/UI/Widgets/UICheckBox.h"
#include "Utilities/Rect.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

// A box 200 wide and 30 high whose reports are written into a list.
struct ReportedCheckBox
{
    std::vector<bool> reports;
    // Declared after reports, so the list exists before the box and outlives it. The callback
    // holds this, so the struct has to stay where it was built.
    UICheckBox box;

    ReportedCheckBox()
        : box("Caption", rectFrom(0, 0, 200, 30),
              [this](UICheckBox& reporting, bool checked)
              {
                  EXPECT_EQ(&reporting, &box);
                  reports.push_back(checked);
              })
    {
    }
};

} // namespace

TEST(UICheckBox, SetCheckedAlwaysReportsAndTheQuietFormNever)
{
    ReportedCheckBox reported;
    UICheckBox& box = reported.box;
    box.setDirty(false);
    box.setChecked(true);
    EXPECT_TRUE(box.isDirty());
    box.setDirty(false);
    box.check();
    EXPECT_FALSE(box.isDirty()) << "no change";
    EXPECT_EQ(reported.reports, (std::vector<bool>{true, true})) << "reported once per call, also without change";

    box.setCheckedQuietly(false);
    EXPECT_FALSE(box.isChecked());
    EXPECT_TRUE(box.isDirty());
    box.hide();
    // Cleared after hide, so only the two calls below count. uncheck changes nothing, the box
    // being off already; the quiet call does change the state and is the one that tests the rule.
    box.setDirty(false);
    box.uncheck();
    box.setCheckedQuietly(true);
    EXPECT_FALSE(box.isDirty()) << "a hidden box is not marked";
    // The third report is uncheck's; the quiet calls added none.
    EXPECT_EQ(reported.reports, (std::vector<bool>{true, true, false}));

    struct Hooked : UICheckBox
    {
        using UICheckBox::UICheckBox;
        std::vector<bool> toggles;
        void onToggled(bool checked) override { toggles.push_back(checked); }
    } hooked("Hook", glm::vec2(0.0f), glm::vec2(100.0f, 20.0f));
    hooked.check();
    EXPECT_EQ(hooked.toggles, std::vector<bool>{true});
}

TEST(UICheckBox, APressAnywhereOnItTogglesWithItsSounds)
{
    RecordingUIEnvironment environment;
    const ScopedUIEnvironment installed(environment);
    ReportedCheckBox reported;
    UICheckBox& box = reported.box;
    EXPECT_TRUE(deliver(box, mousePress(3, 20.0f, 15.0f))) << "on the caption, any button";
    EXPECT_TRUE(deliver(box, mousePress(1, 190.0f, 10.0f))) << "on the box";
    EXPECT_FALSE(deliver(box, mousePress(1, 250.0f, 10.0f))) << "off the element";
    EXPECT_FALSE(box.isChecked());
    EXPECT_EQ(reported.reports, (std::vector<bool>{true, false}));
    // The first press also starts the hover, hence one mouseover sound before the two toggles; the
    // last press, off the element, ends the hover without a sound.
    EXPECT_EQ(environment.sounds, (std::vector<std::string>{"interface/mouseover 0.30", "interface/checkbox 0.70",
                                                            "interface/checkbox 0.70"}));
    EXPECT_FALSE(box.isHovered());
    EXPECT_EQ(box.getPreferredSize(rectFrom(0, 0, 200, 30)), glm::vec2(200.0f, 20.0f));
}

TEST(UICheckBox, TheBoxIsTwentyPixelsSquareAtEitherEnd)
{
    UICheckBox box("Caption", glm::vec2(10.0f, 5.0f), glm::vec2(210.0f, 45.0f));
    // In x the box starts at 210 - 20 = 190; in y it runs from the element's own 5 to 25, not
    // centred in the height of 40.
    EXPECT_EQ(box.getBoxRect().lower, glm::vec2(190.0f, 5.0f));
    EXPECT_EQ(box.getBoxRect().upper, glm::vec2(210.0f, 25.0f));
    box.setBoxOnRight(false);
    EXPECT_EQ(box.getBoxRect().lower, glm::vec2(10.0f, 5.0f));
    EXPECT_EQ(box.getBoxRect().upper, glm::vec2(30.0f, 25.0f));
}

TEST_F(MenuDrawingTest, ACheckBoxDrawsItsBoxTheMarkWhenOnAndTheCaptionBesideTheBox)
{
    sampledTexelForTexel("Xolonium", 14, false);
    for (const bool boxOnRight : {true, false})
    {
        SCOPED_TRACE(boxOnRight ? "box on the right" : "box on the left");
        WidgetMenu drawn;
        UICheckBox* box = drawn.add(new UICheckBox("Caption", glm::vec2(0.0f), glm::vec2(180.0f, 30.0f)));
        box->setBoxOnRight(boxOnRight);
        box->setCheckedQuietly(true);
        // Inside the element but past the 20 high box at either end, so the hover colour shows
        // that the whole element counts.
        deliver(drawn.menu, mouseMove(5.0f, 25.0f));
        frameOf(drawn.menu);
        const UIMenu::LayerBatch& batch = batchOf(drawn.menu, 0);
        const glm::vec2 boxLower(boxOnRight ? 160.0f : 0.0f, 0.0f);
        EXPECT_EQ(filledRectColor(batch, boxLower, boxLower + glm::vec2(20.0f)), ui::buttonHoverColor());
        EXPECT_EQ(filledRectColor(batch, boxLower + glm::vec2(4.0f), boxLower + glm::vec2(16.0f)),
                  ui::checkMarkColor());

        // The caption is the same text as drawn by hand in its rectangle.
        UIMenu byHand;
        byHand.setFont("Xolonium", 14, false, false);
        // Beside a box on the left the caption starts at 30, 10 after the box ends; with the box
        // on the right it ends at 160, where the box begins.
        byHand.drawText("Caption", glm::vec2(boxOnRight ? 0.0f : 30.0f, 0.0f),
                        glm::vec2(boxOnRight ? 160.0f : 180.0f, 30.0f), 0x34, ui::textColor(), 0);
        // An ASSERT, since begin() is dereferenced below and that needs an entry.
        ASSERT_EQ(batch.textData.size(), 1u);
        EXPECT_EQ(batch.textData.begin()->second->vertices.size(),
                  byHand.getBatches().at(0).textData.begin()->second->vertices.size());
        EXPECT_EQ(batch.textData.begin()->second->vertices[0].position,
                  byHand.getBatches().at(0).textData.begin()->second->vertices[0].position);
    }
}
