/*
 * Computes each texture pixel by pixel from its position alone. BlockSurfaces::draw at the bottom
 * picks a recipe by file name, and the recipe takes its size from the format. Picture and normal
 * map of a surface share one function (rockHeights for stone, dockPattern for the dock), so a
 * change there moves paint and relief together. The highlight patterns differ just in a formula
 * for alpha, which highlight evaluates over the picture.
 */
#include "BlockSurfaces.h"

#include "HeightField.h"
#include "Image.h"
#include "ImageFormat.h"
#include "NormalMap.h"
#include "TileableNoise.h"

#include "Utilities/Seed.h"

#include <glm/common.hpp>
#include <glm/vec3.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

namespace
{

// Coverage of a pattern point: 1 within halfWidth of a line, fading over a pixel.
float line(float distance, float halfWidth)
{
    // The distance must be in pixels for a one-pixel fade: with halfWidth 2.5 the cover is 1 up to
    // distance 2, 0.5 at 2.5 and 0 from 3 on.
    return std::clamp(halfWidth + 0.5f - std::fabs(distance), 0.0f, 1.0f);
}

float centred(int coordinate, int size)
{
    // Measured at the pixel's middle, so both halves mirror each other: with size 64, coordinate 0
    // gives -31.5 and 63 gives 31.5.
    return float(coordinate) + 0.5f - float(size) * 0.5f;
}

HeightField rockHeights(int width, int height)
{
    // The fixed seed gives rock.png and rock_n.bmp the same stone, provided both have the same
    // size.
    const TileableNoise noise(Seed("rock").value);
    HeightField heights(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            // Dividing by the width, not width - 1, keeps u below 1, so the last column does not
            // repeat the first when the texture is tiled.
            const float u = float(x) / float(width);
            const float v = float(y) / float(height);
            const float lumps = noise.fractal(u, v, 4, 6, 0.55f);
            // The offsets move the ridges away from the lumps' sampling points; subtracted below,
            // they cut into the stone. A height can therefore drop below 0.
            const float cracks = noise.ridges(u + 0.21f, v + 0.63f, 6, 3);
            heights.at(x, y) = lumps - 0.35f * cracks;
        }
    return heights;
}

Image rock(const ImageFormat& format)
{
    const HeightField heights = rockHeights(format.width, format.height);
    const TileableNoise speckle(Seed("rock speckle").value);
    Image image(format.width, format.height);
    for (int y = 0; y < format.height; ++y)
        for (int x = 0; x < format.width; ++x)
        {
            const float h = heights.at(x, y);
            const float fleck = speckle.sample(float(x) / float(format.width), float(y) / float(format.height), 64);
            const glm::vec3 dark(0.24f, 0.21f, 0.19f);
            const glm::vec3 light(0.62f, 0.57f, 0.50f);
            // Heights below about 0.08 are fully dark and those above about 0.85 fully light; the
            // clamp keeps mix from running past either colour. A fleck of 0.5 leaves the
            // brightness as it is.
            const glm::vec3 colour =
                glm::mix(dark, light, std::clamp(h * 1.3f - 0.1f, 0.0f, 1.0f)) * (0.9f + 0.2f * fleck);
            image.at(x, y) = glm::vec4(colour, 1.0f);
        }
    return image;
}

Image framework(const ImageFormat& format)
{
    // Struts along the edges and both diagonals of each of the 2 x 2 cells.
    Image image(format.width, format.height, {0.8f, 0.8f, 0.8f, 0.0f});
    // Taken from the width for both axes, so the cells are square.
    const float cell = float(format.width) / 2.0f;
    for (int y = 0; y < format.height; ++y)
        for (int x = 0; x < format.width; ++x)
        {
            const float u = std::fmod(float(x) + 0.5f, cell);
            const float v = std::fmod(float(y) + 0.5f, cell);
            const float edge = std::min({u, cell - u, v, cell - v});
            // The differences run along an axis; 0.7071 (1 / root 2) makes them distances at right
            // angles to the diagonal. At u = 10, v = 14 the difference 4 becomes 2.83 pixels.
            const float diagonal = std::min(std::fabs(u - v), std::fabs(u + v - cell)) * 0.7071f;
            // The larger cover wins instead of the sum, so crossing struts stay at alpha 1 or
            // below.
            image.at(x, y).a = std::max(line(edge, 3.0f), line(diagonal, 2.0f));
        }
    return image;
}

// The dock's frame: hazard stripes round the rim and a landing ring inside.
float dockPattern(int x, int y, int size, float* stripe)
{
    const float cx = centred(x, size);
    const float cy = centred(y, size);
    // Distance to the nearest side of the square; the larger of the two offsets decides, which
    // gives the rim square corners.
    const float rim = float(size) * 0.5f - std::max(std::fabs(cx), std::fabs(cy));
    const float ring = std::fabs(std::hypot(cx, cy) - float(size) * 0.28f);
    *stripe = std::fmod(float(x + y) / (float(size) / 8.0f), 1.0f) < 0.5f ? 1.0f : 0.0f;
    if (rim < float(size) / 10.0f)
        return 1.0f;
    return line(ring, 2.5f);
}

Image dock(const ImageFormat& format)
{
    Image image(format.width, format.height);
    for (int y = 0; y < format.height; ++y)
        for (int x = 0; x < format.width; ++x)
        {
            // The stripes follow x + y and so run diagonally. At size 128 they repeat every 16
            // steps, 8 yellow then 8 dark; eight repeats fit the width, so they continue across a
            // tiled edge.
            float stripe = 0.0f;
            const float alpha = dockPattern(x, y, format.width, &stripe);
            const bool onRim = alpha >= 1.0f;
            const glm::vec3 yellow(1.0f, 0.78f, 0.1f);
            const glm::vec3 dark(0.08f, 0.08f, 0.08f);
            image.at(x, y) = glm::vec4(onRim ? glm::mix(dark, yellow, stripe) : glm::vec3(0.9f), alpha);
        }
    return image;
}

Image dockNormals(const ImageFormat& format)
{
    HeightField heights(format.width, format.height);
    for (int y = 0; y < format.height; ++y)
        for (int x = 0; x < format.width; ++x)
        {
            // Needed for the call but not used: the stripes are paint and leave no relief.
            float stripe = 0.0f;
            heights.at(x, y) = dockPattern(x, y, format.width, &stripe) * 0.5f;
        }
    return normalMapOf(heights, 4.0f);
}

using Pattern = std::function<float(float u, float v)>;

// A white glowing pattern on transparent; u and v run from -1 to 1.
Image highlight(const ImageFormat& format, const Pattern& pattern)
{
    Image image(format.width, format.height, {1.0f, 1.0f, 1.0f, 0.0f});
    // One scale serves both axes, so circles stay round even if the picture is not square.
    const float pixel = 2.0f / float(format.width);
    for (int y = 0; y < format.height; ++y)
        for (int x = 0; x < format.width; ++x)
        {
            const float u = centred(x, format.width) * pixel;
            const float v = centred(y, format.height) * pixel;
            // Patterns may leave the range: the generator's core can add 0.6 to a full bar, and
            // the shield's fade is negative in the corners, where r is about 1.41.
            image.at(x, y).a = std::clamp(pattern(u, v), 0.0f, 1.0f);
        }
    return image;
}

const std::map<std::string, Pattern>& highlightPatterns()
{
    // Built once, at the first call. Callers get a reference, so the iterators of find and end
    // belong to the same map.
    static const std::map<std::string, Pattern> patterns = {
        // Concentric rings fading outwards.
        {"shieldgenerator.png",
         [](float u, float v)
         {
             const float r = std::hypot(u, v);
             // Rings lie in the middle of each quarter of the radius. The factor 32 makes the
             // distance one in pixels when the picture is 256 wide, as a quarter is then 32
             // pixels.
             return line((std::fmod(r * 4.0f, 1.0f) - 0.5f) * 32.0f, 4.0f) * (1.0f - r * 0.8f);
         }},
        // Coils: horizontal bars with a bright core.
        {"generator.png",
         [](float u, float v)
         {
             // Adding 5 keeps the argument from going negative for v from -1 on; fmod keeps the
             // sign of its argument, which would shift the bars in that half.
             const float bars = line((std::fmod(v * 5.0f + 5.0f, 1.0f) - 0.5f) * 32.0f, 5.0f);
             return bars * (std::fabs(u) < 0.75f ? 1.0f : 0.0f) + std::exp(-(u * u + v * v) * 8.0f) * 0.6f;
         }},
        // Cells of a battery: three upright bars with a cap each.
        {"battery.png",
         [](float u, float v)
         {
             // Across the width the argument runs from 3 to 6, which makes three columns.
             const float column = std::fmod(u * 1.5f + 1.5f + 3.0f, 1.0f);
             const bool inside = std::fabs(v) < 0.7f && std::fabs(u) < 0.95f;
             return inside ? line((column - 0.5f) * 24.0f, 6.0f) * (v > -0.55f ? 1.0f : 0.6f) : 0.0f;
         }},
        // A lattice of hexagon edges.
        {"integritygenerator.png",
         [](float u, float v)
         {
             const float s = 3.0f;
             const float x = u * s + 8.0f;
             const float y = v * s * 1.1547f + 8.0f;
             // Lines appear where any of the three coordinates is near a whole number, as its
             // value here then nears 0.5. The factor 1.1547 (2 / root 3) sets the three directions
             // 60 degrees apart.
             const float a = std::fabs(std::fmod(x + y * 0.5f, 1.0f) - 0.5f);
             const float b = std::fabs(std::fmod(y, 1.0f) - 0.5f);
             const float c = std::fabs(std::fmod(x - y * 0.5f + 8.0f, 1.0f) - 0.5f);
             return line((std::max({a, b, c}) - 0.5f) * 40.0f, 2.5f) * (1.0f - 0.5f * std::hypot(u, v));
         }},
        // Circuit traces: a grid of lines with nodes where they cross.
        {"computercore.png",
         [](float u, float v)
         {
             const float gu = std::fabs(std::fmod(u * 4.0f + 8.0f, 1.0f) - 0.5f);
             const float gv = std::fabs(std::fmod(v * 4.0f + 8.0f, 1.0f) - 0.5f);
             const float traces = std::max(line(gu * 32.0f, 1.5f), line(gv * 32.0f, 1.5f));
             // A circle of radius 0.12 periods round each crossing, brighter than the traces,
             // which are held at 0.7.
             const float nodes = line((std::hypot(gu, gv) - 0.12f) * 32.0f, 1.5f);
             return std::max(traces * 0.7f, nodes);
         }},
    };
    return patterns;
}

} // namespace

std::optional<Image> BlockSurfaces::draw(const std::string& fileName, const ImageFormat& format) const
{
    if (fileName == "rock.png")
        return rock(format);
    if (fileName == "rock_n.bmp")
        return normalMapOf(rockHeights(format.width, format.height), 8.0f);
    if (fileName == "framework.bmp")
        return framework(format);
    if (fileName == "dock.png")
        return dock(format);
    if (fileName == "dock_n.png")
        return dockNormals(format);
    const auto pattern = highlightPatterns().find(fileName);
    if (pattern != highlightPatterns().end())
        return highlight(format, pattern->second);
    return std::nullopt;
}
