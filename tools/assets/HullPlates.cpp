/*
 * Turns a file name into one texture of a plated hull. HullPlates::draw splits the name into tier
 * and ending and seeds a panel layout from it. Windows, glow and overlay are then painted as alpha
 * over that layout; the other endings first build a Surface, which becomes a normal map or a
 * coloured picture. Textures that share a layout seed and a size have their seams in the same
 * places, so the seeds and the order of random draws must stay as they are to keep the pictures.
 */
#include "HullPlates.h"

#include "HeightField.h"
#include "Image.h"
#include "ImageFormat.h"
#include "NormalMap.h"
#include "PanelLayout.h"
#include "TileableNoise.h"

#include "Utilities/Random.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include <algorithm>
#include <cmath>
#include <regex>
#include <stdexcept>

namespace
{

// The digit in the file name is the index into tierStyles, so its seven entries must match the 0
// to 6 that the pattern in draw accepts.
struct TierStyle
{
    int cells;      // panel grid of the plating
    int maxSpan;    // largest panel, in cells
    glm::vec3 tint; // the metal's colour before the block colour multiplies it
    float bevel;    // pixels over which a panel rises from its seam
    bool rivets;    // bolts in the panel corners
    glm::vec3 glow; // colour of the glow lines, where the tier has them
};

// Later tiers get finer, more intricate plating.
const TierStyle tierStyles[] = {
    {4, 2, {0.74f, 0.72f, 0.70f}, 3.0f, true, {1.0f, 0.6f, 0.2f}},
    {8, 3, {0.80f, 0.82f, 0.85f}, 2.5f, false, {0.6f, 0.8f, 1.0f}},
    {8, 2, {0.72f, 0.80f, 0.74f}, 3.0f, true, {0.3f, 1.0f, 0.5f}},
    {8, 4, {0.76f, 0.78f, 0.86f}, 2.0f, false, {0.4f, 0.6f, 1.0f}},
    {16, 3, {0.86f, 0.82f, 0.70f}, 2.0f, true, {1.0f, 0.85f, 0.3f}},
    {16, 4, {0.82f, 0.72f, 0.70f}, 1.5f, false, {1.0f, 0.3f, 0.2f}},
    {16, 2, {0.78f, 0.74f, 0.86f}, 2.0f, true, {0.8f, 0.4f, 1.0f}},
};

// The turret plating has no tier: a plain grey of its own.
const TierStyle turretStyle = {8, 2, {0.75f, 0.75f, 0.75f}, 2.5f, true, {1.0f, 1.0f, 1.0f}};

// shade has one entry per panel in the order of layout.panels(), because colourOf looks it up with
// the index from panelAt.
struct Surface
{
    HeightField height;
    std::vector<float> shade; // per panel brightness factor
};

float smoothStep(float edge0, float edge1, float x)
{
    // edge0 and edge1 must differ, or this divides by zero. From 0 to 3, x = 1 gives t = 0.33 and
    // a result of 0.26.
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// A rounded bump of the given radius around (cx, cy), added to the heights.
void addBump(HeightField& heights, float cx, float cy, float radius, float amount)
{
    // The extra pixel makes up for cutting cx and cy down to whole numbers. A bump that crosses
    // the border continues on the opposite side, since HeightField wraps.
    const int reach = int(std::ceil(radius)) + 1;
    for (int y = int(cy) - reach; y <= int(cy) + reach; ++y)
        for (int x = int(cx) - reach; x <= int(cx) + reach; ++x)
        {
            const float distance = std::hypot(float(x) + 0.5f - cx, float(y) + 0.5f - cy);
            // Besides bounding the bump, the test keeps the value under the root positive.
            if (distance < radius)
                heights.at(x, y) += amount * std::sqrt(1.0f - (distance / radius) * (distance / radius));
        }
}

Surface panelSurface(const PanelLayout& layout, int size, const TierStyle& style, Random& random,
                     const TileableNoise& noise)
{
    Surface surface{HeightField(size, size), {}};
    // One draw per panel, and the only use of random here: the heights depend on layout and noise
    // alone.
    for (size_t i = 0; i < layout.panels().size(); ++i)
        surface.shade.push_back(random.getFloat(0.85f, 1.1f));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
        {
            const float rise = smoothStep(0.0f, style.bevel, float(layout.edgeDistance(x, y)));
            const float grain = noise.fractal(float(x) / float(size), float(y) / float(size), 16, 4);
            // Without grain a seam lies at 0.15 and the flat of a panel at 0.70; colourOf relies
            // on that 0.7 as full brightness.
            surface.height.at(x, y) = 0.15f + 0.55f * rise + 0.06f * grain;
        }
    if (style.rivets)
        for (const PanelLayout::Panel& panel : layout.panels())
        {
            // Three pixels past the bevel, a bolt of radius 1.6 stands wholly on the flat part.
            // With a bevel of 3 its centre is 6 pixels in.
            const float inset = style.bevel + 3.0f;
            for (float cx : {float(panel.x) + inset, float(panel.x + panel.width) - inset})
                for (float cy : {float(panel.y) + inset, float(panel.y + panel.height) - inset})
                    addBump(surface.height, cx, cy, 1.6f, 0.18f);
        }
    return surface;
}

// Armour: heavy plates, wide seams and rows of bolts along the edges.
Surface armorSurface(const PanelLayout& layout, int size, const TierStyle& style, Random& random,
                     const TileableNoise& noise)
{
    // A copy, since the tier styles are shared constants. Corner rivets are switched off because
    // the rows below place their own bolts.
    TierStyle heavy = style;
    heavy.bevel = style.bevel * 2.0f;
    heavy.rivets = false;
    Surface surface = panelSurface(layout, size, heavy, random, noise);
    for (const PanelLayout::Panel& panel : layout.panels())
    {
        const float inset = heavy.bevel + 3.0f;
        // Rows run along the upper and lower edge. With an inset of 9, a panel 64 wide from x = 0
        // gets bolts at 9, 17, 25, 33, 41 and 49. The 0.5 keeps a last bolt that falls exactly on
        // the limit.
        for (float x = float(panel.x) + inset; x < float(panel.x + panel.width) - inset + 0.5f; x += 8.0f)
            for (float y : {float(panel.y) + inset, float(panel.y + panel.height) - inset})
                addBump(surface.height, x, y, 1.8f, 0.15f);
    }
    return surface;
}

// Cargo: wide strips of corrugated sheet, ribs running across each strip.
Surface cargoSurface(const PanelLayout& layout, int size, const TierStyle& style, Random& random,
                     const TileableNoise& noise)
{
    Surface surface = panelSurface(layout, size, style, random, noise);
    // Exactly 32 ribs fit the width, so they join up when the texture is tiled; at size 256 a rib
    // takes 8 pixels.
    const float period = float(size) / 32.0f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
        {
            // Rises over two pixels more than the bevel and is 0 at the seam, so the ribs flatten
            // out before they reach it.
            const float rise = smoothStep(0.0f, style.bevel + 2.0f, float(layout.edgeDistance(x, y)));
            const float rib = 0.5f + 0.5f * std::cos(float(x) / period * 6.2831853f);
            surface.height.at(x, y) += 0.18f * rib * rise;
        }
    return surface;
}

Image colourOf(const Surface& surface, const PanelLayout& layout, const TierStyle& style, const TileableNoise& noise)
{
    const int size = surface.height.width();
    Image image(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
        {
            // The slope below also reads neighbours outside the picture at the border; they wrap
            // to the opposite edge, which keeps the shading continuous across tiles.
            const float height = surface.height.at(x, y);
            // Light from the upper left brightens slopes that face it.
            const float slope = surface.height.at(x - 1, y - 1) - surface.height.at(x + 1, y + 1);
            const float grime = noise.fractal(float(x) / float(size) + 0.37f, float(y) / float(size), 8, 5);
            const float panelShade = surface.shade[size_t(layout.panelAt(x, y))];
            // A seam at 0.15 gets about 0.57 and a flat panel at 0.70 gets 1. The limit of 1.2
            // holds ribs and bolts at 1.11, reached from height 0.84.
            float brightness = (0.45f + 0.55f * std::min(height / 0.7f, 1.2f)) * panelShade;
            // Grime of 0.6 changes nothing; less darkens and more brightens.
            brightness *= 0.82f + 0.3f * grime;
            brightness += slope * 1.5f;
            image.at(x, y) = glm::vec4(glm::clamp(style.tint * brightness, 0.0f, 1.0f), 1.0f);
        }
    return image;
}

// Lit windows (alpha 1) in rows across some panels, clear elsewhere.
Image windowsOf(const PanelLayout& layout, int size, float share, int spacing, Random& random)
{
    Image image(size, size, {1.0f, 0.95f, 0.82f, 0.0f});
    // Spacing 8 gives windows of 4 x 6 pixels, spacing 6 gives 3 x 4.
    const int windowWidth = std::max(3, spacing / 2);
    const int windowHeight = std::max(4, spacing * 3 / 4);
    for (const PanelLayout::Panel& panel : layout.panels())
    {
        // The random test stands first so that it is made once for every panel, whatever its size;
        // after a size test, small panels would skip their draw and change the choice for later
        // ones.
        if (!random.test(share) || panel.width < spacing * 2 || panel.height < windowHeight + 6)
            continue;
        // Rows lie two window heights apart. The lower limit of 1 serves panels that pass the
        // height test but are too low for a full step.
        const int rows = std::max(1, (panel.height - 6) / (windowHeight * 2));
        // The width test above ensures at least one column: at spacing 8 the narrowest panel, 16
        // wide, gives 10 / 8 = 1.
        const int columns = (panel.width - 6) / spacing;
        // Centres the block of columns, then the window in its column. For a panel 64 wide and
        // spacing 8, 7 columns take 56 pixels, so the first window starts 4 + 2 = 6 pixels in.
        const int left = panel.x + (panel.width - columns * spacing) / 2 + (spacing - windowWidth) / 2;
        const int top = panel.y + (panel.height - rows * windowHeight * 2) / 2 + windowHeight / 2;
        for (int row = 0; row < rows; ++row)
            for (int column = 0; column < columns; ++column)
                for (int y = 0; y < windowHeight; ++y)
                    for (int x = 0; x < windowWidth; ++x)
                        image.at(left + column * spacing + x, top + row * windowHeight * 2 + y).a = 1.0f;
    }
    return image;
}

// Glowing seams: the colour of the tier along the edges of some panels.
Image glowOf(const PanelLayout& layout, int size, const TierStyle& style, Random& random)
{
    // Decided per panel before the pixel loop, so that a panel glows as a whole.
    std::vector<bool> glowing;
    for (size_t i = 0; i < layout.panels().size(); ++i)
        glowing.push_back(random.test(0.4f));
    Image image(size, size, glm::vec4(style.glow, 0.0f));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
        {
            if (!glowing[size_t(layout.panelAt(x, y))])
                continue;
            // The glow peaks on a line two pixels inside the bevel: with a bevel of 3, at edge
            // distance 5. One pixel to either side alpha is 0.61, two pixels away 0.14.
            const float distance = float(layout.edgeDistance(x, y)) - style.bevel - 2.0f;
            image.at(x, y).a = std::exp(-distance * distance / 2.0f);
        }
    return image;
}

// Overlays: tier 4 carries chevron stripes on some panels, tier 6 a lattice of hexagons.
Image overlayOf(const PanelLayout& layout, int size, int tier, Random& random)
{
    Image image(size, size, {0.95f, 0.95f, 0.95f, 0.0f});
    std::vector<bool> marked;
    for (size_t i = 0; i < layout.panels().size(); ++i)
        marked.push_back(random.test(0.5f));
    // Pixels per pattern unit, 16 units to the width, so the pattern grows with the texture.
    const float scale = float(size) / 16.0f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
        {
            // Leaves a border of 4 pixels clear, so the pattern does not run over the seams.
            if (!marked[size_t(layout.panelAt(x, y))] || layout.edgeDistance(x, y) < 4)
                continue;
            float alpha = 0.0f;
            // Tier 4 alone takes this branch; any other value, the turret's -1 included, gets the
            // lattice.
            if (tier == 4)
            {
                // The inner term falls from 1 to 0 and rises again over two units of y, which
                // pushes the stripes sideways and bends them into a zigzag. The first 35 percent
                // of each unit is painted.
                const float chevron =
                    std::fmod(float(x) / scale + std::fabs(std::fmod(float(y) / scale, 2.0f) - 1.0f), 1.0f);
                alpha = chevron < 0.35f ? 0.55f : 0.0f;
            }
            else
            {
                // Distance to the nearest hexagon edge in a grid of flat-topped cells.
                const float u = float(x) / scale;
                const float v = float(y) / scale * 1.1547f;
                const float a = std::fabs(std::fmod(u + v * 0.5f, 1.0f) - 0.5f);
                const float b = std::fabs(std::fmod(v, 1.0f) - 0.5f);
                // Adding 64 keeps the argument positive: v * 0.5 reaches about 9.2 at the bottom,
                // and fmod of a negative number would be negative.
                const float c = std::fabs(std::fmod(u - v * 0.5f + 64.0f, 1.0f) - 0.5f);
                // Paints where one of the three coordinates is within 0.06 of a whole number.
                alpha = std::max({a, b, c}) > 0.44f ? 0.6f : 0.0f;
            }
            image.at(x, y).a = alpha;
        }
    return image;
}

} // namespace

std::optional<Image> HullPlates::draw(const std::string& fileName, const ImageFormat& format) const
{
    // Must match the whole name. An empty first group means the turret plating, an empty second
    // one the plain colour texture; bmp and png lead to the same picture.
    static const std::regex pattern(
        "plates([0-6]?)(|_n|_armor|_cargo|_cargo_n|_windows|_manywindows|_glow|_overlay)\\.(bmp|png)");
    std::smatch match;
    if (!std::regex_match(fileName, match, pattern))
        return std::nullopt;
    const std::string tierText = match[1];
    const std::string ending = match[2];
    // Only the width is used from here on.
    if (format.width != format.height)
        throw std::invalid_argument(fileName + ": hull plates are square");
    const int size = format.width;
    const bool turret = tierText.empty();
    // The pattern lets through a single digit at most, so stoi cannot fail and the index stays
    // inside tierStyles. The -1 is never used as an index.
    const int tier = turret ? -1 : std::stoi(tierText);
    const TierStyle& style = turret ? turretStyle : tierStyles[tier];
    const std::string name = "plates" + tierText;

    // Armour and cargo plating have layouts of their own; every other texture
    // of the tier follows the plain plating.
    const bool armor = ending == "_armor";
    const bool cargo = ending == "_cargo" || ending == "_cargo_n";
    // For example plates3, plates3_n and plates3_glow all seed with "plates3", while plates3_cargo
    // and plates3_cargo_n share "plates3_cargo". A seed that differed within a group would pull
    // seams and relief apart.
    Random layoutRandom(Seed(name + (armor ? "_armor" : cargo ? "_cargo" : "")));
    // Armour halves the grid and allows one more cell per panel, for larger plates: 8 cells with
    // span 3 become 4 with span 4.
    const PanelLayout layout(size, armor ? style.cells / 2 : style.cells, cargo ? 4 : style.maxSpan + (armor ? 1 : 0),
                             layoutRandom);
    // Includes the ending, so windows, glow and overlay each choose their panels independently.
    Random detailRandom(Seed(name + ending));
    const TileableNoise noise(Seed(name).value);

    if (ending == "_windows")
        return windowsOf(layout, size, 0.35f, 8, detailRandom);
    if (ending == "_manywindows")
        return windowsOf(layout, size, 0.85f, 6, detailRandom);
    if (ending == "_glow")
        return glowOf(layout, size, style, detailRandom);
    if (ending == "_overlay")
        return overlayOf(layout, size, tier, detailRandom);

    // Seeded without the ending and kept apart from layoutRandom, so the panel shades do not
    // depend on how many draws the layout took.
    Random surfaceRandom(Seed(name + "surface"));
    const Surface surface = armor   ? armorSurface(layout, size, style, surfaceRandom, noise)
                            : cargo ? cargoSurface(layout, size, style, surfaceRandom, noise)
                                    : panelSurface(layout, size, style, surfaceRandom, noise);
    // Uses the heights alone; the panel shades affect just the coloured picture.
    if (ending == "_n" || ending == "_cargo_n")
        return normalMapOf(surface.height, 6.0f);
    return colourOf(surface, layout, style, noise);
}
