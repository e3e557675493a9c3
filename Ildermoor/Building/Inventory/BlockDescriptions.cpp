/*
 * Maps block type ids to their short texts. The table is filled once, on the first lookup, and
 * only read afterwards; ids that share a text are listed together but become separate entries.
 */
#include "BlockDescriptions.h"

#include <initializer_list>
#include <map>

namespace
{

const std::map<int, std::string>& blockDescriptionTable()
{
    // The initialiser of a static local runs once, and a second thread that arrives meanwhile
    // waits until the table is complete. Together with the const table this is what lets lookups
    // come from any thread.
    static const std::map<int, std::string> table = [] {
        std::map<int, std::string> made;
        // Gives each listed id its own copy of the text; a later call with the same id would
        // replace the earlier text.
        auto describe = [&made](std::initializer_list<int> ids, const std::string& text) {
            for (const int id : ids)
                made[id] = text;
        };
        describe({1}, "- Vanilla block with windows");
        describe({2, 100, 101, 102, 103}, "- Vanilla block without windows");
        describe({3}, "- Increases Max Velocity\n- Increases Primary Acceleration");
        describe({4, 185, 186, 187, 188}, "- Higher Durability\n- Very High Mass");
        describe({5}, "- Increases Cargo Storage\n- Doesn't work if too small");
        describe({6}, "- Increases Crew Size\n- Doesn't work if too small");
        describe({7}, "- Low Durability\n- Increases Rotational Speed\n- Reduces Drifting\n"
                      "- Power depends on surface area");
        describe({8, 104, 105, 106, 107}, "- High Durability\n- High Mass\n- Stops Railgun Projectiles");
        describe({9}, "- Low Cost\n- Low Durability\n- Low Mass");
        describe({10}, "- Storage for Fighters\n- Doesn't work if too small");
        describe({11}, "- [Station Only] Docking Possibility");
        describe({50}, "- Creates A Protective Shield\n- Covers the entire ship");
        describe({51}, "- Increases Battery Size");
        describe({52}, "- Produces Energy");
        describe({53}, "- Creates a protective field for Blocks\n- Blocks in the field have a very high durability");
        // The two spaces after the line feed indent a continuation of the same point, so it has no
        // dash of its own.
        describe({54}, "- Increases Processing Power\n  for more system upgrades");
        describe({60}, "- Produces small Amounts of Energy\n- Yield depends on surface area");
        describe({61, 150, 151, 152, 153, 154, 170, 171, 172, 173, 174, 180, 181, 182, 183, 184},
                 "- Low Durability\n- Shiny");
        describe({190, 191, 192, 193, 194}, "- Holographic\n- No durability");
        return made;
    }();
    return table;
}

} // namespace

std::string getBlockDescription(int blockTypeId)
{
    const auto& table = blockDescriptionTable();
    // An id that is not in the table, such as 12, gives an empty string and adds no entry.
    const auto found = table.find(blockTypeId);
    return found != table.end() ? found->second : std::string();
}
