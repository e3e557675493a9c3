/*
 * Answers by table lookup what a block is drawn with. category() picks a row of inputs, and for an
 * input whose source is TierPlate, platePath() turns its plate and a tier into a file name;
 * tierExtras() and shadowBias() stand apart from the rows. The tables are function-local statics,
 * built on first use and not changed afterwards, so the returned references stay valid while the
 * program runs. Categories and tiers out of range fall back to row 0, to the plates of tier 0 or
 * to an empty list instead of failing.
 */
#include "HullTextures.h"

#include <array>
#include <cstddef>

namespace hullTextures
{

namespace
{

using Blend = Rendering::BlendMode;

// The system blocks differ only in the picture on their faces.
Category systemBlock(const char* fragment, const char* highlight)
{
    // The highlight entry names Plate::Plating only to reach the path member behind it; with
    // Source::File it is the path that counts. Both arguments are kept as bare pointers, so they
    // must outlive the table, as string literals do.
    return {Blend::None,
            fragment,
            {{"platingTexture", Source::TierPlate, Plate::Plating},
             {"normalTexture", Source::TierPlate, Plate::PlatingNormals},
             {"highlightTexture", Source::File, Plate::Plating, highlight},
             {"highlightIntensity", Source::HighlightBright}}};
}

// The position of a row is its category number, so a new row belongs at the end. The fixed size
// makes a surplus row a compile error, but a missing one still compiles and leaves the last entry
// with a null fragment.
const std::array<Category, 21>& categories()
{
    // The inputs shared by several rows are copied into them, so they have to be built before the
    // table.
    static const Input plating{"platingTexture", Source::TierPlate, Plate::Plating};
    static const Input normals{"normalTexture", Source::TierPlate, Plate::PlatingNormals};
    static const Input windows{"windowTexture", Source::TierPlate, Plate::Windows};
    static const Input windowColorInput{"windowColor", Source::WindowColor};
    static const std::array<Category, 21> table = {{
        {Blend::None, "blocks/plating", {plating, normals, windows, windowColorInput}}, // 0 hull
        {Blend::None, "blocks/armor", {normals, plating}}, // 1 blank hull, light, edges, corners
        {Blend::None,
         "blocks/engine",
         {plating, normals, windows, {"innerEngineColor", Source::InnerEngine}}}, // 2 engine
        {Blend::None,
         "blocks/stone",
         {{"stoneTexture", Source::File, Plate::Plating, "data/textures/rock.png"},
          {"normalTexture", Source::File, Plate::Plating, "data/textures/rock_n.bmp"}}}, // 3 stone
        {Blend::None,
         "blocks/housing",
         {normals, plating, {"windowTexture", Source::TierPlate, Plate::ManyWindows}, windowColorInput}}, // 4 crew
        {Blend::None,
         "blocks/armor",
         {{"platingTexture", Source::TierPlate, Plate::CargoPlating},
          {"normalTexture", Source::TierPlate, Plate::CargoNormals},
          windows,
          windowColorInput}}, // 5 cargo bay
        {Blend::None,
         "blocks/thruster",
         {plating, normals, {"holeTexture", Source::File, Plate::Plating, "data/textures/particle.bmp"}}},    // 6
        {Blend::None, "blocks/armor", {normals, {"platingTexture", Source::TierPlate, Plate::ArmorPlating}}}, // 7
        systemBlock("blocks/shieldgenerator", "data/textures/shieldgenerator.png"),                           // 8
        systemBlock("blocks/shieldgenerator", "data/textures/generator.png"),                                 // 9
        systemBlock("blocks/shieldgenerator", "data/textures/battery.png"),            // 10 energy container
        systemBlock("blocks/shieldgenerator", "data/textures/integritygenerator.png"), // 11
        systemBlock("blocks/generator", "data/textures/computercore.png"),             // 12 computer core
        {Blend::None, "blocks/solarpanel", {normals, plating}},                        // 13
        {Blend::None, "blocks/hangar", {plating, normals, windows, windowColorInput}}, // 14
        {Blend::None, "blocks/emissive", {}},                                          // 15 glow
        {Blend::Alpha, "blocks/glass", {normals, plating}},                            // 16
        {Blend::None, "blocks/reflector", {normals, plating}},                         // 17
        {Blend::Alpha,
         "blocks/framework",
         {plating, {"alphaTexture", Source::File, Plate::Plating, "data/textures/framework.bmp"}}}, // 18
        {Blend::None,
         "blocks/overlay",
         {normals,
          plating,
          {"overlayTexture", Source::File, Plate::Plating, "data/textures/dock.png"},
          {"overlayNormals", Source::File, Plate::Plating, "data/textures/dock_n.png"}}}, // 19 dock
        {Blend::Additive, "blocks/hologram", {}},                                         // 20
    }};
    return table;
}

} // namespace

const Category& category(int category)
{
    const auto& table = categories();
    // The sign is tested before the cast, because -1 as std::size_t would become a huge index.
    // Categories -1 and 21 both give row 0.
    return category >= 0 && std::size_t(category) < table.size() ? table[std::size_t(category)] : table[0];
}

std::string platePath(int tier, Plate plate)
{
    // Indexed by the value of Plate, so the order must follow the enum. Plate::Windows is 5, which
    // for tier 9 gives "data/textures/plates0_windows.png".
    static const std::array<const char*, 7> endings = {".bmp",         "_n.bmp",       "_armor.bmp",      "_cargo.bmp",
                                                       "_cargo_n.bmp", "_windows.png", "_manywindows.png"};
    const int shown = tier >= 1 && tier <= 6 ? tier : 0;
    return "data/textures/plates" + std::to_string(shown) + endings[std::size_t(plate)];
}

const std::vector<TierExtra>& tierExtras(int tier)
{
    static const std::vector<TierExtra> none;
    static const std::vector<TierExtra> devoriv = {
        {"#define GLOW_TEXTURE", "glowTexture", "data/textures/plates2_glow.png", false}};
    // The flag is true because the dock's row fills a uniform of the same name, overlayTexture,
    // with its own picture.
    static const std::vector<TierExtra> dizovo = {
        {"#define OVERLAY", "overlayTexture", "data/textures/plates4_overlay.png", true}};
    static const std::vector<TierExtra> vantrel = {
        {"#define OVERLAY", "overlayTexture", "data/textures/plates6_overlay.png", true},
        {"#define GLOW_TEXTURE", "glowTexture", "data/textures/plates6_glow.png", false}};
    switch (tier)
    {
    case 2:
        return devoriv;
    case 4:
        return dizovo;
    case 6:
        return vantrel;
    default:
        return none;
    }
}

float shadowBias(int width)
{
    // Narrow maps get the smallest bias of all, below that of 256 to 511.
    if (width < 256)
        return 0.00015f;
    // From here on the bias shrinks as the map widens, and each bound belongs to the next step:
    // 1023 gives 0.0017, 1024 gives 0.0012.
    if (width < 512)
        return 0.0025f;
    if (width < 1024)
        return 0.0017f;
    if (width < 2048)
        return 0.0012f;
    if (width < 4096)
        return 0.00075f;
    return 0.00035f;
}

} // namespace hullTextures
