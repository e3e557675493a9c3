/*
 * Hands out the interface colours by value, either as fixed constants or as constants multiplied
 * by one shared base colour. The base lives in a function-local static that setBaseColor
 * overwrites and tintedByBase reads afresh on each call. Nothing is cached, so a colour fetched
 * before a change keeps its old tint until it is fetched again.
 */
#include "UIPalette.h"

#include <cstdint>

namespace ui
{

namespace
{

// Created on first use, so that no other unit's static initialisation can
// read it before it holds its start value.
Color& baseColorStorage()
{
    static Color base(1.0f, 0.4f, 0.4f, 0.4f);
    // Returned by reference, because setBaseColor assigns through it.
    return base;
}

Color tintedByBase(uint32_t argb)
{
    return Color(argb) * baseColorStorage();
}

} // namespace

Color getBaseColor()
{
    return baseColorStorage();
}

void setBaseColor(Color color)
{
    baseColorStorage() = color;
}

Color textShadowColor()
{
    return Color(0xff000000u);
}

Color textColor()
{
    return Color(0xffffffffu);
}

Color errorColor()
{
    return Color(0xffff5555u);
}

Color warningColor()
{
    return Color(0xffffff55u);
}

Color messageColor()
{
    return Color(0xff55ffffu);
}

Color chatColor()
{
    return Color(0xffff80ffu);
}

Color disabledTextColor()
{
    return Color(0xff999999u);
}

Color backdropColor()
{
    return Color(0xff000000u);
}

Color statusTextColor()
{
    return Color(0xffffffffu);
}

Color highlightBlue()
{
    return Color(0xff5555ffu);
}

Color barYellowColor()
{
    return Color(1.0f, 1.0f, 0.3f);
}

Color barYellowDimColor()
{
    return Color(0.5f, 0.3f, 0.1f);
}

Color barYellowBackgroundColor()
{
    return Color(0.1f, 0.1f, 0.0f);
}

Color barBlueColor()
{
    return Color(0.3f, 0.7f, 1.0f);
}

Color barBlueDimColor()
{
    return Color(0.1f, 0.1f, 0.5f);
}

Color barBlueBackgroundColor()
{
    return Color(0.0f, 0.0f, 0.1f);
}

Color barGreenColor()
{
    return Color(0.0f, 1.0f, 0.0f);
}

Color barRedColor()
{
    return Color(0.8f, 0.2f, 0.0f);
}

Color barGreenBackgroundColor()
{
    return Color(0.0f, 0.1f, 0.0f);
}

std::vector<Color> windowGradientColors()
{
    // The alpha falls from 170 at the first corner through 85 to 0 at the last, before the base's
    // own alpha is applied.
    return {tintedByBase(0xaaaaaaaau), tintedByBase(0x55aaaaaau), tintedByBase(0x55aaaaaau), tintedByBase(0x00aaaaaau)};
}

Color borderColor()
{
    return tintedByBase(0xffffffffu);
}

Color panelColor()
{
    // Black stays black under any hue, so here the base can change only the opacity.
    return tintedByBase(0xaa000000u);
}

Color darkPanelColor()
{
    return tintedByBase(0xaa303030u);
}

Color comboBoxHoverColor()
{
    return tintedByBase(0xaa777777u);
}

Color buttonColor()
{
    return tintedByBase(0x80c0c0c0u);
}

Color buttonHoverColor()
{
    // The same grey as buttonColor, with the alpha raised from 128 to 170.
    return tintedByBase(0xaac0c0c0u);
}

Color buttonPressedColor()
{
    return tintedByBase(0xaaeeeeeeu);
}

Color buttonDisabledColor()
{
    return tintedByBase(0xaa606060u);
}

Color checkMarkColor()
{
    return tintedByBase(0xffffffffu);
}

} // namespace ui
