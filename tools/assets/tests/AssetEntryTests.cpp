/*
 * Checks how an asset's path is split into stem, name and extension, with a table of paths and the
 * parts expected of each.
 */
#include "AssetEntry.h"

#include <gtest/gtest.h>

#include <string>

TEST(AssetEntry, NamesFollowTheFoldersTheGameLooksIn)
{
    struct Case
    {
        std::string path;
        std::string stem;
        std::string name;
        std::string extension;
    };
    // The name keeps subfolders for sounds and music but drops the icons folder, and the extension
    // comes back in lower case. A path without an ending gives an empty extension.
    const Case cases[] = {
        {"data/textures/plates0_n.bmp", "plates0_n", "plates0_n", ".bmp"},
        {"data/sfx/interface/button_click.wav", "button_click", "interface/button_click", ".wav"},
        {"data/music/menu/far_harbour.ogg", "far_harbour", "menu/far_harbour", ".ogg"},
        {"data/textures/icons/look-at.PNG", "look-at", "look-at", ".png"},
        {"data/LICENSES", "LICENSES", "LICENSES", ""},
        {"data/v1.2/LICENSES", "LICENSES", "LICENSES", ""}, // a dot in a folder is no ending
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path);
        const AssetEntry entry{c.path, "kind", "format", {}};
        EXPECT_EQ(entry.stem(), c.stem);
        EXPECT_EQ(entry.name(), c.name);
        EXPECT_EQ(entry.extension(), c.extension);
    }
}
