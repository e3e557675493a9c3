/*
 * Checks how input views nest. A FakeGameInput installs itself when constructed and puts back the
 * view it replaced when destroyed, so views have to end in the reverse order of their start, which
 * the nested scopes ensure.
 */
#include "FakeGameInput.h"

#include "Ildermoor/SceneRendering/IGameInputView.h"

#include <gtest/gtest.h>

TEST(IGameInputView, TheDefaultHoldsNothingUntilAViewIsInstalledAndComesBackAfterIt)
{
    const auto expectNothingHeld = [](const IGameInputView& view)
    {
        for (int action : {0, 1, 7, 80, 120})
        {
            EXPECT_FALSE(view.isPressed(action));
            EXPECT_FALSE(view.isReleased(action));
            EXPECT_FALSE(view.isDown(action));
            EXPECT_FALSE(view.isHeldLong(action));
            EXPECT_FALSE(view.isKeyDown(action));
        }
        EXPECT_EQ(view.getControlStyleType(), -1);
        EXPECT_EQ(view.getMousePosition(), glm::vec2(0.0f));
    };
    expectNothingHeld(IGameInputView::current());

    {
        FakeGameInput outer;
        outer.press(7);
        EXPECT_EQ(&IGameInputView::current(), &outer);
        {
            FakeGameInput inner;
            EXPECT_EQ(&IGameInputView::current(), &inner);
        }
        // The outer view returns with its state: action 7, pressed before the inner view existed,
        // still counts as pressed.
        EXPECT_EQ(&IGameInputView::current(), &outer);
        EXPECT_TRUE(IGameInputView::current().isPressed(7));
    }
    expectNothingHeld(IGameInputView::current());
}
