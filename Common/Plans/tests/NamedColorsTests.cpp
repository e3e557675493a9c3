/*
 * Tests the lookup of colour names, which come from a text file of lines with red, green, blue and
 * a name, and from the materials. The test registers its own contents for the file before the
 * first lookup, since the table is one shared object. It then checks that material names win over
 * names in the file.
 */
#include "Persistence/ResourceManager.h"
#include "Plans/Material.h"
#include "Plans/NamedColors.h"
#include "Utilities/tests/TemporaryFolder.h"

#include <gtest/gtest.h>
#include <sstream>

TEST(NamedColors, TheFileNamesColoursAndTheMaterialsTheirOwn)
{
    // The shipped file, with a line that names the Iron colours otherwise.
    const Material iron(MaterialType::Iron);
    // Gives the plain, darkened and block colours of Iron another name in the file; the loop below
    // still expects Iron, Dark Iron and Iron Ore.
    std::ostringstream ironLine;
    for (const Color& color : {iron.getColor(), iron.getColor().lighter(-0.3f), iron.getBlockColor()})
        ironLine << int(color.r) << " " << int(color.g) << " " << int(color.b) << " NotIron\n";
    const std::string file = readWholeFile(std::string(VANTREL_SOURCE_DIR) + "/data/rgb.txt") + ironLine.str();
    ResourceManager::getInstance().addFixedResource("data/rgb.txt", {file.begin(), file.end()});

    EXPECT_EQ(gut::getColorName(Color(255, 250, 250)), "Snow");
    EXPECT_EQ(gut::getColorName(Color(0, 0, 0)), "Black");

    for (const Material& material : Material::all())
    {
        EXPECT_EQ(gut::getColorName(material.getColor()), material.getName());
        EXPECT_EQ(gut::getColorName(material.getColor().lighter(-0.3f)), "Dark " + material.getName());
        EXPECT_EQ(gut::getColorName(material.getBlockColor()), material.getName() + " Ore");
    }

    // A colour without a name gives an empty string, not an error.
    EXPECT_EQ(gut::getColorName(Color(1, 2, 3)), "");
    EXPECT_EQ(gut::getColorName(Color(0u)), "");
    // Equal addresses mean that repeated calls hand out the same table and not a copy.
    EXPECT_EQ(&gut::getNamedColors(), &gut::getNamedColors());
    EXPECT_GE(gut::getNamedColors().size(), 300u);
}
