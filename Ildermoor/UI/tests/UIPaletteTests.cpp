/*
 * Checks which palette colours follow the process-wide base colour and which ignore it. One table
 * holds the expected values under three bases, and a lambda sets a base and compares one column of
 * the table. The start colour has to be read before the first base is set. A guard puts the
 * earlier base back, since other tests in the process share that state.
 */
#include "Ildermoor/UI/UIPalette.h"

#include "Utilities/Color.h"

#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

// Puts the process-wide base colour back when the test ends.
class PaletteBaseColorGuard
{
public:
    PaletteBaseColorGuard() : saved(ui::getBaseColor()) {}
    ~PaletteBaseColorGuard() { ui::setBaseColor(saved); }
    // A copy would write the saved colour back a second time when it is destroyed.
    PaletteBaseColorGuard(const PaletteBaseColorGuard&) = delete;
    PaletteBaseColorGuard& operator=(const PaletteBaseColorGuard&) = delete;

private:
    Color saved;
};

std::vector<uint32_t> paletteValues(const std::vector<Color>& colours)
{
    std::vector<uint32_t> values;
    for (const Color& colour : colours)
        values.push_back(colour.toInt());
    return values;
}

} // namespace

TEST(UIPalette, StartsGreyAndTintsByTheBaseColourWhileFixedColoursStay)
{
    const PaletteBaseColorGuard guard;
    struct Case
    {
        const char* name;
        std::function<Color()> colour;
        uint32_t grey;  // with the start colour 0xff666666
        uint32_t blue;  // with the default base 0xff71a7c9
        uint32_t faded; // with 0x80ffffff: tinted alphas halve
    };
    // panelColor stays black under each base, yet its alpha follows: 0xaa is 170, and 170 * 128 /
    // 255 gives 85, or 0x55. The four rows from errorColor on hold one value in all three columns.
    const Case cases[] = {
        {"borderColor", ui::borderColor, 0xff666666, 0xff71a7c9, 0x80ffffff},
        {"panelColor", ui::panelColor, 0xaa000000, 0xaa000000, 0x55000000},
        {"buttonColor", ui::buttonColor, 0x804d4d4d, 0x80557e97, 0x40c0c0c0},
        {"buttonHoverColor", ui::buttonHoverColor, 0xaa4d4d4d, 0xaa557e97, 0x55c0c0c0},
        {"buttonPressedColor", ui::buttonPressedColor, 0xaa5f5f5f, 0xaa699cbc, 0x55eeeeee},
        {"checkMarkColor", ui::checkMarkColor, 0xff666666, 0xff71a7c9, 0x80ffffff},
        {"errorColor", ui::errorColor, 0xffff5555, 0xffff5555, 0xffff5555},
        {"barYellowColor", ui::barYellowColor, 0xffffff4d, 0xffffff4d, 0xffffff4d},
        {"barBlueDimColor", ui::barBlueDimColor, 0xff1a1a80, 0xff1a1a80, 0xff1a1a80},
        {"backdropColor", ui::backdropColor, 0xff000000, 0xff000000, 0xff000000},
    };
    const auto checkAll = [&](uint32_t Case::*expected, uint32_t base)
    {
        ui::setBaseColor(Color(base));
        for (const Case& c : cases)
        {
            SCOPED_TRACE(std::string(c.name) + " with base " + std::to_string(base));
            EXPECT_EQ(c.colour().toInt(), c.*expected);
        }
    };
    EXPECT_EQ(ui::getBaseColor().toInt(), 0xff666666u) << "the start colour";
    checkAll(&Case::grey, 0xff666666);
    checkAll(&Case::blue, ui::defaultBaseColor().toInt());
    checkAll(&Case::faded, 0x80ffffff);

    // checkAll left the base at 0x80ffffff, while the gradient values below belong to the default
    // base.
    ui::setBaseColor(ui::defaultBaseColor());
    EXPECT_EQ(paletteValues(ui::windowGradientColors()),
              (std::vector<uint32_t>{0xaa4b6f86, 0x554b6f86, 0x554b6f86, 0x004b6f86}));
}
