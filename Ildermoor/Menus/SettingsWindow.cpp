/*
 * Stacks the hub's four buttons in one column as the window is built. Their x is fixed on screen,
 * while their y follows the window's top.
 */
#include "SettingsWindow.h"

#include "MainMenu.h"
#include "ShowSettingsButtons.h"

namespace
{

constexpr float hubButtonLeft = 560.0f;
constexpr float hubButtonRight = 840.0f;
constexpr float hubButtonHeight = 40.0f;
constexpr float hubButtonPitch = 50.0f;
constexpr float hubFirstButtonOffset = 10.0f;

} // namespace

SettingsWindow::SettingsWindow(MainMenu* menu, Client*, const glm::vec2& lower, const glm::vec2& upper)
    : UIWindow(menu, lower, upper)
{
    // Only lower.y is read here, so a window built at another x would not take its buttons along.
    // With lower.y = 100, row 2 spans y 210 to 250.
    const auto buttonLower = [&](int row)
    { return glm::vec2(hubButtonLeft, lower.y + hubFirstButtonOffset + hubButtonPitch * float(row)); };
    const auto buttonUpper = [&](int row) { return glm::vec2(hubButtonRight, buttonLower(row).y + hubButtonHeight); };
    appendChild(new ShowGameSettingsButton(menu, buttonLower(0), buttonUpper(0)));
    appendChild(new ShowGraphicsSettingsButton(menu, buttonLower(1), buttonUpper(1)));
    appendChild(new ShowSoundSettingsButton(menu, buttonLower(2), buttonUpper(2)));
    appendChild(new ShowControlSettingsButton(menu, buttonLower(3), buttonUpper(3)));
}
