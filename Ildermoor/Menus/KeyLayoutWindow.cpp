/*
 * Lists the key bindings of one control style and keeps the list in step with GameInput. The
 * constructor builds only the fixed controls; onShow selects the current style's entry and calls
 * rebuild, which makes one row per binding. rebuild takes the style from the combo box, not from
 * GameInput's current style, so a selection has to exist before it runs. The scroll frame holds
 * the row widgets, and the two lists of pointers must be emptied whenever the frame is.
 */
#include "KeyLayoutWindow.h"

#include "ControlStyleComboBox.h"
#include "Ildermoor/Client/Client.h"
#include "Ildermoor/UI/UIScrollFrame.h"
#include "Ildermoor/UI/Widgets/UIButton.h"
#include "Ildermoor/UI/Widgets/UILabel.h"
#include "KeyLayoutButton.h"
#include "KeyLayoutResetButton.h"

#include <cstddef>

namespace
{

constexpr int keyLayoutRowFontSize = 15;
constexpr float keyLayoutRowHeight = 20.0f;

} // namespace

KeyLayoutWindow::KeyLayoutWindow(UIMenu* menu, Client* client, const glm::vec2& position)
    : UIWindow(menu, position, position + glm::vec2(width, height)), client(client)
{
    setCaption("Key Layout");
    closeOnEscape = true;
    setCloseable(true);

    auto* closeButton =
        new UIButton("Close", glm::vec2(width - 205.0f, height - 40.0f), glm::vec2(width - 10.0f, height - 10.0f));
    closeButton->setCallback([this](UIButton*) { close(); });
    addChild(closeButton);
    addChild(new KeyLayoutResetButton(menu, this, "Reset", "Reset the controls to the default settings",
                                      glm::vec2(10.0f, height - 40.0f), glm::vec2(195.0f, height - 10.0f)));

    // The frame spans y 45 to 460, between the style box, which ends at 35, and the bottom
    // buttons, which start at 470.
    rowFrame = new UIScrollFrame(glm::vec2(10.0f, 45.0f), glm::vec2(width - 10.0f, height - 50.0f));
    rowFrame->setStep(int(rowSpacing));
    addChild(rowFrame);

    styleBox = new ControlStyleComboBox(menu, this, glm::vec2(10.0f, 10.0f), glm::vec2(230.0f, 35.0f));
    addChild(styleBox);
    addStyleEntries();
}

KeyLayoutWindow::~KeyLayoutWindow()
{
    clearRows();
}

void KeyLayoutWindow::addStyleEntries()
{
    for (const auto& [type, style] : GameInput::instance().getControlStyles())
        styleBox->addEntry(style.typeToString(), type);
}

void KeyLayoutWindow::clearRows()
{
    // Clearing the frame deletes the widgets, so the pointers in both lists are dropped in the
    // same step and nobody can reach a deleted button through the getters.
    rowFrame->clear();
    keyButtons.clear();
    rowLabels.clear();
}

void KeyLayoutWindow::rebuild()
{
    clearRows();
    const GameInput::ControlStyle::Type type = styleBox->getSelectedValue();
    // Rows start at y = 0, 25, 50 and so on; being 20 pixels high, they leave gaps of 5.
    float y = 0.0f;
    for (const auto& [action, binding] : GameInput::instance().getBindings(type))
    {
        addRow(binding, y);
        y += rowSpacing;
    }
    // The first row lies on the frame's top edge, where the frame hides it:
    // the list starts scrolled to its top, the first row showing.
    rowFrame->scrollBy(rowFrame->getMinScroll() - rowFrame->getScrollPosition());
}

void KeyLayoutWindow::addRow(const GameInput::KeyBinding& binding, float y)
{
    UIMenu* menu = getMenu();
    // With a width of 550 the primary button covers x 290 to 390 and the secondary 400 to 500; the
    // label ends at 210.
    auto* primary =
        new KeyLayoutButton(menu, binding.action, true, getKeyName(binding.primaryKey, binding.primaryDevice),
                            glm::vec2(width - 260.0f, y), glm::vec2(width - 160.0f, y + keyLayoutRowHeight));
    auto* secondary =
        new KeyLayoutButton(menu, binding.action, false, getKeyName(binding.secondaryKey, binding.secondaryDevice),
                            glm::vec2(width - 150.0f, y), glm::vec2(width - 50.0f, y + keyLayoutRowHeight));
    auto* label =
        new UILabel(binding.name, keyLayoutRowFontSize, glm::vec2(10.0f, y), glm::vec2(210.0f, y + keyLayoutRowHeight));
    rowFrame->addChild(primary);
    rowFrame->addChild(secondary);
    rowFrame->addChild(label);
    keyButtons.push_back(primary);
    keyButtons.push_back(secondary);
    rowLabels.push_back(label);
}

void KeyLayoutWindow::onShow()
{
    UIWindow::onShow();
    const GameInput::ControlStyle::Type current = GameInput::instance().getControlStyle().type;
    const std::vector<GameInput::ControlStyle::Type>& types = styleBox->getValues();
    for (size_t index = 0; index < types.size(); ++index)
    {
        if (types[index] == current)
        {
            // The quiet selection leaves the listing to the single rebuild below. If no entry
            // matches the current style, the earlier selection stays.
            styleBox->setSelectedIndexQuietly(int(index));
            break;
        }
    }
    rebuild();
}

void KeyLayoutWindow::onHide()
{
    UIWindow::onHide();
    client->saveKeyBindings();
}
